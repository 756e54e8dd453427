#include "bench/vertragsbestand.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "schema/indexstatistik.h"
#include "schema/schemaupdater.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <stdexcept>
#include <vector>

namespace qz::bench {

namespace {

constexpr int kJeTransaktion = 2000;
constexpr int kMemosJeVertrag = 5; // contract: remark, history, capture, GIS; land row: remark

// The next `anzahl` keys of a generator: drawn at once, the first returned.
qint64 Schluessel(fb::Database &db, fb::Transaction &t, const char *generator, int anzahl)
{
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(QLatin1String(generator)).arg(anzahl));
    s.execute();
    const qint64 letzter = s.asInteger(0);
    s.close();
    return letzter - anzahl + 1;
}

// The keys of one contract's rows.
struct Schluesselsatz {
    qint64 vertrag, grundbuch, flurstueck, nutzung, memo; // memo: the first of kMemosJeVertrag
    int nummer; // running number of the contract in the fill
};

// One insert statement and how a contract fills its parameters, in the
// order the foreign keys need.
struct Einfuegung {
    const char *sql;
    void (*fuellen)(fb::Params &, const Schluesselsatz &);
};

const Einfuegung kEinfuegungen[] = {
    {"INSERT INTO MEMOFELDER (ID) VALUES (:ID)", nullptr}, // once per memo, see below
    {"INSERT INTO VERTRAGSDATEN (ID, REG_NR_STR, REG_NR, REG_JAHR, GUTACHTERAUSSCHUSSKENNUNG, ART, VIEW_TEILMARKT, "
     "VIEW_OBJEKTART, NOTAR_AMTSGERICHT, URKUNDENNR, VERTRAGSDATUM, EINGANGSDATUM, KAUFPREIS, POSTLEITZAHL, "
     "GR_POSTLEITZAHL, GR_ORTSNAME, GR_STRASSE, GR_HAUSNUMMER, GR_GESAMTFLAECHE, USER_ERSTELLT, DATUM_ERSTELLT, "
     "ID_MEMO, ID_MEMO_HISTORIE, ID_MEMO_ERFASSUNG, ID_MEMO_GIS) VALUES (:ID, :REG_NR_STR, :REG_NR, :REG_JAHR, "
     ":GAA, 1, 1, 2, :NOTAR, :URKUNDENNR, :VERTRAGSDATUM, :VERTRAGSDATUM, :KAUFPREIS, :PLZ, :PLZ, :ORT, :STRASSE, "
     ":HAUSNUMMER, :FLAECHE, 'Bestand', :VERTRAGSDATUM, :M1, :M2, :M3, :M4)",
     [](fb::Params &p, const Schluesselsatz &k) {
         const int n = k.nummer;
         const int jahr = 2000 + n % 25;
         p.byName(QStringLiteral("ID")).setValue(k.vertrag);
         p.byName(QStringLiteral("REG_NR_STR")).setValue(QString::number(n / 25 + 1));
         p.byName(QStringLiteral("REG_NR")).setValue(n / 25 + 1);
         p.byName(QStringLiteral("REG_JAHR")).setValue(jahr);
         p.byName(QStringLiteral("GAA")).setValue(1);
         p.byName(QStringLiteral("NOTAR")).setValue(QStringLiteral("Notariat %1 am Amtsgericht").arg(n % 97));
         p.byName(QStringLiteral("URKUNDENNR")).setValue(QStringLiteral("UR %1/%2").arg(n % 1000).arg(jahr));
         p.byName(QStringLiteral("VERTRAGSDATUM")).setValue(QDate(jahr, 1, 1).addDays(n % 365));
         p.byName(QStringLiteral("KAUFPREIS")).setValue(50000.0 + (n % 4000) * 125.0);
         p.byName(QStringLiteral("PLZ")).setValue(QStringLiteral("%1").arg(10000 + n % 89999, 5, 10, QLatin1Char('0')));
         p.byName(QStringLiteral("ORT")).setValue(QStringLiteral("Gemeinde %1").arg(n % 211));
         p.byName(QStringLiteral("STRASSE")).setValue(QStringLiteral("Lindenstraße %1").arg(n % 53));
         p.byName(QStringLiteral("HAUSNUMMER")).setValue(QString::number(n % 120 + 1));
         p.byName(QStringLiteral("FLAECHE")).setValue(300.0 + n % 1700);
         for (int m = 0; m < 4; ++m)
             p.byName(QStringLiteral("M%1").arg(m + 1)).setValue(k.memo + m);
     }},
    {"INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, ID_BEMERKUNGEN) VALUES (:V, :M)",
     [](fb::Params &p, const Schluesselsatz &k) {
         p.byName(QStringLiteral("V")).setValue(k.vertrag);
         p.byName(QStringLiteral("M")).setValue(k.memo + 4);
     }},
    {"INSERT INTO FREIE_DEFINITION (ID_VERTRAGSDATEN, ART) VALUES (:V, 1)",
     [](fb::Params &p, const Schluesselsatz &k) { p.byName(QStringLiteral("V")).setValue(k.vertrag); }},
    {"INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN, GRUNDBUCHBEZIRK, GRUNDBUCHBLATT) VALUES (:ID, :V, :BEZIRK, :BLATT)",
     [](fb::Params &p, const Schluesselsatz &k) {
         p.byName(QStringLiteral("ID")).setValue(k.grundbuch);
         p.byName(QStringLiteral("V")).setValue(k.vertrag);
         p.byName(QStringLiteral("BEZIRK")).setValue(QStringLiteral("Bezirk %1").arg(k.nummer % 61));
         p.byName(QStringLiteral("BLATT")).setValue(QString::number(k.nummer % 9000 + 1));
     }},
    {"INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNG, FLUR, FLURSTUCK_1, FLURSTUCK_2, FLAECHE, HAUPTFLURSTUECK) "
     "VALUES (:ID, :G, :GEMARKUNG, :FLUR, :Z, :N, :FLAECHE, 1)",
     [](fb::Params &p, const Schluesselsatz &k) {
         p.byName(QStringLiteral("ID")).setValue(k.flurstueck);
         p.byName(QStringLiteral("G")).setValue(k.grundbuch);
         p.byName(QStringLiteral("GEMARKUNG")).setValue(QStringLiteral("Gemarkung %1").arg(k.nummer % 137));
         p.byName(QStringLiteral("FLUR")).setValue(QString::number(k.nummer % 40 + 1));
         p.byName(QStringLiteral("Z")).setValue(QString::number(k.nummer % 700 + 1));
         p.byName(QStringLiteral("N")).setValue(QString::number(k.nummer % 9));
         p.byName(QStringLiteral("FLAECHE")).setValue(300.0 + k.nummer % 1700);
     }},
    {"INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, NUTZUNGSART, FLAECHE) VALUES (:ID, :F, 'Wohnbaufläche', :FLAECHE)",
     [](fb::Params &p, const Schluesselsatz &k) {
         p.byName(QStringLiteral("ID")).setValue(k.nutzung);
         p.byName(QStringLiteral("F")).setValue(k.flurstueck);
         p.byName(QStringLiteral("FLAECHE")).setValue(300.0 + k.nummer % 1700);
     }},
    {"INSERT INTO VERTRAG_USER (ID_VERTRAGSDATEN) VALUES (:V)",
     [](fb::Params &p, const Schluesselsatz &k) { p.byName(QStringLiteral("V")).setValue(k.vertrag); }},
};

int Vorhandene_Vertraege(fb::Database &db)
{
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN"));
    s.execute();
    const int n = static_cast<int>(s.asInteger(0));
    s.close();
    t.commit();
    return n;
}

} // namespace

