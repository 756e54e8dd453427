#pragma once

// The criteria windows of the purchase-price enquiry, one per object type
// (seven windows for the kinds 1 to 14 and 19). They share the base of the
// criteria dialogs, the buttons for reset, display profile and search
// profile, the radius-search guard, the filling of their pick lists and a
// reset that puts the suitability back to "\nein" (every value but nein).
//
// The names of the windows and of their criteria edits are a stored format:
// search profiles keep the criteria under exactly these names.
//
// A pick list whose entries are keys of a lookup table keeps the keys,
// parallel to its items, in its property "Schluesselliste" (QStringList).

#include "search/criteria/searchcriteria.h"
#include "search/engine/kriteriensammler.h"
#include "search/ui/tform_stdsuchform.h"

#include <QPointer>

#include <functional>
#include <initializer_list>
#include <vector>

namespace qz {
class Datenbankdienst;
struct Dienste;
} // namespace qz

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TQZ_SearchCombo;
class TQZ_SearchEdit;

namespace qz::search {

// The rows of the table-built criteria windows: each row is a search edit
// with its label, the check bound to its exit, whether its menu offers the
// empty entry, and its pick list or date button with the list's source.
enum class kfPruef { Keine, Datum, Ganzzahl, Dezimal, Steuer };
enum class kfQuelle {
    Keine, // filled by the window itself
    Schluessel, // BEZ and ID of a lookup table: items and key list
    Schluessel_Sortiert, // the same, ordered by SORT_ORDER
    Liste, // BEZ ordered by SORT_ORDER
    NHK, // BEZ ordered by ID
    Strassen, // the streets of the town edit, filled when it is left
    Kaeufer, // the buyers of the kind (hereditary building rights)
    Datum, // the date button
    GAA, // the committee codes (BEZ and ID), only while they are in use
};
// GAA: the committee-code panel "pnlGAAKennung", shown only while the codes
// are in use.
enum class kfGruppe { Haupt, Radius, NHK2000, NHK2010, Bebaut, Unbebaut, GAA };

struct kfZeile {
    const char *edit;
    const char *label;
    kfPruef pruef = kfPruef::Keine;
    bool leer = true;
    const char *liste = nullptr;
    kfQuelle quelle = kfQuelle::Keine;
    const char *tabelle = nullptr;
    kfGruppe gruppe = kfGruppe::Haupt;
    TQZ_SearchTypes typ = stAllgemein;
    // the label's component name (default "Label_" and the edit's name)
    const char *labelname = nullptr;
};

// The rows of the pages "NHK 2000" and "NHK 2010".
const std::vector<kfZeile> &NHK_Suchzeilen();

// Creates a row in the grid: the label in column Spalte, the edit beside
// it and its pick list or date button after that. Returns the edit.
TQZ_SearchEdit *Suchzeile_Anlegen(QGridLayout *Ziel, int Zeile, int Spalte, const kfZeile &Z, QWidget *Eltern);

// A group of rows below the others of Ziel: in a box with the caption, or
// without box when Titel is null. Returns the grid of the rows.
QGridLayout *Suchgruppe_Anlegen(QWidget *Eltern, QBoxLayout *Ziel, const char *Titel,
                                std::initializer_list<kfZeile> Zeilen);
// A check box, three-state ones starting grayed (no criterion).
QCheckBox *Suchkasten_Anlegen(QWidget *Eltern, const char *Name, const char *Text, bool Dreifach);

// Runs a routine whenever the widget gains (FocusIn) or loses (FocusOut)
// the focus.
void Bei_Fokus(QWidget *Widget, int Ereignis, std::function<void()> Routine);
// Puts OK, Cancel and help at the right end of the button panel.
void Knoepfe_Rechts(TForm_StdDlg &Dialog);

// The open-profile button of a criteria window: without a given profile
// (Profil_ID below 1) the profile dialog chooses one (open mode, help
// 201320; Standardprofile marks the market report's kind); the window is
// then reset and the profile of the kind loaded. Vor_Laden runs after the
// choice, before the reset.
void Suchprofil_Oeffnen(TForm_StdSuchForm &Fenster, int Art, bool Standardprofile,
                        const std::function<void()> &Vor_Laden = {});

// Fills every pick list below the window whose rows name a lookup table
// (with its key list, property "Schluesselliste").
void Auswahllisten_Fuellen(QObject *Formular, Dienste &Dienste);

// Refills a street list with the streets of the town text.
void Strassen_Fuellen(TQZ_SearchCombo *Liste, const QString &Ort, Datenbankdienst &Datenbank);

// The radius guard: while a radius is given, no range may be typed into
// the centre or the radius. A coordinate that was changed or entered:
// message, its colons removed, focus back.
void Radius_Koordinate_Pruefen(QLineEdit *Koordinate, bool Rechts, const QLineEdit *Radius);
// The radius changed or entered: its colons removed (with the message),
// else the message for a coordinate that holds a range.
void Radius_Pruefen(const QLineEdit *X, const QLineEdit *Y, QLineEdit *Radius);

// Reads a criteria window by the names of its controls: edits, criteria
// holders (TSearchString), check boxes, radio buttons, lists and the key
// lists kept with the pick lists.
class Formular_Kriterienquelle : public Kriterienquelle
{
public:
    explicit Formular_Kriterienquelle(const QObject *Formular)
        : m_formular(Formular)
    { }
    QString Text(const QString &Name) const override;
    int Status(const QString &Name) const override;
    bool Markiert(const QString &Name) const override;
    int Index(const QString &Name) const override;
    QStringList Eintraege(const QString &Liste) const override;
    QStringList Schluessel(const QString &Liste) const override;
    bool Sichtbar(const QString &Name) const override;
    QString Beschriftung(const QString &Label) const override;
    int Tag(const QString &Name) const override;
    int Karte(const QString &Name) const override;

protected:
    // The named object of the window; the controls of embedded criteria
    // pages and dialogs (themselves criteria windows) are not the window's.
    QObject *Finden(const QString &Name) const;

private:
    const QObject *m_formular;
};

// Where the windows get their streets and their display profile from.
struct Kaufpreisauskunft_Dienste {
    // The streets of the town text (empty text: those without a town).
    std::function<QStringList(const QString &Ort)> Strassenliste;
    // The general-profile dialog for a field selection (kind 3, open):
    // true with the chosen profile.
    std::function<bool(QWidget *Besitzer, int &Profil_ID, QString &Name)> Anzeigeprofil_Waehlen;
    // The display profile chosen last (0: none), which the next result
    // list applies.
    int Anzeigeprofil_ID = 0;
};
Kaufpreisauskunft_Dienste &Kaufpreisauskunft_Dienste_();

} // namespace qz::search

