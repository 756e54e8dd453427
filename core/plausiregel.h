#pragma once

#include <QString>
#include <QStringList>

#include <exception>

// What is wrong with a plausibility rule of the office (a row of
// PLAUSIBILITAET), said in German for the clerk who runs the check and for
// the administrator who tests the rule in DBWart: both ask here, so that a
// rule's fault reads the same on either road.
namespace qz::plausi {

// The column a rule's statement must give: the contracts it objects to.
inline const QString kIdSpalte = QStringLiteral("ID");

// Why the rule's statement could not run: the database's refusal (an
// unknown column or table, a syntax error, a missing right, ...) in German,
// with line and column where the database names them; a fault the text
// below does not know keeps the database's own words after a German lead.
QString Regelfehler(const std::exception &e);

// The statement ran but gives no column ID.
QString Ohne_Id_Spalte();

// One line naming a rule and its fault: "Prüfung „Name“: fault".
QString Regel_Mit_Fehler(const QString &bez, const QString &fehler);

// The message after a check in which rules could not run (one line each
// from Regel_Mit_Fehler); the other rules ran.
QString Nicht_Ausfuehrbar_Meldung(const QStringList &regeln);

} // namespace qz::plausi