void Vertraege_Anlegen(fb::Database &db, int anzahl, const std::function<void(int)> &fortschritt)
{
    const int start = Vorhandene_Vertraege(db);
    for (int geschrieben = 0; geschrieben < anzahl;) {
        const int block = std::min(kJeTransaktion, anzahl - geschrieben);
        fb::Transaction t(&db, fb::TransactionOptions::editing());
        t.start();
        Schluesselsatz k {Schluessel(db, t, "G_VERTRAGSDATEN", block),
                          Schluessel(db, t, "G_GRUNDBUCH", block),
                          Schluessel(db, t, "G_FLURSTUECKE", block),
                          Schluessel(db, t, "G_NUTZUNGEN", block),
                          Schluessel(db, t, "G_MEMOFELDER", block * kMemosJeVertrag),
                          start + geschrieben};
        std::vector<std::unique_ptr<fb::Statement>> statements;
        for (const Einfuegung &e : kEinfuegungen) {
            statements.push_back(std::make_unique<fb::Statement>(&db, &t));
            statements.back()->setSql(QString::fromUtf8(e.sql));
            statements.back()->prepare();
        }
        for (int i = 0; i < block; ++i) {
            fb::Statement &memo = *statements.front();
            for (int m = 0; m < kMemosJeVertrag; ++m) {
                memo.param(QStringLiteral("ID")).setValue(k.memo + m);
                memo.execute();
            }
            for (size_t e = 1; e < std::size(kEinfuegungen); ++e) {
                kEinfuegungen[e].fuellen(statements[e]->params(), k);
                statements[e]->execute();
            }
            ++k.vertrag;
            ++k.grundbuch;
            ++k.flurstueck;
            ++k.nutzung;
            k.memo += kMemosJeVertrag;
            ++k.nummer;
        }
        statements.clear();
        t.commit();
        geschrieben += block;
        if (fortschritt)
            fortschritt(geschrieben);
    }
}

