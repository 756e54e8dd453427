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

#include "search/engine/kriteriensammler.h"
#include "search/ui/tform_stdsuchform.h"

#include <QPointer>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TQZ_SearchCombo;
class TQZ_SearchEdit;

namespace qz::search {

struct kfZeile;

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
    TForm_Kaufpreisauskunft_Basis(QWidget *owner, const char *Name, const char *Titel, int Grundart,
                                  const qz::search::kfZeile *Zeilen, int Anzahl, const char *Ortsedit);
    void FormShow() override;
    void resizeEvent(QResizeEvent *e) override;
    // The groups rows are put into (created by the windows that have them).
    QWidget *m_bebaut = nullptr;
    QWidget *m_unbebaut = nullptr;
    QWidget *m_oben = nullptr;
    void Buttons_Platzieren();

private:
    void Aufbauen(const qz::search::kfZeile *Zeilen, int Anzahl);
    int m_grundart;
    QString m_ortsedit;
};

class TForm_Suchen_UnbebautesBaureifesLand : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Suchen_UnbebautesBaureifesLand(QWidget *owner = nullptr);
};

class TForm_Kaufpreisauskunft_BebGrdst : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Kaufpreisauskunft_BebGrdst(QWidget *owner = nullptr);
};

class TForm_Kaufpreisauskunft_Werd_Baul : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Kaufpreisauskunft_Werd_Baul(QWidget *owner = nullptr);
};

class TForm_Kaufpreisauskunft_FlLandForst : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Kaufpreisauskunft_FlLandForst(QWidget *owner = nullptr);
};

class TForm_Kaufpreisauskunft_WTE : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Kaufpreisauskunft_WTE(QWidget *owner = nullptr);
    int Profilart() const override { return Suchart + Profil_Art; }

    void Anzeige_Einrichten() override;

protected:
    TForm_Kaufpreisauskunft_WTE(QWidget *owner, const char *Name);
};

class TForm_Kaufpreisauskunft_WTE_EBR : public TForm_Kaufpreisauskunft_WTE
{
    Q_OBJECT
public:
    explicit TForm_Kaufpreisauskunft_WTE_EBR(QWidget *owner = nullptr);
    QRadioButton *RB_Bebaut_Ja;
    QRadioButton *RB_Bebaut_Nein;
    void Anzeige_Einrichten() override;
};

class TForm_Kaufpreisauskunft_Erbbau : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    explicit TForm_Kaufpreisauskunft_Erbbau(QWidget *owner = nullptr);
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
