/*
 * Turns a selection of parcels into the list of contract IDs they belong to. Both searches extend
 * one shared base query with their own conditions, check the lengths of the incoming values before
 * that query is executed, and run it in a transaction of their own. The rows pass through a
 * collector that drops repeated contracts and sorts the rest once, after the last run. A value
 * that cannot be used ends the search with an exception, so the caller gets a complete list or
 * none.
 */
#include "gis/gis_eingang_suche.h"

#include "core/eingabegrenzen.h"
#include "core/qzexception.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QRegularExpression>
#include <QVariant>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace qz {

namespace {

// Ends in a blank because the searches append their "AND ..." directly. The joins drop contracts
// without a parcel, and DISTINCT folds a contract with several matching parcels into one row. The
// collector reads the three columns by position.
const QString kGrundabfrage =
    QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID, VERTRAGSDATEN.REG_JAHR, VERTRAGSDATEN.REG_NR "
                   "FROM N_GUTACHTERAUSSCHUSSKENNUNG, VERTRAGSDATEN, GRUNDBUCH, FLURSTUECKE "
                   "WHERE N_GUTACHTERAUSSCHUSSKENNUNG.ID=VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG "
                   "AND VERTRAGSDATEN.ID=GRUNDBUCH.ID_VERTRAGSDATEN "
                   "AND GRUNDBUCH.ID=FLURSTUECKE.ID_GRUNDBUCH ");

// The hits of one or more runs, each contract once, in the order of the
// search result: registration year, then number (empty values first).
class Treffer
{
public:
    void sammeln(fb::Statement &s)
    {
        // Expects an executed statement standing on its first row, hence eof() before the first
        // next().
        for (bool zeile = !s.eof(); zeile; zeile = s.next()) {
            const int id = static_cast<int>(s.asInteger(0));
            // Storing under the ID lets a contract found again by a later run overwrite its entry
            // instead of appearing twice.
            m_schluessel[id] = {s.isNull(1) ? std::nullopt : std::optional<qint64>(s.asInteger(1)),
                                s.isNull(2) ? std::nullopt : std::optional<qint64>(s.asInteger(2))};
        }
    }
    QList<int> liste() const
    {
        std::vector<std::tuple<std::optional<qint64>, std::optional<qint64>, int>> v;
        for (const auto &[id, k] : m_schluessel)
            v.emplace_back(k.first, k.second, id);
        // An empty optional sorts below any number, and the ID decides between equal keys: (2019,
        // 3, ID 7), (2019, empty, ID 4) and (empty, 5, ID 9) come out as 9, 4, 7.
        std::sort(v.begin(), v.end());
        QList<int> ids;
        for (const auto &t : v)
            ids << std::get<2>(t);
        return ids;
    }

private:
    std::map<int, std::pair<std::optional<qint64>, std::optional<qint64>>> m_schluessel;
};

// A text column equal to the value, or empty when the value is empty.
QString textBedingung(const QString &spalte, const QString &parameter, const QString &wert)
{
    // The parameter appears in the SQL only for a non-empty value, so the caller must bind it
    // under the same test.
    if (wert.isEmpty())
        return QStringLiteral("AND ((") + spalte + QStringLiteral("='') OR (") + spalte + QStringLiteral(" IS NULL)) ");
    return QStringLiteral("AND ") + spalte + QStringLiteral("=:") + parameter + QLatin1Char(' ');
}

// Raises Exception when a value the GIS handed over is longer than the
// parcel column it is compared with: no parcel can hold it, and the engine
// would refuse it in its own words.
void laenge_pruefen(fb::Database &db, const char *spalte, const QString &name, const QString &wert)
{
    const QString grund = Eingabegrenzen::Textgrund(
        wert, Eingabegrenzen::Textspalte_Laenge(db, QStringLiteral("FLURSTUECKE"), QString::fromLatin1(spalte)));
    // An empty reason means that the value fits. The message quotes at most 40 characters of the
    // value.
    if (!grund.isEmpty())
        throw Exception(QStringLiteral("Vom Grafiksystem wurde ein ungültiger Wert für %1 (\"%2\") übergeben:\r\n%3.")
                            .arg(name, wert.size() > 40 ? wert.left(40) + QStringLiteral("…") : wert, grund));
}

} // namespace

// Keeps only the pointer, so the database must outlive this object.
GisFlurstueckSuche::GisFlurstueckSuche(fb::Database *datenbank)
    : m_datenbank(datenbank)
{ }