QString Bestand(const QString &ordner, int anzahl, const std::function<void(int)> &fortschritt)
{
    QDir().mkpath(ordner);
    const QString datei = QDir(ordner).absoluteFilePath(QStringLiteral("vertraege_%1.fdb").arg(anzahl));
    if (QFileInfo::exists(datei)) {
        // a database kept from an older build gets what the schema has
        // added since (indexes made on its rows have their statistics)
        fb::Database db;
        db.setDatabaseName(datei);
        db.open();
        schema::SchemaUpdater(db, schema::DatabaseKind::Main).apply();
        return datei;
    }
    // made under another name and renamed when complete, so a run broken
    // off leaves no half-filled database behind
    const QString werdend = datei + QStringLiteral(".neu");
    QFile::remove(werdend);
    schema::SchemaUpdater::createDatabase(werdend, schema::DatabaseKind::Main);
    {
        fb::Database db;
        db.setDatabaseName(werdend);
        db.setForcedWrites(false);
        db.open();
        Vertraege_Anlegen(db, anzahl, fortschritt);
        // the indexes were made on empty tables
        schema::Indexstatistik_Neu_Berechnen(db);
        db.close();
        db.setForcedWrites(true);
        db.open();
        db.close();
    }
    if (!QFile::rename(werdend, datei))
        throw std::runtime_error("cannot rename the filled database");
    return datei;
}

void Altversionen_Entfernen(fb::Database &db)
{
    // a fresh transaction reads every row of the contracts' tables; the
    // engine removes the versions no transaction can see any more as it
    // passes them
    for (const Einfuegung &e : kEinfuegungen) {
        const QString tabelle = QString::fromLatin1(e.sql).section(QLatin1Char(' '), 2, 2);
        fb::Transaction t(&db, fb::TransactionOptions::reports());
        fb::Statement s(&db, &t);
        s.setSql(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelle));
        s.execute();
        s.close();
        t.commit();
    }
}

qint64 Seitenschreibvorgaenge(fb::Database &db)
{
    fb::Transaction t(&db, fb::TransactionOptions::reports());
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("SELECT I.MON$PAGE_WRITES FROM MON$IO_STATS I JOIN MON$ATTACHMENTS A "
                            "ON A.MON$STAT_ID = I.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    s.execute();
    const qint64 n = s.eof() ? 0 : s.asInteger(0);
    s.close();
    t.commit();
    return n;
}

QString Bestandsordner()
{
    const QString ordner = qEnvironmentVariable("QZ_BENCH_ORDNER");
    return ordner.isEmpty() ? QDir::current().absoluteFilePath(QStringLiteral("bench-daten")) : ordner;
}

} // namespace qz::bench
