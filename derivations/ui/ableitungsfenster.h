#pragma once

// What the derivation windows share: the check of the criteria form they
// are given and the group dialog on the current (or a new) group row.

#include <QString>

class QObject;
class QWidget;
namespace qz::data {
class Query;
}

// Raises EUngueltigesSuchformular without a criteria form and
// ENoSearchDialog when the form is none.
void Ableitung_Suchformular_Pruefen(const QObject *Suchformular);

// Opens the group dialog (without its section " Funktion ") on a new row
// or on the current one; true when it was confirmed, else the row's edits
// are cancelled.
bool Ableitung_Gruppendialog(qz::data::Query &Gruppen, bool Neu, const QString &Titel, QWidget *Besitzer);
