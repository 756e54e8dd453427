#pragma once

#include "core/dienste.h"
#include "documents/ableitungsdokumente.h"

// What the derivation windows share: the check of the criteria form they
// are given and the group dialog on the current (or a new) group row.

#include "platform/data/ui/dbtableview.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class Ableitungschart;
class QHBoxLayout;
class QLayout;
class QObject;
class QProgressBar;
class QPushButton;
class QWidget;
class TCheckDBGrid;
namespace qz::data {
class DataSource;
class Query;
} // namespace qz::data
namespace qz::derivations {
struct Diagrammreihe;
}

// Raises EUngueltigesSuchformular without a criteria form and
// ENoSearchDialog when the form is none.
void Ableitung_Suchformular_Pruefen(const QObject *Suchformular);

// Opens the group dialog (its section " Funktion " only with Mit_Funktion)
// on a new row or on the current one; true when it was confirmed, else the
// row's edits are cancelled.
bool Ableitung_Gruppendialog(qz::data::Query &Gruppen, bool Neu, const QString &Titel, QWidget *Besitzer,
                             bool Mit_Funktion = false);

// One column of a derivation grid: field, title, width.
struct Ableitungsspalte {
    const char *feld, *titel;
    int breite;
};

QList<qz::data::GridColumn> Ableitung_Spalten(std::span<const Ableitungsspalte> Spalten, bool OhneErste = false);
// A read-only grid; with Haken its first column is a check box.
TCheckDBGrid *Ableitung_Gitter(QWidget *Eltern, const QString &Name, qz::data::DataSource *Quelle,
                               const QList<qz::data::GridColumn> &Spalten, bool Haken);
// Inverts DIAGRAMM_DARSTELLUNG of the current group and posts.
void Ableitung_Darstellung_Umschalten(qz::data::Query &Gruppen);

// Loads a stored profile (Offset 2000 for a main group, 2500 for a subgroup)
// into the criteria form, as its own "open profile" button does.
void Ableitung_Profil_in_Suchform_Laden(QObject *Suchform, int ID, int Offset);
// Shows the criteria form modally (without its "open profile" button);
// true when it was confirmed.
bool Ableitung_Suchform_Zeigen(QObject *Suchform);
// The search of a group: its profile loaded into the criteria form, the
// kind run again through Rueckruf, the statement that ran (as the result
// list shows it) returned. Without Liste_Oeffnen the search does not open
// the result list meanwhile (the search list's switch stays as the search left it).
QString Ableitung_Gruppensuche(qz::Suchlistendienst &Suchliste, QObject *Suchform, QObject *Ergebnisliste, int Gruppe,
                               bool Hauptgruppe, const std::function<void(bool, int)> &Rueckruf, int Suchart,
                               bool Liste_Oeffnen = true);

// The folder of the derivations' pictures and documents: the module setting
// "Temp", else "Temp" in the program folder; created when missing, ends in "/".
QString Ableitung_Temp_Ordner();

// "Selektierte Verträge": the hits just copied, one "number/year" a line.
void Ableitung_Details_Zeigen(const QStringList &Details, QWidget *Besitzer);

// The bar under a derivation chart: the first row holds the redraw button
// (its object name Knopfname followed by the chart's) and "Diagramm-
// Einstell&ungen", and takes the page's own controls; the second the view
// buttons (zoom, standard view, shifts, "&Beschriftung", "&Legende") and the
// progress bar of the redraw. A double click on the chart opens its
// settings like the button. Ausfuehren runs a handler with the window's
// error display.
struct Ableitung_Leiste {
    QWidget *Leiste = nullptr;
    QPushButton *Aktualisieren = nullptr;
    QHBoxLayout *Zeile = nullptr;
    QProgressBar *Fortschritt = nullptr;
};
Ableitung_Leiste Ableitung_Diagrammleiste(Ableitungschart *Chart, const char *Knopfname,
                                          std::function<void()> Aktualisieren,
                                          const std::function<void(const std::function<void()> &)> &Ausfuehren);
// Redraws a chart with the series Reihen gives (it calls its argument once
// per step of Schritte): the bar's button and the chart disabled, the grid
// not painted meanwhile, also on an error.
void Ableitung_Zeichnen(
    const Ableitung_Leiste &Leiste, Ableitungschart *Chart, QWidget *Gitter, int Schritte,
    const std::function<QList<qz::derivations::Diagrammreihe>(const std::function<void()> &)> &Reihen);

// The calculation protocol, read-only.
void Ableitung_Protokoll_Zeigen(const QString &Text, QWidget *Besitzer);

// First, prior, next, last over the data of a grid.
QWidget *Ableitung_Navigator(QWidget *Eltern, const QString &Name, qz::data::DataSource *Quelle);

// The page of a derivation: on the left the groups and the result rows,
// each box with the navigator over its grid, the grid and its row of
// buttons; on the right the chart with the widgets below it.
QWidget *Ableitung_Seite(const QString &Name, const QString &Ergebnistitel, TCheckDBGrid *Gruppen,
                         QLayout *Gruppenknoepfe, TCheckDBGrid *Ergebnis, QLayout *Ergebnisknoepfe,
                         Ableitungschart *Chart, const QList<QWidget *> &Unter_Chart);

// The action "Suchergebnis mit Details" (Ctrl+Alt+E) of a derivation window.
void Ableitung_Details_Aktion(QWidget *Fenster, const std::function<void()> &Ausfuehren);
// The charts' pictures for the text document in the derivations' folder
// (old ones removed, a chart without series writes none); then the document
// dialog of the kind with the window's sources.
void Ableitung_Text_Erzeugen(QWidget *Fenster, int Suchart, const QList<std::pair<Ableitungschart *, QString>> &Bilder,
                             const qz::documents::Ableitungsdokumente::Quellen &Quellen);