QList<int> GisFlurstueckSuche::Suche_GIS_Infotexte(const QStringList &zeilen) const
{
    Treffer treffer;
    if (zeilen.isEmpty())
        return {};
    fb::Transaction t(m_datenbank, fb::TransactionOptions::lists());
    fb::Statement s(m_datenbank, &t);
    s.setSql(kGrundabfrage + QStringLiteral("AND FLURSTUECKE.GIS_INFOTEXT=:INFOTEXT"));
    QStringList gesucht;
    for (const QString &z : zeilen) {
        // the column ignores trailing blanks when it compares
        QString wert = z;
        while (wert.endsWith(QLatin1Char(' ')))
            wert.chop(1);
        if (!gesucht.contains(wert))
            gesucht << wert;
    }
    // All values are checked before the first run, so one overlong line stops the whole search.
    for (const QString &wert : gesucht)
        laenge_pruefen(*m_datenbank, "GIS_INFOTEXT", QStringLiteral("den Flurstücksstring"), wert);
    // One statement serves all values; each result is closed before the next execute. An empty
    // line is compared by "=" and so does not find NULL columns, unlike an empty field in the
    // parcel search.
    for (const QString &wert : gesucht) {
        s.param(QStringLiteral("INFOTEXT")).setValue(wert);
        s.execute();
        treffer.sammeln(s);
        s.close();
    }
    t.commit();
    return treffer.liste();
}

QList<int> GisFlurstueckSuche::Suche_Flurstueck(const QStringList &felder) const
{
    // Missing entries read as empty, so a list with only a district finds parcels without Flur,
    // numerator and denominator.
    auto feld = [&felder](int i) { return i < felder.size() ? felder.at(i).trimmed() : QString(); };
    const QString gemarkung = feld(0);
    const QString flur = feld(1);
    const QString zaehler = feld(2);
    const QString nenner = feld(3);

    static const QRegularExpression ganzzahl(QStringLiteral("^[0-9]+$"));
    if (!flur.isEmpty() && !ganzzahl.match(flur).hasMatch())
        throw Exception(QStringLiteral("Vom Grafiksystem wurde eine ungültige Flur (") + flur
                        + QStringLiteral(") übergeben.\r\nDie Flur muss eine ganze Zahl sein."));

    laenge_pruefen(*m_datenbank, "GEMARKUNG", QStringLiteral("die Gemarkung"), gemarkung);
    // "007" becomes "7". "000" becomes an empty text, and so does a "000" in the column when the
    // SQL trims it, so the two still meet. The length is checked after this, so padding zeros do
    // not count.
    QString ohneNullen = flur;
    while (ohneNullen.startsWith(QLatin1Char('0')))
        ohneNullen.remove(0, 1);
    laenge_pruefen(*m_datenbank, "FLUR", QStringLiteral("die Flur"), ohneNullen);
    laenge_pruefen(*m_datenbank, "FLURSTUCK_1", QStringLiteral("den Flurstückszähler"), zaehler);
    laenge_pruefen(*m_datenbank, "FLURSTUCK_2", QStringLiteral("den Flurstücksnenner"), nenner);

    QString sql =
        kGrundabfrage + textBedingung(QStringLiteral("FLURSTUECKE.GEMARKUNG"), QStringLiteral("GEMARKUNG"), gemarkung);
    // the Flur compares as a number: leading zeros do not count
    sql += flur.isEmpty() ? QStringLiteral("AND (FLURSTUECKE.FLUR IS NULL) ")
                          : QStringLiteral("AND TRIM(LEADING '0' FROM TRIM(FLURSTUECKE.FLUR))=:FLUR ");
    // With numerator "12" and no denominator this adds "FLURSTUCK_1=:ZAEHLER" and a test for an
    // empty FLURSTUCK_2, without :NENNER.
    sql += textBedingung(QStringLiteral("FLURSTUECKE.FLURSTUCK_1"), QStringLiteral("ZAEHLER"), zaehler);
    sql += textBedingung(QStringLiteral("FLURSTUECKE.FLURSTUCK_2"), QStringLiteral("NENNER"), nenner);

    fb::Transaction t(m_datenbank, fb::TransactionOptions::lists());
    fb::Statement s(m_datenbank, &t);
    s.setSql(sql);
    if (!gemarkung.isEmpty())
        s.param(QStringLiteral("GEMARKUNG")).setValue(gemarkung);
    // Tests flur, not ohneNullen: for "0" the SQL contains :FLUR although the stripped text is
    // empty.
    if (!flur.isEmpty())
        s.param(QStringLiteral("FLUR")).setValue(ohneNullen);
    if (!zaehler.isEmpty())
        s.param(QStringLiteral("ZAEHLER")).setValue(zaehler);
    if (!nenner.isEmpty())
        s.param(QStringLiteral("NENNER")).setValue(nenner);
    Treffer treffer;
    s.execute();
    treffer.sammeln(s);
    s.close();
    t.commit();
    return treffer.liste();
}

} // namespace qz
