/*
 * Finds and copies rows of the reference value list, using the key check and result codes of
 * brw_liste. A copy reads the source values from the current row, appends a row, fills in key and
 * values, and posts it. Positioning compares kinds by name, which a callback supplies from the
 * stored ID.
 */
#include "landvalues/irw_liste.h"

#include "platform/data/dataset.h"
#include "platform/data/rowkeeper.h"
#include "platform/data/types.h"

#include <QVariant>

#include <vector>

namespace {

// The columns a copy takes over from its source.
QStringList Kopierspalten()
{
    // These names serve for both reading and writing; the loop adds W1 to W12.
    QStringList l = {QStringLiteral("IRW_ART"), QStringLiteral("WERT")};
    for (int n = 1; n <= 12; ++n)
        l << QStringLiteral("W%1").arg(n);
    return l;
}

} // namespace

bool IRW_Positionieren(qz::data::DataSet &Liste, const QString &Zone, const QString &Art, int Stichtag,
                       const std::function<QString(int Art_ID)> &Art_Name)
{
    if (!Liste.isActive())
        return false;
    for (qz::data::Walk walk(Liste); !Liste.eof(); Liste.next()) {
        const qz::data::Field &z = Liste.fieldByName(QStringLiteral("ZONE"));
        const qz::data::Field &s = Liste.fieldByName(QStringLiteral("STICHTAG"));
        const qz::data::Field &a = Liste.fieldByName(QStringLiteral("IRW_ART"));
        // Zone and key date are tested first, so Art_Name is called only for rows that match both.
        if (z.asString() != Zone || s.isNull() || s.asInteger() != Stichtag)
            continue;
        if (!a.isNull() && Art_Name(a.asInteger()) == Art) {
            // the list moves to the row found
            walk.release();
            return true;
        }
    }
    Liste.first();
    return false;
}

BRW_Kopie IRW_Kopieren(qz::data::DataSet &Liste, const QString &Zone, const QString &Stichtag)
{
    BRW_Schluessel neu;
    if (const std::optional<BRW_Kopie> k = BRW_Kopie_Pruefen(Liste, Zone, Stichtag, neu))
        return *k;
    const QStringList spalten = Kopierspalten();
    std::vector<QVariant> werte;
    // The values must be read before the append, which makes the new row the current one. The key
    // check has not moved the list, so this is still the source row.
    for (const QString &s : spalten)
        werte.push_back(Liste.fieldByName(s).value());
    try {
        Liste.append();
        Liste.fieldByName(QStringLiteral("ZONE")).setAsString(neu.Zone);
        Liste.fieldByName(QStringLiteral("STICHTAG")).setAsInteger(neu.Tag);
        for (int i = 0; i < spalten.size(); ++i)
            Liste.fieldByName(spalten.at(i)).setValue(werte.at(static_cast<size_t>(i)));
        Liste.post();
    } catch (const qz::data::Abort &) {
        // refused by the list (rights, mandatory fields): the copy stops
        if (Liste.isEditing())
            Liste.cancel();
        // An Abort reaches the caller after the cancel, whereas other exceptions become Ungueltig.
        // This handler must therefore stand before the general one.
        throw;
    } catch (...) {
        if (Liste.isEditing())
            Liste.cancel();
        return BRW_Kopie::Ungueltig;
    }
    return BRW_Kopie::Angelegt;
}

QString IRW_Sortierspalte(const QString &Feld)
{
    if (Feld == QLatin1String("CALC_STICHTAG"))
        return QStringLiteral("STICHTAG");
    // The rest of the name is the column itself: LU_W3 sorts by W3. The prefix is matched in upper
    // case only.
    if (Feld.startsWith(QLatin1String("LU_")))
        return Feld.mid(3);
    return Feld;
}
