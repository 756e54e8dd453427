#include "schema/baupreisindex_daten.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/referenzdaten.h"

#include <QFile>
#include <QMap>

#include <stdexcept>

namespace qz::schema {

namespace {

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
    const QString t = Tabelle.trimmed().toUpper();
    for (const bpid_Reihe &e : kBpidReihen)
        if (t == QLatin1String(e.tabelle))
            return e.reihe;
    return std::nullopt;
}

std::optional<QString> Basisjahr_Spalte(int Basisjahr)
{
    for (int j : kIndexspalten)
        if (j == Basisjahr)
            return QStringLiteral("B%1").arg(j);
    return std::nullopt;
}

QDate Indexdatum(int Jahr, std::optional<int> Quartal)
{
    if (Quartal && *Quartal >= 1 && *Quartal <= 4)
        return QDate(Jahr, 3 * *Quartal - 1, 15);
    return QDate(Jahr, 7, 1);
}

Baupreisindexreihen Baupreisindex_Lesen(const QString &Wohngebaeude, const QString &Nichtwohngebaeude)
{
    // the rows of each series by date; a file row gives one base's value
    QMap<Baupreisindexreihe, QMap<QDate, Baupreisindexzeile>> reihen;
    auto lesen = [&](const QString &text, std::optional<Baupreisindexreihe> feste_Reihe) {
        const std::vector<QStringList> zeilen = Lies_Csv(text);
        if (zeilen.empty())
            return;
        const QStringList &kopf = zeilen.front();
        auto wert = [&](const QStringList &z, const char *spalte) {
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
            // "2015=100": the column of that base; a base without a column is left out
            const std::optional<QString> spalte =
                Basisjahr_Spalte(wert(z, "basis").section(QLatin1Char('='), 0, 0).toInt());
            if (!spalte)
                continue;
            std::optional<int> quartal;
            const int q = wert(z, "quartal").toInt(&ok);
            if (ok)
                quartal = q;
            const Baupreisindexreihe r = feste_Reihe ? *feste_Reihe : Reihe_Aus_Name(wert(z, "gebaeudeart"));
            // a file may give the date a value applies from (yyyy-mm-dd)
            QDate datum = QDate::fromString(wert(z, "datum"), Qt::ISODate);
            if (!datum.isValid())
                datum = Indexdatum(jahr, quartal);
            Baupreisindexzeile &zeile = reihen[r][datum];
            zeile.jahr = jahr;
            zeile.quartal = quartal;
            zeile.datum = datum;
            zeile.werte.insert(*spalte, w);
        }
    };
    lesen(Wohngebaeude, Baupreisindexreihe::Wohngebaeude);
    lesen(Nichtwohngebaeude, std::nullopt);

    Baupreisindexreihen ergebnis;
    for (auto it = reihen.cbegin(); it != reihen.cend(); ++it) {
        std::vector<Baupreisindexzeile> &liste = ergebnis[it.key()];
        for (Baupreisindexzeile z : it.value()) {
            z.id = static_cast<int>(liste.size()) + 1;
            liste.push_back(std::move(z));
        }
    }
    return ergebnis;
}

std::pair<QString, QString> Baupreisindex_Dateitexte(const Baupreisindexreihen &Reihen, const QString &Quelle)
{
    auto zahl = [](double w) { return QString::number(w, 'g', 15); };
    auto feld = [](const QString &t) {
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
    QFile f(QStringLiteral(":/schema/data/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("Referenzdaten nicht lesbar: ") + name);
    return QString::fromUtf8(f.readAll());
}

} // namespace

const std::vector<Baupreisindexzeile> &Baupreisindex_Lieferung(Baupreisindexreihe Reihe)
{
    static const Baupreisindexreihen lieferung =
        Baupreisindex_Lesen(bpid_Text(kBaupreisindexDateien[0]), bpid_Text(kBaupreisindexDateien[1]));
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
        e.param(QStringLiteral("QUARTAL")).setValue(z.quartal ? QVariant(*z.quartal) : QVariant());
        e.param(QStringLiteral("DATUM")).setValue(z.datum);
        for (auto it = z.werte.cbegin(); it != z.werte.cend(); ++it)
            e.param(it.key()).setValue(it.value());
        e.execute();
        e.close();
        id = z.id;
    }
    // new rows of the index updater continue after the shipped keys
    fb::Statement g(&db, &t);
    g.setSql(QStringLiteral("SELECT GEN_ID(G_%1, 0) FROM RDB$DATABASE").arg(tabelle));
    g.execute();
    const qint64 stand = g.asInteger(0);
    g.close();
    if (stand < id) {
        g.setSql(QStringLiteral("SELECT GEN_ID(G_%1, %2) FROM RDB$DATABASE").arg(tabelle).arg(id - stand));
        g.execute();
        g.close();
    }
}

QStringList Baupreisindex_Einspielen(fb::Database &db)
{
    QStringList getan;
    fb::Transaction t(&db);
    t.start();
    for (Baupreisindexreihe r : kBaupreisindexreihen) {
        const QString tabelle = QLatin1String(Indextabelle(r));
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT FIRST 1 1 FROM ") + tabelle);
        s.execute();
        const bool leer = s.eof();
        s.close();
        if (!leer || Baupreisindex_Lieferung(r).empty())
            continue; // an office's own series stays as it is
        Baupreisindex_Schreiben(db, t, r);
        getan << QStringLiteral("Daten: Baupreisindex %1").arg(Reihenname(r));
    }
    t.commit();
    return getan;
}

} // namespace qz::schema
