#pragma once

// The pieces the criteria pages of the free selection and their small
// criteria dialogs are built from: a page or dialog is a list of groups,
// a group a list of rows, a row a list of elements (label, search edit,
// pick list, date button, check box, radio button, button). One builder
// reads those tables, so the names of the controls stand in one place
// each: the readers of the criteria and the search profiles find the
// controls by exactly these names.
//
// A pick list whose entries are keys of a lookup table keeps the keys,
// parallel to its items, in its property "Schluesselliste" (QStringList),
// as the windows of the purchase-price enquiry do.

#include "search/ui/tform_stdsuchform.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <vector>

class QComboBox;
class QDialog;
class QDate;
class QLabel;
class QWidget;
class TQZ_SearchCombo;
class TQZ_SearchEdit;
class TSearchString;
namespace qz {
class Datenbankdienst;
struct Dienste;
} // namespace qz

namespace qz::search {

// What a criteria edit is: its search type (T, N, G), whether it is a key
// field (K: its exit check refuses the empty-entry search), whether its menu
// offers the empty entry (E), and the check on exit (I whole number, F
// decimal, D date; W a plain whole number without operators).
enum fsCode : int {
    fsT = 1,
    fsN = 2,
    fsG = 4,
    fsK = 8,
    fsE = 16,
    fsI = 32,
    fsF = 64,
    fsD = 128,
    fsW = 256,
};

// Where a pick list takes its items from (and its keys, for the kinds
// that keep them).
enum class fsQuelle {
    Keine,
    Liste, // BEZ of the table by SORT_ORDER
    Nach_ID, // BEZ of the table by ID
    Schluessel, // BEZ and ID by ID
    Schluessel_Sortiert, // BEZ and ID by SORT_ORDER
    Ergaenzung, // the supplementary kinds of use (a part of N_ART_BAUL_NUTZ) with keys
    Spalte_VON, // the column VON of the table by SORT_ORDER
    Stichtage, // the key dates of this year and the six before
    Gleich, // the items and keys of the pick list named as table
    Doppel_Oben, // the upper entries of a two-level list; table: its kind
    Doppel_Unten, // all lower entries of a two-level list, grouped by upper entry
    Spaeter, // filled by the page itself
};

struct fsEl {
    enum Art { Label, Edit, Combo, Datum, Check, Radio, Knopf } art;
    const char *name = nullptr;
    const char *text = nullptr;
    int code = 0; // Edit: fsCode; Radio: 1 chosen at start and reset, 2 a double click unchooses
    fsQuelle quelle = fsQuelle::Keine;
    const char *tabelle = nullptr;
};

// Shorthands of the tables.
inline fsEl fsL(const char *text, const char *name = nullptr)
{
    return {fsEl::Label, name, text};
}
inline fsEl fsS(const char *name, int code)
{
    return {fsEl::Edit, name, nullptr, code};
}
inline fsEl fsC(const char *name, fsQuelle quelle, const char *tabelle = nullptr)
{
    return {fsEl::Combo, name, nullptr, 0, quelle, tabelle};
}
inline fsEl fsDat(const char *name)
{
    return {fsEl::Datum, name};
}
inline fsEl fsX(const char *name, const char *text)
{
    return {fsEl::Check, name, text};
}
inline fsEl fsR(const char *name, const char *text, int code = 0)
{
    return {fsEl::Radio, name, text, code};
}
inline fsEl fsB(const char *name, const char *text)
{
    return {fsEl::Knopf, name, text};
}

using fsZeile = std::vector<fsEl>;

struct fsGruppe {
    const char *name; // object name of the group box (or tab page)
    const char *titel; // caption; null: a plain area without frame
    std::vector<fsZeile> zeilen;
    int spalte = 0; // column of the page the group stands in
    const char *reiter = nullptr; // a tab of this tab control instead of a group box
    const char *eltern = nullptr; // the group this group stands in (by name)
};

using fsTabelle = std::vector<fsGruppe>;

// Builds the groups into the widget (a page or a dialog's upper area).
void fsAufbauen(QWidget *Ziel, const fsTabelle &Tabelle);

// Fills every pick list built from a table (fsQuelle) beneath the widget;
// a list that cannot be read (its lookup table is not there) stays empty.
void fsListen_Fuellen(QWidget *Ziel, qz::Datenbankdienst &Datenbank);

// The key dates: an empty entry, then 31.12. and 01.01. of the year and of
// each of the six years before.
void fsStichtage_Fuellen(QComboBox *Liste, const QDate &Heute);

// The items and keys of a pick list.
void fsListe_Setzen(QComboBox *Liste, const QStringList &Texte, const QStringList &Schluessel);
// The long names of a key list's items where the list now delivers codes
// (the kinds of building use: "allgemeines Wohngebiet" for "WA"); empty
// texts where an item has none or is its own long name.
QStringList fsLangnamen(const QString &Tabelle, const QStringList &Texte, const QStringList &Schluessel);

// Creates the hidden criteria values under their names.
void fsVerborgen_Anlegen(QObject *Besitzer, std::initializer_list<const char *> Namen);

// Copies hidden values into the edits of a criteria dialog, the name of
// each edit being the value's name with its prefix replaced (or, when the
// dialog's edits are spelled otherwise, the parallel edit stem).
struct fsUebergabe {
    const char *wert_vorsilbe; // e.g. "FSS_SE_ANP_"
    const char *edit_vorsilbe; // e.g. "QZ_SE_ANP_"
    std::vector<const char *> staemme;
    std::vector<const char *> edit_staemme = {};
};
void fsIn_Dialog(const QObject *Seite, QObject *Dialog, const fsUebergabe &U);
void fsAus_Dialog(QObject *Seite, const QObject *Dialog, const fsUebergabe &U);

// Where a field of a chosen standard land value or reference value goes:
// the edit, and for a key field the pick list whose keys and items turn
// it into its designation.
struct fsFeldziel {
    const char *feld;
    const char *edit;
    const char *liste = nullptr;
};

} // namespace qz::search

