#pragma once

#include "contract/ui/tform_ergebnisuebersicht.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QList>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class TDM_Datenbanken;
class Gebaeudeseiten_Dienst;
class TDM_WohnungsTeileigentum;
class TQZ_DBEdit;
class TQZIBComboEdit;
namespace qz::data {
class DataSet;
class DataSource;
class DBTableView;
} // namespace qz::data

// The object page of residential property and part ownership: the
// condominium record with its shares, equipment, location and letting,
// some columns of the main building, the separate-ownership units (the
// rental units) and the parking spaces, and the dialogs of those lists and
// of the special-use rights.
class TForm_Objektart_Objekt : public TForm_StdTSClient
{
    Q_OBJECT
public:
    TForm_Objektart_Objekt(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Objektart_Objekt() override;

    // What other subsystems open from the page: the dialog of special
    // parts, fittings and inventory (kind 1, 3, 5) in its condominium mode,
    // and the equipment-standard form (NHK 2010 or NHK 2000). Null: not part
    // of this installation.
    static std::function<void(QWidget *Besitzer, int Art, int Hilfe, int Expertenhilfe)> BauteilEinrichtung;
    static std::function<void(QWidget *Besitzer, bool NHK2010)> Ausstattungsstandard;
    // The lookup-table picker (default: the lookup-table editor); empty when
    // nothing was picked.
    static std::function<QString(QWidget *Besitzer, const QString &Tabellenart)> Tabellenwert;

    QGroupBox *Rahmen = nullptr;
    QLabel *Label_Flaeche = nullptr;
    QLabel *Label_Lage = nullptr;
    TQZ_DBEdit *Edit_Flaeche = nullptr;
    QCheckBox *CB_Passivhaus = nullptr;
    QCheckBox *CB_Denkmalschutz = nullptr;
    qz::data::DBTableView *DBGrid_Sondereigentum = nullptr;
    qz::data::DBTableView *DBGrid_Stellplaetze = nullptr;
    TQZBitBtn *btnSondernutzung = nullptr;
    TQZBitBtn *Button_BBW = nullptr;
    TQZBitBtn *Button_BEW = nullptr;
    TQZBitBtn *Button_Inventar = nullptr;
    TQZBitBtn *btnBesonderheiten = nullptr;
    QList<TQZIBComboEdit *> Auswahlfelder;

    TQZ_DBEdit *Edit(const QString &Feld) const;

    // leaving a share edit: the pair of the column
    void Check_Anteil(const QString &Feld);
    // leaving the modernisation year or grade, or a construction year
    void Pruefe_Modernisierungsjahr();
    void Button_BBWClick(int Art);
    void Zeige_Nachschlagetabelle(const QString &Tabellenart, const QString &Feld);
    void SpinButton(int Schritt);
    void Setze_Haken();

    void FormShow() override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    TDM_WohnungsTeileigentum *te() const;
    Gebaeudeseiten_Dienst *geb() const;
};

// The dialogs of one separate-ownership unit, parking space or special-use
// right: the current row in edit state while shown, OK posts it.
class TForm_Teileigentum_Einzel : public TForm_StdDlg
{
    Q_OBJECT
public:
    enum Art { Sondereigentum, Stellplaetze, Sondernutzungsrecht };
    TForm_Teileigentum_Einzel(Art art, qz::data::DataSource *Quelle, qz::Dienste &Dienste, QWidget *owner = nullptr);
    QList<TQZIBComboEdit *> Auswahlfelder;
    void FormShow() override;
    void done(int r) override;

private:
    qz::data::DataSource *m_quelle = nullptr;
    qz::Dienste &m_dienste;
};

// "weitere Sondernutzungsrechte": the list of the special-use rights.
class TForm_Teileigentum_Sondernutzung_Liste : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Teileigentum_Sondernutzung_Liste(TDM_WohnungsTeileigentum *Modul, qz::Dienste &Dienste,
                                           QWidget *owner = nullptr);
    qz::data::DBTableView *DBGrid1 = nullptr;
    void FormShow() override;
    void done(int r) override;

private:
    TDM_WohnungsTeileigentum *m_modul = nullptr;
    qz::Dienste &m_dienste;
};

namespace qz::contract {
void Objektseite_Registrieren();
}