class TForm_Kaufpreisauskunft_Basis : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    // The kind the window is shown for this time (set by the engine).
    int Suchart = 0;
    virtual void Suchart_Setzen(int Art) { Suchart = Art; }

    TQZBitBtn *BitBtnFeldauswahl;
    TQZBitBtn *BitBtnOpenProfil;
    TQZ_SearchEdit *SE_Geeignet = nullptr;
    TQZ_SearchCombo *SC_Geeignet = nullptr;
    TQZ_SearchEdit *Ed_EntfX = nullptr;
    TQZ_SearchEdit *Ed_EntfY = nullptr;
    TQZ_SearchEdit *Radius = nullptr; // ed_Radius or ed_radius

    // The services the window reads its lists and the committee codes from.
    qz::Dienste &Suchdienste() const { return m_dienste; }

    // Fills every pick list (and its key list) from the lookup tables.
    virtual void Fuelle_Auswahllisten();
    void Zuruecksetzen() override;
    // The kind of the search profiles of this window.
    virtual int Profilart() const;

    void BitBtnOpenProfilClick();
    void BitBtnFeldauswahlClick();
    // The radius guard after a change of a coordinate or of the radius.
    void Koordinate_Geaendert(TQZ_SearchEdit *Koordinate);
    void Radius_Geaendert();
    // Refills the street list from the town edit.
    void Strassen_Fuellen();
    // The caption and labels of the kind (set on every show).
    virtual void Anzeige_Einrichten() { }

    TQZ_SearchEdit *Suchedit(const QString &Name) const;
    TQZ_SearchCombo *Auswahlliste(const QString &Name) const;
    // The label of an edit.
    QLabel *Beschriftung(const QString &Edit) const;

protected:
    TForm_Kaufpreisauskunft_Basis(qz::Dienste &Dienste, QWidget *owner, const char *Name, const char *Titel,
                                  int Grundart, const qz::search::kfZeile *Zeilen, int Anzahl, const char *Ortsedit);
    void FormShow() override;
    void resizeEvent(QResizeEvent *e) override;
    // The groups rows are put into (created by the windows that have them).
    QWidget *m_bebaut = nullptr;
    QWidget *m_unbebaut = nullptr;
    QWidget *m_oben = nullptr;
    QWidget *m_gaa = nullptr;
    void Buttons_Platzieren();

private:
    void Aufbauen(const qz::search::kfZeile *Zeilen, int Anzahl);
    qz::Dienste &m_dienste;
    int m_grundart;
    QString m_ortsedit;
};

class TForm_Suchen_UnbebautesBaureifesLand : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Suchen_UnbebautesBaureifesLand(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_Kaufpreisauskunft_BebGrdst : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Kaufpreisauskunft_BebGrdst(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_Kaufpreisauskunft_Werd_Baul : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Kaufpreisauskunft_Werd_Baul(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_Kaufpreisauskunft_FlLandForst : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Kaufpreisauskunft_FlLandForst(qz::Dienste &Dienste, QWidget *owner = nullptr);
};

class TForm_Kaufpreisauskunft_WTE : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Kaufpreisauskunft_WTE(qz::Dienste &Dienste, QWidget *owner = nullptr);
    int Profilart() const override { return Suchart + Profil_Art; }

    void Anzeige_Einrichten() override;

protected:
    TForm_Kaufpreisauskunft_WTE(qz::Dienste &Dienste, QWidget *owner, const char *Name);
};

class TForm_Kaufpreisauskunft_WTE_EBR : public TForm_Kaufpreisauskunft_WTE
{
    Q_OBJECT
public:
    explicit TForm_Kaufpreisauskunft_WTE_EBR(qz::Dienste &Dienste, QWidget *owner = nullptr);
    QRadioButton *RB_Bebaut_Ja;
    QRadioButton *RB_Bebaut_Nein;
    void Anzeige_Einrichten() override;
};

class TForm_Kaufpreisauskunft_Erbbau : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Kaufpreisauskunft_Erbbau(qz::Dienste &Dienste, QWidget *owner = nullptr);
    int Profilart() const override { return Suchart + Profil_Art; }
    // Another pair of kinds (7/8 or 9/10) refills the buyers.
    void Suchart_Setzen(int Art) override;
    void Fuelle_Auswahllisten() override;
    // Shows the built or the unbuilt criteria.
    void RB_Bebaut_JaClick();

    QGroupBox *GB_Bebaut;
    QGroupBox *GB_Unbebaut;
    QRadioButton *RB_Bebaut_Ja;
    QRadioButton *RB_Bebaut_Nein;
    void Anzeige_Einrichten() override;

private:
    void Kaeufer_Fuellen();
    int m_kaeuferArt = 0;
};
