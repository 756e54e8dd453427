#pragma once

// What the building windows share: the read-only state of the open
// contract, the handler run when a control is left (after the control has
// written its input), rows of caption, bound edit and unit, and the
// windows of other subsystems that the building windows open (filled by
// those subsystems; an empty entry leaves its button without effect).

#include <QString>

#include <functional>

class QComboBox;
class QGridLayout;
class QPushButton;
class QStackedWidget;
class QLabel;
class QWidget;
class TQZ_DBEdit;
class TQZIBComboEdit;
class TForm_Std;
struct TColumn;

namespace qz::data {
class DataSet;
class DataSource;
class DBTableView;
} // namespace qz::data

namespace qz {
struct Dienste;
}
namespace qz::mainf {
struct NHK2000_Ermittlung;
struct TMainF_Anbindung;
} // namespace qz::mainf

namespace qz::buildings {

// The services the link table hands out; null while it has none.
qz::Dienste *Dienste_der_Anbindung(const qz::mainf::TMainF_Anbindung &Anbindung);

// The contract is read-only (or none is open), as the buildings module
// knows it; also without a buildings module.
bool Nur_Lesen();

// Runs the handler whenever the control loses the focus within its
// window, after the control itself has handled it.
void Beim_Verlassen(QWidget *Control, std::function<void()> Handler);

// A right-aligned edit bound to the field, read-only and coloured as
// calculated unless Editierbar; named Name, else "DBEdit_" + the field.
TQZ_DBEdit *Feldedit(QWidget *Eltern, qz::data::DataSource *Quelle, const QString &Feld, bool Editierbar,
                     const QString &Name = QString());

// A row "caption  [edit]  unit" at the grid row; the edit is bound to the
// field and read-only unless Editierbar.
TQZ_DBEdit *Feldzeile(QGridLayout *Raster, int Zeile, const QString &Caption, qz::data::DataSource *Quelle,
                      const QString &Feld, const QString &Einheit, bool Editierbar);

// The columns of an extendable selection list: BEZ in SORT_ORDER, key ID.
void Auswahlspalten(TQZIBComboEdit *Liste);

// Registers the designation column of a list grid under its field-rights
// ID with its pick list and hooks the grid into the form's editor.
void Bezeichnungsspalte_Einhaengen(TForm_Std &Form, TColumn &Spalte, qz::data::DBTableView *Grid, const QString &Feld,
                                   int Rechte_ID);

// The body of the valuation-way dialogs: the group "Bewertungsansatz" with
// its list above the stack of pages; the body is put above the buttons.
struct Ansatzflaeche {
    QWidget *Flaeche;
    QComboBox *Liste;
    QStackedWidget *Seiten;
};
Ansatzflaeche Bewertungsansatz_Flaeche(QWidget *Dialog);
// The buttons "&Tabellenassistent" and the lookup-table button of their
// button bar.
QPushButton *Tabellenassistent_Knopf(QWidget *Leiste, const char *Name);
QPushButton *Nachschlage_Knopf(QWidget *Leiste, const char *Name);

// The windows of other subsystems, by name; they answer the modal result
// (1 OK) or 0 when they are not available.
struct Gebaeudefenster {
    std::function<int(QWidget *)> Best_RND; // remaining-life assistant
    std::function<bool()> Open_RND_Bestimmung;
    std::function<int(QWidget *)> Ertraege; // income dialog
    std::function<int(QWidget *)> Bodenwert; // land value of built-up plots
    std::function<int(QWidget *, int Hilfekontext)> Besonderheiten; // special features of the plot
    std::function<int(QWidget *)> Herstellungswert2000; // production cost of the standard building
    // The NHK 2000 dialog of a building: true with the weighted NHK 2000 per unit.
    std::function<bool(QWidget *, const qz::mainf::NHK2000_Ermittlung &, double &Ergebnis)> NHK2000;
    // The NHK 2010 dialog for the building (Gebaeudeteil 0) or one part of
    // a mix (1, 2) with the quantity of the reference unit; its modal
    // result (1 OK) with the rounded NHK value and the area the object-size
    // assistant determined (0 without).
    struct NHK2010_Ergebnis {
        double NHK_Gerundet = 0;
        double Flaeche_Objektgroesse = 0;
    };
    std::function<int(QWidget *, int Gebaeudeteil, double Bezugsgroesse, NHK2010_Ergebnis &)> NHK2010;
    // The index-table viewer in its standard-table mode (modal).
    std::function<void(QWidget *)> Baupreisindextabelle;
    // Equipment-standard forms: the five shares einfach .. luxus on OK.
    std::function<int(QWidget *, int Gebaeudeart, int Gebaeudeart_Auswahl, double Anteile[5])> NHK2000_Std_Text;
    std::function<int(QWidget *, int Gebaeudemix, double Anteile[5])> NHK2010_Std_Text;
    // The NHK hint form with one of its four texts (0 filling station,
    // 1 annex, 2 farm, 3 built-in pool); its modal result (1 OK).
    std::function<int(QWidget *, int Text)> NHK_Hinweis;
    // The NHK 2000 building-type picture choice for use group, kind and
    // type; true with the chosen type on OK.
    std::function<bool(QWidget *, const QString &Nutzungsgruppe, const QString &Gebaeudeart, QString &Gebaeudetyp)>
        NHK2000_GebaeudeTyp;
    // Value picker of the lookup tables: folder, table kind, value; the
    // picked value (the value handed over when nothing was picked).
    std::function<QString(QWidget *, const QString &Tabellenart, const QString &Wert)> Tabellenwert;
    // The same within a source and group of tables.
    std::function<QString(QWidget *, const QString &Tabellenart, const QString &Quelle, const QString &Gruppe,
                          const QString &Wert)>
        Tabellenwert_Gruppe;
};
Gebaeudefenster &Fenster();

} // namespace qz::buildings
