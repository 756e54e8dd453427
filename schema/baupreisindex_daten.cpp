/*
 * Turns the shipped index files into rows, stores them in one table per series and brings an
 * existing database up to them while leaving office changes alone. The CSV texts are grouped by
 * series and date, missing base-2010 values are derived, and only then do bases without a column
 * drop out; the result is kept for the life of the process. The update compares delivery, table
 * and delivery record by date, because the running keys shift with new dates. It commits its own
 * transaction, whereas the functions that read or write a single table work inside the one they
 * are handed.
 */
#include "schema/baupreisindex_daten.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/referenzdaten.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

namespace qz::schema {

namespace {

// Ties a series to its table and its stored name. The lookups in both directions read this one
// list, so a new series needs an entry here as well as in the enum and in kBaupreisindexreihen.
struct bpid_Reihe {
    Baupreisindexreihe reihe;
    const char *tabelle;
    const char *name;
};
constexpr bpid_Reihe kBpidReihen[] = {
    {Baupreisindexreihe::Wohngebaeude, "N_BAUPREISINDEX_STD", "Wohngebäude insgesamt"},
    {Baupreisindexreihe::Buero, "N_BAUPREISINDEX_BUERO", "Bürogebäude"},
    {Baupreisindexreihe::Gewerbe, "N_BAUPREISINDEX_GEWERBE", "Gewerbliche Betriebsgebäude"},
};

// The reference points into the static list and stays valid. The first entry, the residential
// series, doubles as the fallback, so its position matters.
const bpid_Reihe &bpid_Eintrag(Baupreisindexreihe r)
{
    for (const bpid_Reihe &e : kBpidReihen)
        if (e.reihe == r)
            return e;
    return kBpidReihen[0];
}

} // namespace

const char *Indextabelle(Baupreisindexreihe Reihe)
{
    return bpid_Eintrag(Reihe).tabelle;
}

QString Reihenname(Baupreisindexreihe Reihe)
{
    return QString::fromUtf8(bpid_Eintrag(Reihe).name);
}

Baupreisindexreihe Reihe_Aus_Name(const QString &Name)
{
    for (const bpid_Reihe &e : kBpidReihen)
        if (Name == QString::fromUtf8(e.name))
            return e.reihe;
    return Baupreisindexreihe::Wohngebaeude;
}

std::optional<Baupreisindexreihe> Reihe_Aus_Tabelle(const QString &Tabelle)
{
    // Blanks and case do not count here, so " n_baupreisindex_buero " still finds the office
    // series. The lookup by name compares the exact text instead.
    const QString t = Tabelle.trimmed().toUpper();
    for (const bpid_Reihe &e : kBpidReihen)
        if (t == QLatin1String(e.tabelle))
            return e.reihe;
    return std::nullopt;
}

std::optional<QString> Basisjahr_Spalte(int Basisjahr)
{
    // The name is built from a listed year only: 2010 gives B2010, while 2021 is not in the list
    // and gives none, which is how base 2021 later drops out of the finished rows.
    for (int j : kIndexspalten)
        if (j == Basisjahr)
            return QStringLiteral("B%1").arg(j);
    return std::nullopt;
}

QDate Indexdatum(int Jahr, std::optional<int> Quartal)
{
    // 3 * q - 1 is the middle month of the quarter: 1 gives February, 2 gives May, 4 gives
    // November.
    if (Quartal && *Quartal >= 1 && *Quartal <= 4)
        return QDate(Jahr, 3 * *Quartal - 1, 15);
    // 1 July lies between the dates of quarters 2 and 3, so a whole year never shares a derived
    // date with one of its quarters, which matters because rows are keyed by date.
    return QDate(Jahr, 7, 1);
}

namespace {

// One date of a series as the files give it: the values by base year, also
// of bases without a column (they may carry the link to another base).
struct bpid_Rohzeile {
    int jahr = 0;
    std::optional<int> quartal;
    QDate datum;
    // Keyed by the year itself and not by a column name, so that base 2021 can take part in the
    // derivation although no column exists for it.
    QMap<int, double> werte;
};

// v on a base whose own year averages `Verknuepfung` on the target base, on
// the target base: rounded half up to one decimal, as the offices publish
// it. Worked in whole hundredths, so that a product exactly on a half
// (87,5 * 133,2 / 100 = 116,55) rounds up although its binary fraction lies
// just below.
double bpid_Umbasiert(double v, double Verknuepfung)
{
    // 87,5 and 133,2 become 8750 and 13320, with the product 116550000. One tenth of the result
    // equals 100000 of these units, so adding 50000 and dividing gives 1166 tenths, that is 116,6.
    const long long produkt = std::llround(v * 100) * std::llround(Verknuepfung * 100);
    // Integer division cuts toward zero, so a negative product is negated first and its halves
    // round away from zero.
    const long long zehntel = produkt >= 0 ? (produkt + 50000) / 100000 : -((-produkt + 50000) / 100000);
    return static_cast<double>(zehntel) / 10.0;
}

// Fills the base 2010 of every date of a series that has a value on a later
// base B whose year B has a value on base 2010 (the link factor the offices
// rebase with). The bases are taken in ascending order, so that a year
// rebased from base 2015 links base 2021 in turn; a base-2010 value the
// files give stays as it is, and earlier bases (some of them without VAT)
// link nothing. The files written from such a series read back the same.
void bpid_Basis2010_Ableiten(QMap<QDate, bpid_Rohzeile> &Reihe)
{
    std::set<int> basen;
    for (const bpid_Rohzeile &z : std::as_const(Reihe))
        for (auto it = z.werte.cbegin(); it != z.werte.cend(); ++it)
            if (it.key() > kAbgeleiteteBasis)
                basen.insert(it.key());
    // std::set runs in ascending order, which the chain depends on. With a link of 110,0 for 2015,
    // a 2021 value of 120,0 on base 2015 becomes 132,0 on base 2010, and that 132,0 is then the
    // link for base 2021.
    for (int basis : basen) {
        std::optional<double> verknuepfung;
        // Searched anew for each base, because the pass before may just have filled in this year's
        // value. Only a whole-year row can be the link; quarters of the base year do not count.
        for (const bpid_Rohzeile &z : std::as_const(Reihe))
            if (z.jahr == basis && !z.quartal && z.werte.contains(kAbgeleiteteBasis))
                verknuepfung = z.werte.value(kAbgeleiteteBasis);
        // Without a link nothing is rebased from this base, but its dates can still get their
        // value from a later one.
        if (!verknuepfung)
            continue;
        // The first value to arrive stays: one from the files before a derived one, and one
        // derived from a lower base before one from a higher base.
        for (bpid_Rohzeile &z : Reihe)
            if (!z.werte.contains(kAbgeleiteteBasis) && z.werte.contains(basis))
                z.werte.insert(kAbgeleiteteBasis, bpid_Umbasiert(z.werte.value(basis), *verknuepfung));
    }
}

} // namespace

Baupreisindexreihen Baupreisindex_Lesen(const QString &Wohngebaeude, const QString &Nichtwohngebaeude)
{
    // the rows of each series by date; a file row gives one base's value
    QMap<Baupreisindexreihe, QMap<QDate, bpid_Rohzeile>> reihen;
    // Both files feed the same map. The first has no building type column, so its series is passed
    // in; without a fixed series each line names its own.
    auto lesen = [&](const QString &text, std::optional<Baupreisindexreihe> feste_Reihe) {
        const std::vector<QStringList> zeilen = Lies_Csv(text);
        if (zeilen.empty())
            return;
        const QStringList &kopf = zeilen.front();
        auto wert = [&](const QStringList &z, const char *spalte) {
            // Columns are found by their heading, so their order is free. A missing column or a
            // short line reads as empty text: the line is skipped if that hits year, value or
            // base, while quarter and date have a fallback.
            const qsizetype i = kopf.indexOf(QLatin1String(spalte));
            return i >= 0 && i < z.size() ? z[i].trimmed() : QString();
        };
        for (size_t n = 1; n < zeilen.size(); ++n) {
            const QStringList &z = zeilen[n];
            bool ok = false;
            const int jahr = wert(z, "jahr").toInt(&ok);
            if (!ok)
                continue;
            const double w = wert(z, "wert").toDouble(&ok); // the files use the decimal point
            if (!ok)
                continue;
            // "2015=100": the base year
            const int basis = wert(z, "basis").section(QLatin1Char('='), 0, 0).toInt(&ok);
            if (!ok)
                continue;
            std::optional<int> quartal;
            // An empty quarter fails to convert and leaves the row a whole year.
            const int q = wert(z, "quartal").toInt(&ok);
            if (ok)
                quartal = q;
            const Baupreisindexreihe r = feste_Reihe ? *feste_Reihe : Reihe_Aus_Name(wert(z, "gebaeudeart"));
            // a file may give the date a value applies from (yyyy-mm-dd)
            QDate datum = QDate::fromString(wert(z, "datum"), Qt::ISODate);
            if (!datum.isValid())
                datum = Indexdatum(jahr, quartal);
            // The first line of a date creates its row, and lines with other bases add to it. A
            // repeated base on the same date replaces the earlier value.
            bpid_Rohzeile &zeile = reihen[r][datum];
            zeile.jahr = jahr;
            zeile.quartal = quartal;
            zeile.datum = datum;
            zeile.werte.insert(basis, w);
        }
    };
    lesen(Wohngebaeude, Baupreisindexreihe::Wohngebaeude);
    lesen(Nichtwohngebaeude, std::nullopt);

    Baupreisindexreihen ergebnis;
    for (auto it = reihen.begin(); it != reihen.end(); ++it) {
        // Has to run before the columns are filtered below, since base 2021 is a source for the
        // derivation but has no column.
        bpid_Basis2010_Ableiten(it.value());
        std::vector<Baupreisindexzeile> &liste = ergebnis[it.key()];
        for (const bpid_Rohzeile &roh : std::as_const(it.value())) {
            Baupreisindexzeile z;
            // The map hands out the dates in ascending order, so counting up gives the oldest row
            // key 1. An earlier date added to the files moves the keys after it.
            z.id = static_cast<int>(liste.size()) + 1;
            z.jahr = roh.jahr;
            z.quartal = roh.quartal;
            z.datum = roh.datum;
            // a base without a column is left out
            for (auto w = roh.werte.cbegin(); w != roh.werte.cend(); ++w)
                if (const std::optional<QString> spalte = Basisjahr_Spalte(w.key()))
                    z.werte.insert(*spalte, w.value());
            liste.push_back(std::move(z));
        }
    }
    return ergebnis;
}

QString Zeilenname(int Jahr, std::optional<int> Quartal)
{
    return Quartal ? QStringLiteral("%1. Quartal %2").arg(*Quartal).arg(Jahr) : QString::number(Jahr);
}

std::pair<QString, QString> Baupreisindex_Dateitexte(const Baupreisindexreihen &Reihen, const QString &Quelle)
{
    // Fifteen significant digits bring 116.6 back as 116.6 without binary noise, and
    // QString::number writes a decimal point in any locale, as the reader expects.
    auto zahl = [](double w) { return QString::number(w, 'g', 15); };
    auto feld = [](const QString &t) {
        // Only a field with a separator, quote or line feed is put in quotes, its own quotes
        // doubled; others are written bare.
        if (!t.contains(QLatin1Char(';')) && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\n')))
            return t;
        return QLatin1Char('"') + QString(t).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
    };
    QString wohn = QStringLiteral("jahr;quartal;wert;basis;datum;quelle\n");
    QString nichtwohn = QStringLiteral("jahr;quartal;gebaeudeart;wert;basis;datum;quelle\n");
    for (Baupreisindexreihe r : kBaupreisindexreihen) {
        const bool wohngebaeude = r == Baupreisindexreihe::Wohngebaeude;
        for (const Baupreisindexzeile &z : Reihen.value(r)) {
            for (auto it = z.werte.cbegin(); it != z.werte.cend(); ++it) {
                QStringList f {QString::number(z.jahr), z.quartal ? QString::number(*z.quartal) : QString()};
                if (!wohngebaeude)
                    f << feld(Reihenname(r));
                // B2015 loses its letter and becomes 2015=100. The date is always written out, so
                // a row with a date of its own does not fall back to the derived one when read
                // again.
                f << zahl(it.value()) << it.key().mid(1) + QStringLiteral("=100") << z.datum.toString(Qt::ISODate)
                  << feld(Quelle);
                (wohngebaeude ? wohn : nichtwohn) += f.join(QLatin1Char(';')) + QLatin1Char('\n');
            }
        }
    }
    return {wohn, nichtwohn};
}

namespace {

QString bpid_Text(const char *name)
{
    // The path starting with a colon names a Qt resource built into the program, not a file on
    // disk.
    QFile f(QStringLiteral(":/schema/data/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("Referenzdaten nicht lesbar: ") + name);
    return QString::fromUtf8(f.readAll());
}

} // namespace

const std::vector<Baupreisindexzeile> &Baupreisindex_Lieferung(Baupreisindexreihe Reihe)
{
    // Parsed on the first call. If reading throws, the static stays uninitialised and the next
    // call tries again. The references handed out stay valid until the program ends.
    static const Baupreisindexreihen lieferung =
        Baupreisindex_Lesen(bpid_Text(kBaupreisindexDateien[0]), bpid_Text(kBaupreisindexDateien[1]));
    // Stands in for a series without any rows, so that a reference can be returned in that case
    // too.
    static const std::vector<Baupreisindexzeile> leer;
    const auto it = lieferung.constFind(Reihe);
    return it == lieferung.cend() ? leer : *it;
}

void Baupreisindex_Schreiben(fb::Database &db, fb::Transaction &t, Baupreisindexreihe Reihe)
{
    Baupreisindex_Schreiben(db, t, Reihe, Baupreisindex_Lieferung(Reihe));
}

void Baupreisindex_Schreiben(fb::Database &db, fb::Transaction &t, Baupreisindexreihe Reihe,
                             const std::vector<Baupreisindexzeile> &Zeilen)
{
    const QString tabelle = QLatin1String(Indextabelle(Reihe));
    int id = 0;
    for (const Baupreisindexzeile &z : Zeilen) {
        // The column list is built per row because rows carry different bases; a base the row
        // lacks is not named in the INSERT. The map's keys go into the SQL text and must therefore
        // be column names of the table.
        QStringList spalten {QStringLiteral("ID"), QStringLiteral("JAHR"), QStringLiteral("QUARTAL"),
                             QStringLiteral("DATUM")};
        spalten << z.werte.keys();
        QStringList marken;
        for (const QString &sp : spalten)
            marken << QLatin1Char(':') + sp;
        fb::Statement e(&db, &t);
        e.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(tabelle, spalten.join(QLatin1Char(',')), marken.join(QLatin1Char(','))));
        e.param(QStringLiteral("ID")).setValue(z.id);
        e.param(QStringLiteral("JAHR")).setValue(z.jahr);
        // A whole year is bound as an empty QVariant, not as quarter 0.
        e.param(QStringLiteral("QUARTAL")).setValue(z.quartal ? QVariant(*z.quartal) : QVariant());
        e.param(QStringLiteral("DATUM")).setValue(z.datum);
        for (auto it = z.werte.cbegin(); it != z.werte.cend(); ++it)
            e.param(it.key()).setValue(it.value());
        e.execute();
        e.close();
        // The last row's key counts as the highest, so the rows must come in ascending key order.
        id = z.id;
    }
    // new rows of the index updater continue after the shipped keys
    fb::Statement g(&db, &t);
    // A step of 0 reads the generator without moving it.
    g.setSql(QStringLiteral("SELECT GEN_ID(G_%1, 0) FROM RDB$DATABASE").arg(tabelle));
    g.execute();
    const qint64 stand = g.asInteger(0);
    g.close();
    // The generator is only moved forward: at 40 with a last key of 100 it steps by 60, at 120 it
    // stays. An empty list leaves it alone. Firebird generators are outside transaction control,
    // so a rollback does not take the step back.
    if (stand < id) {
        g.setSql(QStringLiteral("SELECT GEN_ID(G_%1, %2) FROM RDB$DATABASE").arg(tabelle).arg(id - stand));
        g.execute();
        g.close();
    }
}

std::vector<Baupreisindexzeile> Baupreisindex_Tabelle(fb::Database &db, fb::Transaction &t, Baupreisindexreihe Reihe)
{
    QStringList spalten {QStringLiteral("ID"), QStringLiteral("JAHR"), QStringLiteral("QUARTAL"),
                         QStringLiteral("DATUM")};
    // The dereference holds because each year comes from the very list that Basisjahr_Spalte
    // searches.
    for (int j : kIndexspalten)
        spalten << *Basisjahr_Spalte(j);
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID")
                 .arg(spalten.join(QLatin1Char(',')), QLatin1String(Indextabelle(Reihe))));
    s.execute();
    std::vector<Baupreisindexzeile> zeilen;
    for (; !s.eof(); s.next()) {
        Baupreisindexzeile z;
        z.id = static_cast<int>(s.asInteger(0));
        z.jahr = s.isNull(1) ? 0 : static_cast<int>(s.asInteger(1));
        if (!s.isNull(2))
            z.quartal = static_cast<int>(s.asInteger(2));
        if (!s.isNull(3))
            z.datum = s.value(3).toDate();
        // The value columns follow the four fixed ones, so index i fits both the result and the
        // name list. NULL is left out and not read as 0, because the update recognises a lacking
        // value by its absence.
        for (int i = 4; i < s.columnCount(); ++i)
            if (!s.isNull(i))
                z.werte.insert(spalten[i], s.asDouble(i));
        zeilen.push_back(std::move(z));
    }
    s.close();
    return zeilen;
}

QStringList Abweichende_Indexspalten(const QMap<QString, double> &a, const QMap<QString, double> &b)
{
    QStringList spalten = a.keys() + b.keys();
    spalten.sort();
    spalten.removeDuplicates();
    QStringList abweichend;
    for (const QString &spalte : std::as_const(spalten)) {
        // A difference below half a unit of the second decimal counts as equal, so a value that
        // went through the table still matches its source. 116,55 against 116,60 is reported.
        const bool inA = a.contains(spalte), inB = b.contains(spalte);
        // the tables keep two decimals
        if (inA != inB || (inA && std::fabs(a.value(spalte) - b.value(spalte)) >= 0.005))
            abweichend << spalte;
    }
    return abweichend;
}

namespace {

// The key under which GELIEFERTE_ZEILEN records a delivered index row: its
// date (yyyymmdd), which stays while the delivery's running keys move with
// every new quarter.
qint64 bpid_Schluessel(const QDate &Datum)
{
    // 15 May 2023 becomes 20230515.
    return Datum.year() * 10000LL + Datum.month() * 100 + Datum.day();
}

// A row that holds only the delivered values of its date (some may be
// missing): as delivered, the office has not changed it.
bool bpid_Wie_Geliefert(const Baupreisindexzeile &Zeile, const Baupreisindexzeile &Geliefert)
{
    // A different year or quarter on the same date marks the row as the office's own.
    if (Zeile.jahr != Geliefert.jahr || Zeile.quartal != Geliefert.quartal)
        return false;
    // Holds the delivered values for just the columns the row fills, so a lacking value is no
    // difference. A filled column the delivery does not know is missing here and therefore shows
    // up as a change. A row without any values passes as delivered.
    QMap<QString, double> geliefert;
    for (auto it = Zeile.werte.cbegin(); it != Zeile.werte.cend(); ++it)
        if (Geliefert.werte.contains(it.key()))
            geliefert.insert(it.key(), Geliefert.werte.value(it.key()));
    return Abweichende_Indexspalten(Zeile.werte, geliefert).isEmpty();
}

// Writes the delivered values a row as delivered lacks.
void bpid_Ergaenzen(fb::Database &db, fb::Transaction &t, const QString &Tabelle, int Id,
                    const QMap<QString, double> &Werte)
{
    // Werte must not be empty, or the SET clause would have no assignment; the caller checks that
    // first.
    QStringList zuweisungen;
    for (auto it = Werte.cbegin(); it != Werte.cend(); ++it)
        zuweisungen << it.key() + QStringLiteral(" = :") + it.key();
    fb::Statement e(&db, &t);
    e.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE ID = :ID").arg(Tabelle, zuweisungen.join(QStringLiteral(", "))));
    for (auto it = Werte.cbegin(); it != Werte.cend(); ++it)
        e.param(it.key()).setValue(it.value());
    e.param(QStringLiteral("ID")).setValue(Id);
    e.execute();
    e.close();
}

QString bpid_Zeilen(int n)
{
    return n == 1 ? QStringLiteral("1 Zeile") : QStringLiteral("%1 Zeilen").arg(n);
}

} // namespace

QStringList Baupreisindex_Einspielen(fb::Database &db)
{
    QStringList getan;
    fb::Transaction t(&db);
    // One transaction spans the three series, so rows and delivery records are committed together.
    t.start();
    for (Baupreisindexreihe r : kBaupreisindexreihen) {
        const std::vector<Baupreisindexzeile> &lieferung = Baupreisindex_Lieferung(r);
        if (lieferung.empty())
            continue;
        const QString tabelle = QLatin1String(Indextabelle(r));
        // The record as it stood before this run. It is not extended below, so the decisions for
        // this series rest on the earlier deliveries alone.
        QSet<qint64> geliefert;
        {
            fb::Statement s(&db, &t);
            s.setSql(QStringLiteral("SELECT SCHLUESSEL FROM GELIEFERTE_ZEILEN WHERE TABELLE = :TABELLE"));
            s.param(QStringLiteral("TABELLE")).setValue(tabelle);
            for (s.execute(); !s.eof(); s.next())
                geliefert.insert(s.asInteger(0));
            s.close();
        }
        // Read before anything is written for this series; the pointers collected below refer to
        // this list, which stays unchanged.
        const std::vector<Baupreisindexzeile> bestand = Baupreisindex_Tabelle(db, t, r);
        fb::Statement merken(&db, &t);
        merken.setSql(
            QStringLiteral("INSERT INTO GELIEFERTE_ZEILEN (TABELLE, SCHLUESSEL) VALUES (:TABELLE, :SCHLUESSEL)"));
        // Skips dates already recorded, so repeated runs add no second entry.
        auto merke = [&](const QDate &datum) {
            if (geliefert.contains(bpid_Schluessel(datum)))
                return;
            merken.param(QStringLiteral("TABELLE")).setValue(tabelle);
            merken.param(QStringLiteral("SCHLUESSEL")).setValue(bpid_Schluessel(datum));
            merken.execute();
        };
        // Both conditions are needed: an empty table with recorded deliveries was cleared by the
        // office and must not be filled again with the old dates.
        if (bestand.empty() && geliefert.isEmpty()) {
            Baupreisindex_Schreiben(db, t, r);
            for (const Baupreisindexzeile &z : lieferung)
                merke(z.datum);
            getan << QStringLiteral("Daten: Baupreisindex %1").arg(Reihenname(r));
            continue;
        }
        // a table filled before deliveries were recorded: a delivered date
        // it lacks was deleted by the office
        const bool erstmals = geliefert.isEmpty();
        QMap<QDate, const Baupreisindexzeile *> nachDatum;
        int hoechste = 0;
        for (const Baupreisindexzeile &z : bestand) {
            // Rows without a valid date count here as well, so that a new key cannot collide with
            // theirs.
            hoechste = std::max(hoechste, z.id);
            // If several rows share a date, the one with the lowest key is compared and the others
            // are left alone.
            if (z.datum.isValid() && !nachDatum.contains(z.datum))
                nachDatum.insert(z.datum, &z);
        }
        int ergaenzt = 0;
        std::vector<Baupreisindexzeile> neu;
        for (const Baupreisindexzeile &d : lieferung) {
            if (const Baupreisindexzeile *z = nachDatum.value(d.datum)) {
                // an office's own or changed row stays as it is
                if (bpid_Wie_Geliefert(*z, d)) {
                    // Only absent columns are collected, so a stored value is never overwritten.
                    QMap<QString, double> fehlend;
                    for (auto it = d.werte.cbegin(); it != d.werte.cend(); ++it)
                        if (!z->werte.contains(it.key()))
                            fehlend.insert(it.key(), it.value());
                    if (!fehlend.isEmpty()) {
                        bpid_Ergaenzen(db, t, tabelle, z->id, fehlend);
                        ++ergaenzt;
                    }
                }
            } else if (!erstmals && !geliefert.contains(bpid_Schluessel(d.datum))) {
                Baupreisindexzeile n = d;
                // The delivery's own key may already belong to another row, so the copy continues
                // after the highest key in the table: with 100 as the highest, the first new row
                // gets 101.
                n.id = ++hoechste;
                neu.push_back(std::move(n));
            }
            // Recorded whatever happened to the row, so that a date the office deletes later is
            // not brought back.
            merke(d.datum);
        }
        if (!neu.empty())
            Baupreisindex_Schreiben(db, t, r, neu);
        // A series with nothing to do adds no line, so an empty list means that no index row was
        // changed, though delivery dates may have been recorded.
        if (ergaenzt > 0 || !neu.empty())
            getan << QStringLiteral("Daten: Baupreisindex %1: %2 ergänzt, %3 neu")
                         .arg(Reihenname(r), bpid_Zeilen(ergaenzt), bpid_Zeilen(static_cast<int>(neu.size())));
    }
    t.commit();
    return getan;
}

} // namespace qz::schema
