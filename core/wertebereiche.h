#pragma once

// The values the captured columns of a contract can never take: an area, a
// share or a count below zero, a contract or receipt date before the first
// of January 1900 (the day zero of the day counts the program and its
// workbooks keep dates in). (The price's bounds are the contract rules'.)
// Every dataset of the process holds an assignment to such
// a column against them (Einschalten), so a window, an import or a list
// refuses the value with a German message naming the field before anything
// is stored or derived from it.

#include "core/eingabegrenzen.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace qz::data {
class Field;
}

namespace qz::Wertebereiche {

// The refusal, the field named by its display label.
class Fehler : public qz::Feldfehler
{
public:
    Fehler(const QString &feldname, const QString &grund);
    const QString &Grund() const { return m_grund; }
    QString Meldung_Fuer(const QString &Feldname) const override;

private:
    QString m_grund;
};

// The message for the field so named.
QString Meldung(const QString &feldname, const QString &grund);

// The earliest date a contract or its receipt can carry.
QDate Fruehestes_Datum();

// Why the value cannot go into the column ("TABLE.COLUMN" as a field's
// origin names it); empty when it can or the column has no rule.
QString Grund(const QString &Spalte, const QVariant &Wert);
// Raises Fehler when the value breaks the rule of the field's column.
void Pruefe(const qz::data::Field &feld, const QVariant &wert);
// Makes every dataset of the process check the values of those columns.
void Einschalten();

} // namespace qz::Wertebereiche
