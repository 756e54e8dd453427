#pragma once

// The frame of the derivation windows on a grouping of the search profiles
// (Sachwertfaktor, capitalisation-rate function, mean capitalisation rate):
// the check of the criteria form, the stored or newly saved derivation, the
// groups with their dialog, criteria and deletion, the copy of a group's
// search hits, the review of the result rows and the closing. The windows
// build their pages from the grids, buttons and chart bars it offers.

#include "derivations/ableitungsdiagramm.h"
#include "derivations/ui/ableitungsfenster.h"
#include "derivations/ui/tformableitungsbasis.h"
#include "search/profiles/suchprofilgruppierung.h"

#include <functional>

class Ableitungschart;
class QHBoxLayout;
class QProgressBar;
class QPushButton;
class TCheckDBGrid;
namespace qz::data {
class DataSource;
}

class TFormGruppierungsAbleitung : public TFormAbleitungsbasis
{
    Q_OBJECT
public:
    // What differs between the windows.
    struct Art {
        qz::search::Gruppierungsart Gruppierung;
        int Anzeigeart = 1; // of the capitalisation-rate grouping
        QString Speichertitel; // the save dialog of a new derivation
        QString Gruppentitel; // the group dialog
        bool Mit_Funktion = false; // the group dialog shows the curve colour
        // asked before a copy replaces the rows; Frage_Immer asks also for the
        // action with details
        QString Kopierfrage;
        bool Frage_Immer = false;
        bool Mit_Anpassung = true; // copied rows chosen for the conversion
    };

    // A display pattern of a number column of the groups (Gruppe) or of the
    // result rows.
    struct Anzeigeformat {
        bool Gruppe;
        const char *Feld;
        const char *Muster;
    };

    // The question before the copy of the function derivations.
    static QString Kopierfrage_Funktion();

    // Raises EUngueltigesSuchformular without a criteria form and
    // ENoSearchDialog when the form is none.
    TFormGruppierungsAbleitung(Art Art, int Suchart, std::function<void(bool, int)> Rueckruf, QObject *Ergebnisliste,
                               QObject *Suchformular, Dienste Dienste, QWidget *owner = nullptr);
    ~TFormGruppierungsAbleitung() override;

    // Opens a stored derivation; false (after the error message) when it
    // cannot be opened.
    bool Profil_Oeffnen(int Profil);
    // The hits of the current group copied from its search.
    void Suchergebnis(bool MitDetails) override;
    // Deletes the current subgroup, or on the main group the whole derivation
    // and closes the window.
    void Gruppe_Loeschen();
    // The criteria of the current group in the criteria form, stored when confirmed.
    void Suchprofil_Bearbeiten();

    qz::search::Suchprofilgruppierung &Gruppierung() const;
    int Profilart() const { return m_art; }

protected:
    void done(int r) override;
    // Runs after a new derivation's main row was stored (before its grouping opens).
    virtual void Neu_Gespeichert(int ID);

    // The group grid and the result grid with their review (double clicks,
    // title clicks), each with the navigator over its data.
    TCheckDBGrid *Gruppengitter(QWidget *Eltern, const QList<qz::data::GridColumn> &Spalten);
    TCheckDBGrid *Ergebnisgitter(QWidget *Eltern, std::span<const Ableitungsspalte> Spalten);
    // The columns followed by those of a fitted function: a, its deviation,
    // b, its deviation, the check mark and the correlation.
    static QList<qz::data::GridColumn> Mit_Funktionsspalten(std::span<const Ableitungsspalte> Spalten);
    // The buttons in a row, then room.
    static QHBoxLayout *Knopfzeile(const QList<QWidget *> &Knoepfe);
    // The four group buttons in a row.
    QHBoxLayout *Gruppenknoepfe(QWidget *Eltern);
    // A button whose click runs with the window's error display.
    QPushButton *Knopf(QWidget *Eltern, const char *Name, const char *Text, std::function<void()> Was,
                       const char *Hinweis = nullptr);
    // The bar of a chart: the redraw and the view buttons (a double click on
    // the chart opens its settings), a progress bar.
    using Leiste = Ableitung_Leiste;
    Leiste Diagrammleiste(Ableitungschart *Chart, const char *Knopfname, std::function<void()> Aktualisieren);
    // Display patterns for the window's lifetime (set while the sets are closed).
    void Anzeigeformate(std::span<const Anzeigeformat> Formate);
    // Those of the fitted functions' group columns and of the observed column.
    static std::span<const Anzeigeformat> Funktionsformate(bool Sachwertfaktor);
    // The result rows of the groups drawn, for the progress of a redraw.
    int Zeilenzahl() const;
    // Shows the calculation protocol of the current group.
    void Protokoll_Zeigen();
    // Runs a chart redraw: the button and the chart disabled meanwhile, the
    // groups' grid not painted, the progress bar set to Schritte.
    void Zeichnen(const Leiste &L, Ableitungschart *Chart, int Schritte,
                  const std::function<QList<qz::derivations::Diagrammreihe>(const std::function<void()> &)> &Reihen);
    TCheckDBGrid *Gruppengrid = nullptr;
    TCheckDBGrid *Ergebnisgrid = nullptr;

private:
    void Oeffnen() override;
    void Gruppierung_Schliessen();
    void Gruppendialog(bool Neu);

    Art m_typ;
    std::span<const Anzeigeformat> m_formate;
};
