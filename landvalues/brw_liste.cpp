/*
 * Finds rows of an open list by zone and key date and copies a record under a new key.
 * BRW_Positionieren moves the list, while BRW_Vorhanden reads by row index and leaves the position
 * alone. A copy passes through BRW_Kopie_Pruefen first, so an invalid date or an existing key ends
 * it before the list is touched.
 */
#include "landvalues/brw_liste.h"

#include "core/utilsstrings.h"
#include "platform/data/dataset.h"
#include "platform/data/rowkeeper.h"
#include "platform/text/dateformat.h"

#include <QDate>

namespace {

const QString kZone = QStringLiteral("ZONE");
const QString kStichtag = QStringLiteral("STICHTAG");

// A missing column or a null key date makes the row a mismatch instead of an error.
bool Zeile_Passt(qz::data::DataSet &liste, const QString &zone, int stichtag, Qt::CaseSensitivity fall)
{
    const qz::data::Field *z = liste.findField(kZone);
    const qz::data::Field *s = liste.findField(kStichtag);
    return z && s && !s->isNull() && s->asInteger() == stichtag && z->asString().compare(zone, fall) == 0;
}

} // namespace

bool BRW_Positionieren(qz::data::DataSet &Liste, const QString &Zone, int Stichtag)
{
    if (!Liste.isActive())
        return false;
    // the list moves to the row found
    for (qz::data::Walk walk(Liste); !Liste.eof(); Liste.next())
        if (Zeile_Passt(Liste, Zone, Stichtag, Qt::CaseSensitive)) {
            walk.release();
            return true;
        }
    // Runs after the walk has ended, so this call settles where an unsuccessful search leaves the
    // list.
    Liste.first();
    return false;
}

bool BRW_Vorhanden(qz::data::DataSet &Liste, const QString &Zone, int Stichtag)
{
    if (!Liste.isActive())
        return false;
    for (int i = 0; i < Liste.recordCount(); ++i) {
        const QVariant z = Liste.valueAt(i, Liste.fieldByName(kZone));
        const QVariant s = Liste.valueAt(i, Liste.fieldByName(kStichtag));
        // The null test comes first because a null value converts to 0, which would match day
        // number 0.
        if (!s.isNull() && s.toInt() == Stichtag && z.toString().compare(Zone, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool BRW_Tageszahl(const QString &Text, int &Tag)
{
    QDate datum;
    if (!qz::text::strToDate(Text.trimmed(), datum))
        return false;
    // Day 0 is 30.12.1899, so 01.01.1900 gives 2. Tag is left unchanged when the text is refused.
    Tag = static_cast<int>(QDate(1899, 12, 30).daysTo(datum));
    return true;
}

std::optional<BRW_Kopie> BRW_Kopie_Pruefen(qz::data::DataSet &Liste, const QString &Zone, const QString &Stichtag,
                                           BRW_Schluessel &Schluessel)
{
    // The zone is filled in even when the date is then refused; Tag is valid only if the
    // conversion succeeded.
    Schluessel.Zone = Vergleichsform(Zone);
    if (!BRW_Tageszahl(Stichtag, Schluessel.Tag))
        return BRW_Kopie::Ungueltig;
    if (BRW_Vorhanden(Liste, Schluessel.Zone, Schluessel.Tag))
        return BRW_Kopie::Vorhanden;
    return std::nullopt;
}

BRW_Kopie BRW_Kopieren(qz::data::DataSet &Liste, const TBrwDbZuordnungsliste &Zuordnung, TBrwFelder &Felder,
                       const QString &Zone, const QString &Stichtag)
{
    BRW_Schluessel neu;
    if (const std::optional<BRW_Kopie> k = BRW_Kopie_Pruefen(Liste, Zone, Stichtag, neu))
        return *k;
    // the new key goes into the record first, so that the list never holds
    // two rows of one key
    try {
        // Felder keeps the new key after a refusal too, so it no longer describes the source row.
        Felder.BrwFeldByArt(brwZone).SetAsString(neu.Zone);
        Felder.BrwFeldByArt(brwStichtag).SetAsInteger(neu.Tag);
        Liste.append();
        Zuordnung.Schreibe_Datensatz(Felder);
    } catch (...) {
        // The exception may come before the append, when there is no row to cancel.
        if (Liste.isEditing())
            Liste.cancel();
        return BRW_Kopie::Ungueltig;
    }
    return BRW_Kopie::Angelegt;
}

QString BRW_Sortierspalte(const QString &Feld)
{
    // A table is needed because cutting the prefix is not enough: LU_MASS sorts by MASS_TEXT.
    // Names are compared in any letter case.
    static const std::pair<const char *, const char *> kCodes[] = {
        {"LU_BAUWEISE", "BAUWEISE"},
        {"LU_ENTWICKLUNGSSTUFE", "ENTWICKLUNGSSTUFE"},
        {"LU_ART", "ART"},
        {"LU_ART_ERG", "ART_ERG"},
        {"LU_MASS", "MASS_TEXT"},
        {"LU_MASS_2", "MASS_TEXT_2"},
        {"LU_BASITUATION", "BASITUATION"},
        {"LU_BA_ZUSTAND_BEITRAEGE", "BA_ZUSTAND_BEITRAEGE"},
        {"LU_BW_GS_NACHBAR", "BW_GS_NACHBAR"},
        {"CALC_STICHTAG", "STICHTAG"},
    };
    for (const auto &[name, spalte] : kCodes)
        if (Feld.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(spalte);
    return Feld;
}

QString BRW_Code_Null_Abfrage(const BRW_Codevorgabe &Vorgabe)
{
    // A table name cannot be bound as a parameter, so Liste is inserted as text and must be a
    // constant such as those in kBRW_Codevorgaben.
    return QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = 0").arg(QString::fromLatin1(Vorgabe.Liste));
}
