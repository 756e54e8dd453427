// The graphics rows of a contract: one row per contiguous area, the union of
// the parcel geometries of its history rows that touch or overlap.

#include "gis/postgis/tpostgisabgleich.h"

#include <QList>

namespace {

// One area while the parcels are merged.
struct Flaeche {
    QString geometrie; // well-known text
    // Handed to ST_GeomFromText together with the text, because well-known text carries no
    // reference system of its own.
    QVariant srid;
    bool teilflaeche = false; // a parcel of the area is sold in part
};

// The contract's values of the graphics rows, as the history holds them.
constexpr const char *kWerte[] = {
    "id_vertragsdaten",
    "vertragsdatum",
    "kaufpreis_qm",
    "kaufpreis",
    "teilmarkt",
    "geb_bezeichnung",
    "stadt",
    "memo",
    "reg_nr_str",
    "reg_jahr",
    "objektart",
    "gesamtteilflaeche",
    "kaufpreis_bereinigt",
    "kaufpreis_bereinigt_qm",
    "geeignet",
};

} // namespace

// The column quendra_id holds the contract id, the same number the history keeps as
// id_vertragsdaten. The statement uses the writing connection, so inside an open transaction it is
// taken back with the rest.
void TPostGISAbgleich::Loesche_Grafik()
{
    m_schreiben->Ausfuehren(QStringLiteral("DELETE FROM %1 WHERE quendra_id = ?").arg(m_grafik), {m_vertragId});
}

// Rebuilds the contract's rows from nothing instead of patching them: delete, read the history,
// merge the geometries, insert one row per remaining area. The history is read through the writing
// connection so that changes not yet committed in the same transaction are seen. A contract
// without history rows ends with no graphics rows.
void TPostGISAbgleich::Aktualisiere_Grafiktabelle()
{
    Protokoll_Info(QStringLiteral("Grafiktabelle wird aktualisiert"));
    try {
        Loesche_Grafik();
        const QVector<TPostGISDBConnection::Zeile> historie = m_schreiben->Abfrage(
            QStringLiteral("SELECT ST_AsText(geometrie) AS geometrie, ST_SRID(geometrie) AS gsrid, teilmarkt,"
                           " id_vertragsdaten, vertragsdatum, kaufpreis, kaufpreis_qm, stadt, memo, geb_bezeichnung,"
                           " reg_nr_str, reg_jahr, objektart, teilflaeche, gesamtteilflaeche, kaufpreis_bereinigt,"
                           " kaufpreis_bereinigt_qm, geeignet FROM %1 WHERE id_vertragsdaten = ? ORDER BY hid")
                .arg(m_historie),
            {m_vertragId});
        QList<Flaeche> flaechen;
        // Rows without a geometry add no area. Any teilflaeche that is not NULL marks the area as
        // sold in part.
        for (const TPostGISDBConnection::Zeile &z : historie)
            if (!z.text(QStringLiteral("geometrie")).isEmpty())
                flaechen.append({z.text(QStringLiteral("geometrie")), z.wert(QStringLiteral("gsrid")),
                                 !z.wert(QStringLiteral("teilflaeche")).isNull()});

        // Two areas whose union is one polygon become that polygon; then the
        // search starts again at the same place, until no two merge.
        const QString vereinigung =
            QStringLiteral("SELECT ST_AsText(ST_Union(ST_GeomFromText(?, ?), ST_GeomFromText(?, ?))) AS union_geom");
        // With areas A, B, C where A touches B, the first pass replaces A and B by their union at
        // the end: [C, AB], with i still 0. C is then tested against AB, so chains of neighbours
        // grow together. Either a merge shortens the list or i advances, so the loop ends.
        qsizetype i = 0;
        while (i < flaechen.size()) {
            bool vereint = false;
            for (qsizetype j = 0; j < flaechen.size(); ++j) {
                if (j == i)
                    continue;
                const Flaeche &a = flaechen.at(i);
                const Flaeche &b = flaechen.at(j);
                const QVector<TPostGISDBConnection::Zeile> u =
                    m_schreiben->Abfrage(vereinigung, {a.geometrie, a.srid, b.geometrie, b.srid});
                const QString geometrie = u.isEmpty() ? QString() : u.first().text(QStringLiteral("union_geom"));
                // Separate parcels, or parcels meeting only in a corner, give "MULTIPOLYGON",
                // which fails this test; so does an empty result.
                if (!geometrie.startsWith(QLatin1String("POLYGON")))
                    continue;
                // Built before the removals, since a and b refer to elements of the list. One
                // part-sold parcel marks the whole union.
                const Flaeche neu {geometrie, a.srid, a.teilflaeche || b.teilflaeche};
                // The higher index goes first; removing the lower one first would shift the other
                // element.
                flaechen.removeAt(std::max(i, j));
                flaechen.removeAt(std::min(i, j));
                flaechen.append(neu);
                vereint = true;
                break;
            }
            if (!vereint)
                ++i;
        }

        if (!historie.isEmpty()) {
            // The contract's values are taken from the row with the lowest hid and repeated for
            // each area; only status and geometry differ.
            const TPostGISDBConnection::Zeile &erste = historie.first();
            const QString einfuegen =
                QStringLiteral(
                    "INSERT INTO %1 (quendra_id, vertragsdatum, status, geometrie, kaufpreis_qm, kaufpreis, art,"
                    " gebaeude_bezeichnung, stadt, memo, reg_nr_str, reg_jahr, objektart, gesamtteilflaeche,"
                    " kaufpreis_bereinigt, kaufpreis_bereinigt_qm, geeignet) VALUES (?, ?, ?, ST_GeomFromText(?, ?), "
                    "?, ?, ?,"
                    " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(m_grafik);
            for (const Flaeche &f : flaechen) {
                // The order must follow the column list of the INSERT: two values, status, text
                // and SRID of the geometry, then the 13 others of kWerte, 18 for 18 placeholders.
                // A new column needs its place in all three, and in the SELECT above.
                QVariantList werte {erste.wert(QString::fromLatin1(kWerte[0])),
                                    erste.wert(QString::fromLatin1(kWerte[1])),
                                    f.teilflaeche ? QStringLiteral("2") : QStringLiteral("1"), f.geometrie, f.srid};
                for (size_t k = 2; k < std::size(kWerte); ++k)
                    werte << erste.wert(QString::fromLatin1(kWerte[k]));
                m_schreiben->Ausfuehren(einfuegen, werte);
            }
        }
        Protokoll_Info(QStringLiteral("Grafiktabelle wurde erfolgreich synchronisiert"));
    } catch (...) {
        // Only logged here; the exception goes on so that the caller can give up the whole
        // transaction.
        Protokoll_Warnung(QStringLiteral("Synchronisierung der Grafiktabelle fehlgeschlagen"));
        throw;
    }
}
