/*
 * Helpers for land value conversions that read and write the fields of a land row handed in by the
 * caller. Some read values tolerantly, some pick a measure by its code, and others look up or
 * filter conversion factors. They keep no state of their own; results go back to the caller or
 * into the row. Null and zero are kept apart on writing and filtering, because a null factor stays
 * in the list while a zero one is taken out.
 */
#include "recalc/bodenumrechnung.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/eine_von.h"
#include "core/tdm_datenbanken.h"
#include "landindex/umrechnungsfaktoren.h"
#include "lookup/nachschlagetabellen.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

namespace qz::recalc::boden {

// Stellen is narrowed to 16 bits and must fit. Rounding is done on the long double, before the
// conversion to double.
double R(int Stellen, long double x)
{
    return static_cast<double>(Runden(static_cast<qint16>(Stellen), x));
}

// A missing column and a null both give 0, so the caller cannot tell them from a stored 0.
double Wert(const qz::data::DataSet &Land, const char *Feld)
{
    const qz::data::Field *f = Land.findField(QString::fromLatin1(Feld));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

bool Gesetzt(const qz::data::DataSet &Land, const char *Feld)
{
    const qz::data::Field *f = Land.findField(QString::fromLatin1(Feld));
    return f && !f->isNull() && f->asInteger() != 0;
}

// Stricter than Gesetzt: a stored 2 counts as set there but not here.
bool Eins(const qz::data::DataSet &Land, const char *Feld)
{
    const qz::data::Field *f = Land.findField(QString::fromLatin1(Feld));
    return f && !f->isNull() && f->asInteger() == 1;
}

// Gives a writable field even from a const row. The row must already be in edit state before the
// field is changed.
qz::data::Field &F(const qz::data::DataSet &Land, const char *Feld)
{
    return Land.fieldByName(QString::fromLatin1(Feld));
}

// No value becomes null, not 0.
void Setze(qz::data::Field &Feld, std::optional<double> Wert)
{
    if (Wert)
        Feld.setAsFloat(*Wert);
    else
        Feld.clear();
}

namespace {

// Reads the code from text: " 12 " gives 12, while "12a", an empty text and null give 0. As 0
// stands for no code, it must not appear among the wanted codes, or an empty slot would match.
int bumCode(const qz::data::Field *f)
{
    if (!f || f->isNull())
        return 0;
    bool ok = false;
    const int c = f->asString().trimmed().toInt(&ok);
    return ok ? c : 0;
}

// Gefunden tells that the code matched, not that a value is stored; with a null the default of
// Mass stays in Wert.
Mass bumAus(const qz::data::Field *wert)
{
    Mass m;
    m.Gefunden = true;
    if (wert && !wert->isNull())
        m.Wert = wert->asFloat();
    return m;
}

} // namespace

// The first matching slot wins, even if its value is null. With the codes 7, 3, 3 and 3 wanted,
// the result comes from MASS_TATS_2.
Mass Mass_Objekt(const qz::data::DataSet &Land, std::initializer_list<int> Arten)
{
    for (int i = 1; i <= 3; ++i)
        if (Eine_Von(bumCode(Land.findField(QStringLiteral("MASS_%1").arg(i))), Arten))
            return bumAus(Land.findField(QStringLiteral("MASS_TATS_%1").arg(i)));
    return {};
}

Mass Mass_Referenz(const qz::data::DataSet &Land, const QString &Praefix, std::initializer_list<int> Arten)
{
    // The suffix goes behind the whole name, so the second pair is MASS_TEXT_2 and MASS_FAKT_2,
    // each after the prefix.
    for (const char *s : {"", "_2"}) {
        const QString suffix = QString::fromLatin1(s);
        if (Eine_Von(bumCode(Land.findField(Praefix + QStringLiteral("MASS_TEXT") + suffix)), Arten))
            return bumAus(Land.findField(Praefix + QStringLiteral("MASS_FAKT") + suffix));
    }
    return {};
}

// The coefficient is cut to two decimals by rounding, so 1.0349 comes back as 1.03. Errors of the
// lookup pass to the caller.
double Koeffizient(const QString &Pfad, const QString &Tabelle, const QString &Quelle, const QString &Gruppe, double x)
{
    TLookupParm p;
    Setze_LookupParm(TLookupType::ltWert, p, x);
    return static_cast<double>(Runden(2, Ermittle_Umrechnungskoeffizient(Pfad, Tabelle, Quelle, Gruppe, p, 0, 1)));
}

QList<qz::data::Field *> Ohne_Nullfaktoren(const QList<qz::data::Field *> &Faktoren,
                                           const std::function<void(const QString &)> &Hinweis)
{
    QList<qz::data::Field *> ergebnis;
    for (qz::data::Field *f : Faktoren) {
        // Only a stored zero is dropped and reported. Null pointers and null fields stay in the
        // list in their order, so 1.1, 0, null becomes 1.1, null, and callers must still test for
        // both.
        if (f && !f->isNull() && Ist_Null(f->asFloat())) {
            Hinweis(f->fieldName());
            continue;
        }
        ergebnis << f;
    }
    return ergebnis;
}

// The factor of a two-key table (kind of use, building style) of either
// conversion. Modus 1 converts the price (an empty cell or a failed lookup
// clears the factor), modus 0 the land value (an empty cell leaves the
// factor, other errors pass on). False when nothing was looked up because
// the source, the group or a code is missing.
bool Tabellenfaktor(TDM_Datenbanken &dm, qz::data::DataSet &l, int Art, int Modus, const QString &Pfad,
                    const char *Objekt, const char *Referenz, const char *Liste, const char *Faktor)
{
    const QString quelle = l.fieldByName(qz::landindex::Nutz_Spalte(Art, Modus, "QUELLE")).asString();
    const QString gruppe = l.fieldByName(qz::landindex::Nutz_Spalte(Art, Modus, "GRUPPE")).asString();
    const qz::data::Field &objekt = F(l, Objekt);
    const qz::data::Field &referenz = F(l, Referenz);
    if (quelle.isEmpty() || gruppe.isEmpty() || objekt.isNull() || objekt.asString().isEmpty() || referenz.isNull()
        || referenz.asString().isEmpty())
        return false;
    QString nameObjekt, nameReferenz;
    const QString liste = QString::fromLatin1(Liste);
    // The row holds IDs but the factor lookup takes names, so both are resolved through the same
    // list.
    Get_Feldwert_by_ID(*dm.IBDatabase_Quendra, liste, QStringLiteral("ID"), nameObjekt, objekt.asInteger(),
                       QStringLiteral("BEZ"));
    Get_Feldwert_by_ID(*dm.IBDatabase_Quendra, liste, QStringLiteral("ID"), nameReferenz, referenz.asInteger(),
                       QStringLiteral("BEZ"));
    // Only modus 1 stops at an unresolved name; modus 0 goes on to the lookup with the empty name.
    if (Modus == 1 && (nameObjekt.isEmpty() || nameReferenz.isEmpty())) {
        Edit_DataSet(l);
        F(l, Faktor).clear();
        return true;
    }
    if (Modus == 0) {
        qz::landindex::Nutz_Faktor_Berechnen(l, Art, Modus, Pfad, nameReferenz, nameObjekt);
        return true;
    }
    try {
        // The reference name comes before the object name. True at the end means that the case was
        // handled, not that a factor is set.
        if (!qz::landindex::Nutz_Faktor_Berechnen(l, Art, Modus, Pfad, nameReferenz, nameObjekt)) {
            Edit_DataSet(l);
            F(l, Faktor).clear();
        }
    } catch (const std::exception &) {
        Edit_DataSet(l);
        F(l, Faktor).clear();
    }
    return true;
}

} // namespace qz::recalc::boden
