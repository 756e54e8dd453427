#pragma once

// The check of texts that enter a column of the databases, which hold their
// texts in code page 1252 (WIN1252): a character the code page cannot hold
// is refused when it enters (typed, pasted, taken from another program's
// answer), with a message naming the field, instead of failing the saving
// later ("Cannot transliterate character between character sets").

#include "core/eingabegrenzen.h"

#include <QString>

namespace qz::data {
class Field;
}

namespace qz::Zeichensatzpruefung {

// The refusal of the check, the field named by its display label (the
// column's name when it has none).
class Fehler : public qz::Feldfehler
{
public:
    Fehler(const QString &feldname, const QString &zeichen);
    const QString &Zeichen() const { return m_zeichen; }
    QString Meldung_Fuer(const QString &Feldname) const override;

private:
    QString m_zeichen;
};

// The message for the field so named.
QString Meldung(const QString &feldname, const QString &zeichen);

// Raises Fehler when the text holds a character WIN1252 cannot hold.
void Pruefe(const qz::data::Field &feld, const QString &text);
// The first such character of the text (a pair of surrogates as one), empty
// when there is none.
QString Fremdes_Zeichen(const QString &text);
// Makes every dataset of the process check the texts of its database
// columns.
void Einschalten();

} // namespace qz::Zeichensatzpruefung