// Base of the criteria pages of the free selection: the object type and
// the special-features dialog handed over by the window, the hidden
// values, and a field reset that also empties the hidden values, puts the
// three-state check boxes back to grayed and the radio buttons to their
// start.
class TForm_FS_Seite : public TForm_StdTS_Suche
{
    Q_OBJECT
public:
    TForm_FS_Seite(qz::Dienste &Dienste, QWidget *owner, const char *Name);

    int ART = 0;
    TForm_StdSuchForm *Besonderheiten = nullptr;

    // The window handed over ART and the special-features dialog: the page
    // sets up what depends on them.
    virtual void Vorbereiten() { }

    void Felder_ZuruecksetzenClick() override;

    // The text of a hidden value (empty when the page has none of the name).
    QString Verborgen(const QString &Name) const;
    void Setze_Verborgen(const QString &Name, const QString &Text);

    TQZ_SearchEdit *Suchedit(const QString &Name) const;
    TQZ_SearchCombo *Auswahlliste(const QString &Name) const;
    // Shows the special-features dialog modally when one was handed over.
    void WM_SB_BesonderheitenClick();

protected:
    // Builds the page's controls (inside a scroll area) and fills its lists.
    void Aufbauen(const qz::search::fsTabelle &Tabelle);
    // Connects a button of the tables to a handler.
    void Knopf(const char *Name, std::function<void()> Handler);
    // Shows a transient criteria dialog with the hidden values copied in;
    // on OK the dialog's edits are copied back. True on OK.
    // The page owns the dialog from here and frees it in any case.
    bool Dialog_Zeigen(TForm_StdSuchForm *Dialog, const qz::search::fsUebergabe &U,
                       const std::function<void(TForm_StdSuchForm *)> &Nach_OK = {});
    // Takes over the fields of a standard land value (or, with Immobilien,
    // of a real-estate reference value) chosen in its list, unless the
    // list was cancelled or the central data module is read-only.
    void Richtwert_Uebernehmen(bool Immobilien, const std::vector<qz::search::fsFeldziel> &Ziele);

public:
    // Writes the fields into their edits: an empty field empties the edit,
    // a key is written as the designation at its place in the list (a key
    // the list does not hold empties the edit), any other field as text.
    void Felder_Uebernehmen(const QMap<QString, QString> &Felder, const std::vector<qz::search::fsFeldziel> &Ziele);

protected:
    // Whether the page's reset also resets the special-features dialog.
    bool m_besonderheiten_zuruecksetzen = false;
    // The services the page fills its lists from.
    qz::Dienste &m_dienste;
};

// The window-independent services of the pages: the modal showing of a
// dialog (replaceable, so that the flows can run without a person).
struct FS_Seitendienste {
    std::function<int(QDialog *)> Modal_Zeigen;
    // The list of standard land values (or of real-estate reference
    // values) in pick mode: true with the chosen entry's fields, keyed by
    // the field kinds' names (brwWert, brwStichtag, ...; IrwWert, ...).
    std::function<bool(QWidget *Besitzer, QMap<QString, QString> &Felder)> Bodenrichtwert_Waehlen;
    std::function<bool(QWidget *Besitzer, QMap<QString, QString> &Felder)> Immobilienrichtwert_Waehlen;
};
FS_Seitendienste &FS_Seitendienste_();
