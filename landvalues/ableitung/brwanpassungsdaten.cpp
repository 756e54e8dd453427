/*
 * Turns rows of the derivation's datasets into the plain structures the factor calculation takes,
 * so that the calculation itself handles no dataset. Two readers walk a given dataset forward,
 * Spalten_der_Zeile copies just the current row without moving, and Lese_Stichtagsreihe runs a
 * query of its own.
 */
#include "landvalues/ableitung/brwanpassungsdaten.h"

#include "core/tdm_datenbanken.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

namespace qz::brw {

namespace {

// Keeps null apart from 0: a missing FAKTOR later writes no factor, while a missing PROZENT is
// calculated as 0.
std::optional<double> Zahl(const data::Field &f)
{
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

} // namespace

QList<TAnpassungseinstellung> Lese_Anpassungseinstellungen(data::DataSet &Einstellungen)
{
    QList<TAnpassungseinstellung> liste;
    const auto f = [&](const char *name) -> data::Field & {
        return Einstellungen.fieldByName(QString::fromLatin1(name));
    };
    for (data::Walk walk(Einstellungen); !Einstellungen.eof(); Einstellungen.next()) {
        TAnpassungseinstellung e;
        e.Art = f("ART").asInteger();
        e.Art_Berechnung = f("ART_BERECHNUNG").isNull() ? 1 : f("ART_BERECHNUNG").asInteger();
        e.Auswahl = f("AUSWAHL").asInteger();
        e.Faktor = Zahl(f("FAKTOR"));
        e.Prozent = Zahl(f("PROZENT"));
        e.Quelle = f("QUELLE").asString();
        e.Gruppe = f("GRUPPE").asString();
        liste << e;
    }
    return liste;
}

TBRWDefinition Lese_BRWDefinition(data::DataSet &Schritt2)
{
    TBRWDefinition d;
    data::Field &art = Schritt2.fieldByName(QStringLiteral("ART"));
    data::Field &neu = Schritt2.fieldByName(QStringLiteral("BRW_NEU"));
    // The first row of an ART wins. A null BRW_NEU still gets an entry, an empty text, because
    // Zielwert reports a missing entry and an empty one differently.
    for (data::Walk walk(Schritt2); !Schritt2.eof(); Schritt2.next())
        if (!d.contains(art.asInteger()))
            d.insert(art.asInteger(), neu.isNull() ? QString() : neu.asString());
    return d;
}

QVariantMap Spalten_der_Zeile(const data::DataSet &Zeile)
{
    QVariantMap m;
    for (int i = 0; i < Zeile.fieldCount(); ++i) {
        const data::Field &f = Zeile.fieldAt(i);
        // Null columns stay in the map as invalid values. Lookups in the map are case-sensitive,
        // so the names must match exactly.
        m.insert(f.fieldName(), f.isNull() ? QVariant() : f.value());
    }
    return m;
}

QVector<TStichtagsindex> Lese_Stichtagsreihe(TDM_Datenbanken &Datenbanken)
{
    QVector<TStichtagsindex> reihe;
    std::unique_ptr<data::Query> q = Datenbanken.Create_SQLQuery();
    // Ermittle_Stichtagsindex relies on this ascending order without checking it.
    q->sql().setText(QStringLiteral("SELECT STICHTAGDATUM, STICHTAGFAKTOR FROM N_BW_ANP_STICHTAG "
                                    "WHERE STICHTAGDATUM IS NOT NULL ORDER BY STICHTAGDATUM"));
    q->open();
    for (; !q->eof(); q->next())
        reihe.append({q->fieldAt(0).value().toDate(), q->fieldAt(1).isNull() ? 0.0 : q->fieldAt(1).asFloat()});
    q->close();
    return reihe;
}

} // namespace qz::brw
