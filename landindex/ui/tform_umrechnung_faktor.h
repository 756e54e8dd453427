#pragma once

// The conversion assistants of one characteristic between the object and
// its standard land value: "(W)GFZ-Umrechnung", "GRZ-Umrechnung",
// "Grundstücksflächen-Umrechnung" (methods by radio button, source and group
// of the local table, the coefficients and the factor), the kind-of-use and
// construction-method assistant (one table cell) and the display of the
// plot-shape factor. Mode 0 works on the "BW_" columns of the land value of
// a built-up plot, mode 1 on the "BP_" columns of the conversion of a sale
// price. Every computation writes straight into the row; OK posts it.

#include "landindex/umrechnungsfaktoren.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TQZ_DBEdit;
class TQZ_DBLookupComboBox;
namespace qz {
struct Dienste;
}
namespace qz::data {
class DataSet;
class DataSource;
class Query;
} // namespace qz::data

namespace qz::landindex {
// The formula assistant, started with a value; true with the value it
// returns. Registered by the program; empty: the function is missing.
extern std::function<bool(QWidget *Besitzer, double &Wert)> Formelassistent_Wert;
// The folder of the lookup tables.
QString Nachschlagepfad();
// Sources of a table into a combo (keeping the text) and the groups of
// the chosen source.
void Quellen_Fuellen(QComboBox &Combo, const QString &Tabelle, const QString &Text);
void Gruppen_Fuellen(QComboBox &Combo, const QString &Tabelle, const QString &Quelle, const QString &Text);
} // namespace qz::landindex

// Base of the assistants that read a lookup table by source and group:
// the panel with the source and group combos and the table button, which
// write their choice into the row's source and group columns, and the post
// of the row on OK. The services are the run's; the row is the open
// contract's land row unless one is handed in.
class TForm_Faktordlg : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Faktordlg(qz::Dienste &Dienste, QWidget *owner = nullptr);
    QComboBox *Quelle = nullptr;
    QComboBox *Gruppe = nullptr;
    // the table editor on the row's source and group; the sources and
    // groups are read anew afterwards; the value picked comes back
    QString Tabelle_Zeigen();

protected:
    // Builds the panel; Neu_Berechnen runs after a source or group was
    // chosen, Wert_Uebernehmen with the value picked in the table editor.
    QWidget *Tabellenpanel(QWidget *Eltern, std::function<void()> Neu_Berechnen,
                           std::function<void(const QString &)> Wert_Uebernehmen = {});
    // The row, the table and its columns (set again when the mode changes).
    void Tabelle_Binden(qz::data::DataSet *DataSet, const QString &Tabelle, const QString &Quellfeld,
                        const QString &Gruppenfeld);
    // the combos from the row
    void Tabelle_Anzeigen(bool Quellen_Lesen = true);
    bool Nur_Lesen() const;
    // OK: posts the row of an editable contract; false when the post was refused
    bool Posten(qz::data::DataSet *DataSet);
    qz::Dienste &m_dienste;

private:
    void Gewaehlt(bool Quelle_Gewaehlt);
    QPointer<qz::data::DataSet> m_tds;
    QString m_tabelle, m_quellfeld, m_gruppenfeld;
    std::function<void()> m_neu;
    std::function<void(const QString &)> m_wert;
};

class TForm_Umrechnung_Faktor : public TForm_Faktordlg
{
    Q_OBJECT
public:
    TForm_Umrechnung_Faktor(qz::Dienste &Dienste, qz::landindex::Umrechnungsmerkmal Merkmal, QWidget *owner = nullptr);
    ~TForm_Umrechnung_Faktor() override;

    void Setze_Modus(int Modus);
    void Setze_Datenquelle(qz::data::DataSet *DataSet);
    int Modus() const { return m_modus; }

    QMap<int, QRadioButton *> Methoden;
    QWidget *Panel_Tabelle;
    QLineEdit *Objekt_Merkmal; // "Verkaufsobjekt"
    QLineEdit *BRW_Merkmal; // "Bodenrichtwert"
    QLabel *Zuschlag;
    QLabel *Zuschlag10 = nullptr;
    QWidget *Block_Normiert = nullptr; // (W)GFZ 1.0
    QWidget *Zeile_Propsatz = nullptr;
    QToolButton *Formel;
    QToolButton *Formel10 = nullptr;
    // the area assistant: the choice of BW_ANP_FLAECHE_ART, shown with the curves
    TQZ_DBLookupComboBox *Flaechenart = nullptr;
    TQZ_DBEdit *Edit(const char *Suffix) const;

    // a radio button was clicked: its code (checked) or 0, then the method
    void Methode_Geklickt(int Code, bool An);
    // the stored method: panels, edits and its computation
    void Methode_Anwenden();
    void Formel_Zeigen(bool Normiert);

protected:
    void FormShow() override;
    void done(int r) override;

private:
    void Binden();
    void Anzeigen();
    qz::landindex::Umrechnung Rechner() const;
    qz::landindex::Umrechnungsmerkmal m_merkmal;
    int m_modus = 0;
    QPointer<qz::data::DataSet> m_ds;
    qz::data::DataSource *m_quelle;
    QMap<QString, TQZ_DBEdit *> m_edits;
    std::unique_ptr<qz::data::Query> m_flaechenarten;
    qz::data::DataSource *m_flaechenartenQuelle = nullptr;
};

class TForm_GFZ_Faktor : public TForm_Umrechnung_Faktor
{
    Q_OBJECT
public:
    explicit TForm_GFZ_Faktor(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_GRZ_Faktor : public TForm_Umrechnung_Faktor
{
    Q_OBJECT
public:
    explicit TForm_GRZ_Faktor(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_Flaeche_Faktor : public TForm_Umrechnung_Faktor
{
    Q_OBJECT
public:
    explicit TForm_Flaeche_Faktor(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

// "Art der baul. Nutzung - Umrechnung" (kind 1) or "Bauweise - Umrechnung"
// (kind 2): the factor is the cell of the table at the standard land
// value's and the object's kind.
class TForm_Nutz_Faktor : public TForm_Faktordlg
{
    Q_OBJECT
public:
    TForm_Nutz_Faktor(qz::Dienste &Dienste, QWidget *owner, int Art);
    void Setze_Modus(int Modus);
    void Setze_Datenquelle(qz::data::DataSet *DataSet);

    QLineEdit *Objekt_Art;
    QComboBox *BRW_Art; // choosable only for the construction method without a base value
    TQZ_DBEdit *Faktor;
    QLabel *Zuschlag;
    void Berechnen();
    void Tabelle_Waehlen(const QString &Wert);

protected:
    void FormShow() override;
    void done(int r) override;

private:
    QString Name(const QString &Liste, const QString &Spalte) const;
    void Zuschlag_Zeigen();
    int m_art;
    int m_modus = 0;
    QPointer<qz::data::DataSet> m_ds;
    qz::data::DataSource *m_quelle;
};

// "Anpassung an die Grundstücksform": the plot-shape factor and 1/factor.
class TForm_GrdstForm_Faktor : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_GrdstForm_Faktor(qz::Dienste &Dienste, QWidget *owner = nullptr);
    void Setze_Datenquelle(qz::data::DataSet *DataSet);
    QLineEdit *Faktor;
    QLineEdit *Kehrwert;

protected:
    void FormShow() override;

private:
    QPointer<qz::data::DataSet> m_ds;
};
