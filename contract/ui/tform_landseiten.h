#pragma once

// The land pages docked into the value tabs of the entry window besides
// the page of undeveloped land: developing land with its waiting-time and
// risk dialogs, agricultural and forest land with its parcel dialog, the
// second land page and the hereditary building right page with its
// reversion list. Every field is bound to a row of the open contract; the
// pages store nothing themselves.

#include "contract/ui/tform_ergebnisuebersicht.h"
#include "contract/ui/tform_zeilendlg.h"
#include "core/dienste.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDM_Nachschlagelisten_ubbl;
class TQZBitBtn;
class TQZIBComboEdit;
class TQZ_DBEdit;
class TQZ_DBLookupComboBox;
namespace qz::data {
class DataSource;
class Query;
class DBTableView;
} // namespace qz::data

// One field row of a land page or dialog: caption, column, kind of
// control, the list it chooses from (a list of the land lists, or the
// table of an extendable list) with its field-rights ID, and the unit.
struct Landfeld {
    enum Art { Eingabe, Berechnet, Auswahl, Erweiterbar };
    const char *Caption;
    const char *Feld;
    Art Typ = Eingabe;
    const char *Liste = "";
    int Rechte = 0;
    const char *Einheit = "";
};

// Base of the land pages: builds groups of bound fields from tables and
// finds their controls by column.
class TForm_Landseite : public TForm_StdTSClient
{
    Q_OBJECT
public:
    explicit TForm_Landseite(qz::Dienste &Dienste, QWidget *owner = nullptr);

    // The control bound to a column (edit, list or extendable list) and
    // its caption; null when the page has none.
    QWidget *Feld(const QString &Spalte) const;
    QLabel *Beschriftung(const QString &Spalte) const;

    bool Nur_Lesen() const;

    // the assistant buttons of the land groups (null where a page has none)
    TQZBitBtn *Btn_Details = nullptr; // "Details" of the development state
    TQZBitBtn *Btn_Beitraege = nullptr; // single contributions
    TQZBitBtn *Btn_Abschlaege = nullptr; // single deductions
    TQZBitBtn *Btn_Besonderheiten = nullptr;
    // the tick marks of those buttons
    void Land_Haken_Setzen();

protected:
    // the groups the pages of undeveloped and developing land share
    QGroupBox *Gruppe_Mass(QWidget *Eltern);
    QGroupBox *Gruppe_Erschliessung(QWidget *Eltern);
    QGroupBox *Gruppe_Grundstuecksform(QWidget *Eltern);
    TQZBitBtn *Knopf_Besonderheiten(QWidget *Eltern);
    QGroupBox *Gruppe(QWidget *Eltern, const QString &Caption, const QList<Landfeld> &Felder,
                      qz::data::DataSource *Quelle);
    // adds field rows to a grid from its row on
    void Zeilen(QWidget *Eltern, QGridLayout *Raster, int &Zeile, const QList<Landfeld> &Felder,
                qz::data::DataSource *Quelle);
    QWidget *Steuerelement(QWidget *Eltern, const Landfeld &f, qz::data::DataSource *Quelle);
    // a memo bound to TEXT of a memo row with the text-module button
    QGroupBox *Bemerkungen(QWidget *Eltern, const QString &Caption, qz::data::DataSource *Quelle, int Textbaustein);
    TQZBitBtn *Assistent(QWidget *Eltern, const QString &Name, const QString &Text);
    // on closing: posts the remark (when asked) and the land row of an
    // editable contract, then closes the land data
    void Land_Schliessen(bool Bemerkung);
    // extendable lists read-only while the contract is
    void Listen_Schreibschutz();
    // the standard-land-value picker beside a key date of a group
    QToolButton *BRW_Auswahlknopf(QGroupBox *Gruppe, const char *Stichtag, int Ziel);
    QList<TQZIBComboEdit *> m_erweiterbar;
};

// "Wartezeiten" and "Risiken": the single amounts of developing land and
// their sum (kept by the central data module) on the land row.
class TForm_Baureife_Summen : public TForm_ZeilenDlg
{
    Q_OBJECT
public:
    enum Art { Wartezeit, Risiken };
    explicit TForm_Baureife_Summen(qz::Dienste &Dienste, Art art, QWidget *owner = nullptr);
    TQZ_DBEdit *Edit(const QString &Feld) const;
    void Summe_Berechnen();

protected:
    void FormShow() override;
    void done(int r) override;

private:
    Art m_art;
};

class TForm_WerdendesBauland : public TForm_Landseite
{
    Q_OBJECT
public:
    explicit TForm_WerdendesBauland(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_WerdendesBauland() override;

    QCheckBox *CheckBox1 = nullptr; // "Sicherung der Erschließung"
    QCheckBox *CheckBox2 = nullptr; // "verbindliches Planungsrecht"
    QCheckBox *CheckBox3 = nullptr; // "Bodenordnung"
    QCheckBox *CheckBox4 = nullptr; // automatic derivation
    QWidget *Panel_Stufe = nullptr;
    QGroupBox *gbBauweise = nullptr, *gbMass = nullptr, *gbErschliessung = nullptr, *gbGrundstuecksform = nullptr;
    TQZBitBtn *SbWartezeit = nullptr, *SbRisiken = nullptr;

    // a flag box was clicked (1: securing, 2: planning law, 3: land readjustment)
    void Flag_Geklickt(int Nummer);
    void Automatik_Geklickt();
    // stage derivation and enabling of the groups
    void Stufe_Ableiten();
    void Bauweise_Anordnen();
    void Haken_Setzen();
    void Wartezeit_Oeffnen();
    void Risiken_Oeffnen();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *e) override;
};

