/*
 * Moves settings between the registry and the fields of settings classes, driven by tables of
 * rows. A row holds a pointer to its field, and the pointer's type decides whether the value is
 * handled as text, number or switch. The fields must therefore outlive the table. Paired lists
 * take a separate route as numbered subsections with a count, and their reader and writer must
 * agree on the naming.
 */
#include "core/einstellungswerte.h"

#include "core/qzexception.h"
#include "core/utils_einstellungen.h"

namespace qz {

int Lese_Einstellungszahl(const Registry &reg, const QString &key, const QString &name, int vorgabe)
{
    // Read with an empty default, so a missing value and an empty one both end at vorgabe. "12"
    // gives 12, "12x" raises EConvertError and gives vorgabe.
    const QString text = reg.readString(key, name, QString());
    if (text.isEmpty())
        return vorgabe;
    try {
        return StrToInt(text);
    } catch (const EConvertError &) {
        return vorgabe;
    }
}

QString Einstellungsschluessel(const QString &key, const QString &sektion)
{
    return sektion.isEmpty() ? key : key + QLatin1Char('\\') + sektion;
}

// Reader and writer of the pairs both build their keys with this; another width would leave stored
// entries unfound.
QString Einstellungsnummer(int i)
{
    return Fuelle_Links_Auf(QString::number(i), 3, QLatin1Char('0'));
}

Einstellungswert Einstellungswert::Text(const QString &sektion, const QString &name, QString &feld,
                                        const QString &vorgabe)
{
    return {sektion, name, &feld, vorgabe};
}

Einstellungswert Einstellungswert::Zahl(const QString &sektion, const QString &name, int &feld, int vorgabe)
{
    return {sektion, name, &feld, QString(), vorgabe};
}

Einstellungswert Einstellungswert::Schalter(const QString &sektion, const QString &name, bool &feld, bool vorgabe)
{
    // Switches share vorgabeZahl with the numbers; the bool pointer in feld is what marks the row
    // as a switch.
    return {sektion, name, &feld, QString(), vorgabe ? 1 : 0};
}

// Returns the row itself so that calls can be chained while a table is built. The function is used
// for text rows only.
Einstellungswert &Einstellungswert::Lesen_Mit(QString (*f)(const QString &))
{
    gelesen = f;
    return *this;
}

Einstellungswert &Einstellungswert::Schreiben_Mit(QString (*f)(const QString &))
{
    geschrieben = f;
    return *this;
}

Einstellungswert &Einstellungswert::Nur_Lesen(bool nurLesen)
{
    schreiben = !nurLesen;
    return *this;
}

void Lese_Einstellungen(const Registry &reg, const QString &key, const Einstellungstabelle &werte)
{
    for (const Einstellungswert &w : werte) {
        const QString k = Einstellungsschluessel(key, w.sektion);
        // gelesen also shapes the default when the value is missing. For a switch any number but 0
        // counts as true, so a stored "2" reads as true and is written back as "1".
        std::visit(
            Jeweils {[&](QString *text) {
                         *text = reg.readString(k, w.name, w.vorgabeText);
                         if (w.gelesen)
                             *text = w.gelesen(*text);
                     },
                     [&](int *zahl) { *zahl = Lese_Einstellungszahl(reg, k, w.name, w.vorgabeZahl); },
                     [&](bool *schalter) { *schalter = Lese_Einstellungszahl(reg, k, w.name, w.vorgabeZahl) != 0; }},
            w.feld);
    }
}

void Schreibe_Einstellungen(Registry &reg, const QString &key, const Einstellungstabelle &werte)
{
    for (const Einstellungswert &w : werte) {
        if (!w.schreiben)
            continue;
        const QString k = Einstellungsschluessel(key, w.sektion);
        // geschrieben shapes only what goes to the registry; the field keeps its value.
        std::visit(
            Jeweils {[&](QString *text) { reg.writeString(k, w.name, w.geschrieben ? w.geschrieben(*text) : *text); },
                     [&](int *zahl) { reg.writeInteger(k, w.name, *zahl); },
                     [&](bool *schalter) { reg.writeBool(k, w.name, *schalter); }},
            w.feld);
    }
}

// Ignores the defaults of the rows and clears read-only rows too.
void Leere_Einstellungen(const Einstellungstabelle &werte)
{
    for (const Einstellungswert &w : werte)
        std::visit(Jeweils {[](QString *text) { text->clear(); }, [](int *zahl) { *zahl = 0; },
                            [](bool *schalter) { *schalter = false; }},
                   w.feld);
}

void Lese_Einstellungspaare(const Registry &reg, const QString &key, const Einstellungspaare &paare)
{
    // Both lists are replaced, not extended. A missing count reads as 0 and leaves them empty; a
    // missing entry adds an empty text, which keeps the lists equally long.
    paare.erste->clear();
    paare.zweite->clear();
    const QString sektion = Einstellungsschluessel(key, paare.sektion);
    const int anzahl = Lese_Einstellungszahl(reg, sektion, QStringLiteral("Anzahl"), 0);
    for (int i = 1; i <= anzahl; ++i) {
        const QString eintrag = sektion + QLatin1Char('\\') + paare.eintrag + Einstellungsnummer(i);
        *paare.erste << reg.readString(eintrag, paare.erster, QString());
        *paare.zweite << reg.readString(eintrag, paare.zweiter, QString());
    }
}

void Schreibe_Einstellungspaare(Registry &reg, const QString &key, const Einstellungspaare &paare)
{
    const QString sektion = Einstellungsschluessel(key, paare.sektion);
    // Without this, going from three entries to two would leave the third behind. Anything else
    // stored below the section goes too.
    reg.deleteKey(sektion);
    int geschrieben = 0;
    for (int i = 0; i < paare.erste->size(); ++i) {
        if (paare.ohneErsteLeer && paare.erste->at(i).isEmpty())
            continue;
        // Counted apart from i so that skipped entries leave no gap: "A", "", "C" with
        // ohneErsteLeer become 001 and 002, with Anzahl 2.
        ++geschrieben;
        const QString eintrag = sektion + QLatin1Char('\\') + paare.eintrag + Einstellungsnummer(geschrieben);
        reg.writeString(eintrag, paare.erster, paare.erste->at(i));
        // value() gives an empty text where the second list is shorter; the first list alone sets
        // the number of entries.
        reg.writeString(eintrag, paare.zweiter, paare.zweite->value(i));
    }
    // Comes last because only now is the number of entries actually written known.
    reg.writeInteger(sektion, QStringLiteral("Anzahl"), geschrieben);
}

} // namespace qz
