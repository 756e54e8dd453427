#pragma once

// What the derivation windows share: the check of the criteria form they
// are given and the group dialog on the current (or a new) group row.

#include "platform/data/ui/dbtableview.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class QObject;
class QWidget;
class TCheckDBGrid;
namespace qz::data {
class DataSource;
class Query;
} // namespace qz::data

// Raises EUngueltigesSuchformular without a criteria form and
// ENoSearchDialog when the form is none.
void Ableitung_Suchformular_Pruefen(const QObject *Suchformular);

// Opens the group dialog (without its section " Funktion ") on a new row
// or on the current one; true when it was confirmed, else the row's edits
// are cancelled.
bool Ableitung_Gruppendialog(qz::data::Query &Gruppen, bool Neu, const QString &Titel, QWidget *Besitzer);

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
// kind run again through Rueckruf, the statement that ran returned.
QString Ableitung_Gruppensuche(QObject *Suchform, int Gruppe, bool Hauptgruppe,
                               const std::function<void(bool, int)> &Rueckruf, int Suchart);

// The folder of the derivations' pictures and documents: the module setting
// "Temp", else "Temp" in the program folder; created when missing, ends in "/".
QString Ableitung_Temp_Ordner();

// "Selektierte Verträge": the hits just copied, one "number/year" a line.
void Ableitung_Details_Zeigen(const QStringList &Details, QWidget *Besitzer);