// The value features of the land of undeveloped building land, built-up
// plots, condominium and hereditary building rights.
class TForm_Objektart_UBBL : public TForm_Landseite
{
    Q_OBJECT
public:
    explicit TForm_Objektart_UBBL(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Objektart_UBBL() override;

    QGroupBox *gbBodenpreisaenderung = nullptr;
    TQZBitBtn *btnBPAenderung = nullptr; // "Anpassung an BRW"
    QToolButton *SpeedButton5 = nullptr; // standard-land-value picker
    void Bauweise_Anordnen();
    // leaving zone or key date: the standard land value while it is empty
    void BRW_Verlassen();
    // the picker, the table buttons and the conversion (tform_objektart_ubbl_knoepfe.cpp)
    void BRW_Auswahl();
    void Zeige_Nachschlagetabelle(const QString &Feld, const QString &Tabellenart);
    void BP_Aenderung();
    void Check_Help_Context();
    void BP_Haken_Setzen();

private:
    void Knoepfe_Anlegen(QGroupBox *BRW, QGroupBox *Lage, QGroupBox *Erschliessung);

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *e) override;
};

class TForm_Objektart_BodenII : public TForm_Landseite
{
    Q_OBJECT
public:
    explicit TForm_Objektart_BodenII(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Objektart_BodenII() override;

    QLabel *Label_Quartier = nullptr;
    TQZ_DBLookupComboBox *Quartier1 = nullptr, *Quartier2 = nullptr, *Siedlung1 = nullptr, *Siedlung2 = nullptr,
                         *Nutzung1 = nullptr, *Nutzung2 = nullptr;
    QGroupBox *gbBemerkungen = nullptr;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *e) override;
};

class TForm_Objektart_Erbbaurecht : public TForm_Landseite
{
    Q_OBJECT
public:
    explicit TForm_Objektart_Erbbaurecht(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Objektart_Erbbaurecht() override;

    TQZ_DBLookupComboBox *Kaeufer = nullptr;
    TQZBitBtn *BtnHeimfall = nullptr;
    void JahrBis_Verlassen();
    void Heimfall_Oeffnen();
    // the table button of the usual ground-rent rate
    void Zeige_Nachschlagetabelle();
    void Haken_Setzen();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *e) override;
};

// "Heimfall": the reversion reasons of the contract.
class TForm_Erbbaurecht_Heimfall_Liste : public TForm_StdDlg
{
    Q_OBJECT
protected:
    qz::Dienste &m_dienste;

public:
    explicit TForm_Erbbaurecht_Heimfall_Liste(qz::Dienste &Dienste, QWidget *owner = nullptr);
    qz::data::DBTableView *Grid = nullptr;

protected:
    void done(int r) override;
};

class TForm_Objektart_FlLandForst : public TForm_Landseite
{
    Q_OBJECT
public:
    explicit TForm_Objektart_FlLandForst(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Objektart_FlLandForst() override;

    QCheckBox *DBCheckBox2 = nullptr; // "bes. Flächen d. L.- u. Fw. wg."
    TQZBitBtn *btnBesonderheiten = nullptr;
    void Sonderflaechen_Freigeben();
    // leaving zone or key date of the two standard land values
    void BRW_Verlassen();
    void BR_Verlassen();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *e) override;
};

// "zusätzliche Katasterangaben" of a parcel of agricultural land with its
// uses; closing checks the uses' area against the parcel's.
class TForm_Flurstueck_LandForst : public TForm_ZeilenDlg
{
    Q_OBJECT
public:
    explicit TForm_Flurstueck_LandForst(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Flurstueck_LandForst() override;
    QWidget *Feld(const QString &Spalte) const;
    // the warning of the area check; empty when the areas fit
    QString Flaechenpruefung();
    QCheckBox *Bruchteilseigentum = nullptr;
    QPushButton *bit_btn_gisAbgleich = nullptr;
    // "GIS-Datenabruf": the steps of the configured GIS, or the message that
    // the function is not available
    void GIS_Datenabruf();

protected:
    void FormShow() override;
    void done(int r) override;

private:
    void Eingaben_Verbinden();
    QList<TQZIBComboEdit *> m_listen;
};

extern QPointer<TForm_Objektart_UBBL> Form_Objektart_UBBL;
extern QPointer<TForm_WerdendesBauland> Form_WerdendesBauland;
extern QPointer<TForm_Objektart_BodenII> Form_Objektart_BodenII;
extern QPointer<TForm_Objektart_Erbbaurecht> Form_Objektart_Erbbaurecht;
extern QPointer<TForm_Objektart_FlLandForst> Form_Objektart_FlLandForst;

namespace qz::contract {
// Registers the land pages with the entry window; their lists come from
// the land lists module the getter returns (null: the lists stay empty).
void Landseiten_Registrieren(std::function<TDM_Nachschlagelisten_ubbl *()> Listen);
// The land lists module of the pages; null when there is none.
TDM_Nachschlagelisten_ubbl *Landlisten();
} // namespace qz::contract
