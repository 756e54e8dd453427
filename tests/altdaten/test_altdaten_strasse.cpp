// The road of an older database into the program, as a clerk takes it: an
// older file (an SQLite file read through its ODBC driver, standing in for
// the Access file) made of the contracts of an example database, with the
// irregular but real values older files hold: rents on a building without
// rental units, a building without price index and build year, a building
// value captured without NHK record and age depreciation, dates in the
// driver's two-digit form and one that cannot be read, and no table of the
// NHK 2000 modifications. It is imported, every contract is saved
// unchanged through the entry window and recalculated without options:
// no value the program did not compute changes, and each value left as
// captured has a protocol line that says so.

#include "altdaten/tdm_old_db_import.h"
#include "platform/odbc/odbcverbindung.h"
#include "recalc/tdm_vertrag_komplettberechnung.h"
#include "tests/support/alle_speichern.h"
#include "tests/support/neuberechnung_aller.h"
#include "tests/support/tabellenstand.h"
#include "tests/support/vertragsdatenbank.h"
#include "tests/support/vertragsmodule.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>

using namespace qz;

namespace {

constexpr int kVertraege = 40;

// The tables the import reads, each with every column of the main
// database's table (the memo's text named F_TEXT as in the older files).
// The older file has no table of the NHK 2000 modifications.
const char *const kQuelltabellen[] = {
    "VERTRAGSDATEN",    "MEMOFELDER",       "KAEUFER_VERKAUEFER", "KAEUFER_KONTAKT",
    "ZUS_OBJEKTE",      "GRUNDBUCH",        "FLURSTUECKE",        "NUTZUNGEN",
    "FREIE_DEFINITION", "BESONDERHEITEN",   "ABW_TEILBEREICHE",   "VERHAELTNISSE",
    "UNBEBAURLAND",     "LAGE_FL_SONSTIGE", "GRDST_ABSCHLAG",     "TEILEIGENTUM",
    "STELLPLAETZE",     "SONDERNUTZUNG",    "BAUTEILEINRICHTUNG", "ERBBAU",
    "HEIMFALL",         "GEBAEUDE",         "MIETEINHEITEN",      "BWK",
    "RND_BESTIMMUNG",   "NHK_ZUABSCHLAG",   "AUSSENANLAGEN",      "SACHWERT",
    "NHK_2000",         "NHK2000_SONSTIGE", "NHK2000_MOD_GRUNDW", "NHK_2000_AUSST_STD",
};

// The column type of the older file.
QString quelltyp(const fb::Column &c)
{
    switch (c.type) {
    case fb::SqlType::Char:
    case fb::SqlType::VarChar: return QStringLiteral("VARCHAR(%1)").arg(c.size);
    case fb::SqlType::SmallInt:
    case fb::SqlType::Integer:
    case fb::SqlType::BigInt: return c.scale < 0 ? QStringLiteral("DOUBLE") : QStringLiteral("INTEGER");
    case fb::SqlType::Float:
    case fb::SqlType::Double: return QStringLiteral("DOUBLE");
    case fb::SqlType::Timestamp:
    case fb::SqlType::Date: return QStringLiteral("DATE");
    default: return QStringLiteral("TEXT");
    }
}

// A value as the older file holds it: dates as the Access driver delivers
// them, with two-digit years.
QVariant quellwert(const fb::Column &c, const QVariant &v)
{
    if (v.isNull())
        return {};
    if (c.type == fb::SqlType::Timestamp || c.type == fb::SqlType::Date)
        return QLocale::c().toString(v.toDateTime(), QStringLiteral("MM/dd/yy HH:mm:ss"));
    if (c.isExactNumeric())
        return v.toDouble();
    return v;
}

class AltdatenStrasse : public test::VertragsDatenbankTest
{
protected:
    AltdatenStrasse()
    {
        // a main database as the set-up makes it: the starter lists, no contract
        QFile::remove(path());
        EXPECT_TRUE(QFile::copy(test::Beispieldatenbank(0), path()));
        programm = std::make_unique<test::Vertragsmodule>();
        dm = programm->dm;
        // a clerk who may edit and recalculate every contract
        dm->Recht_Zugang_Unbebaut = dm->Recht_Zugang_Bebaut = dm->Recht_Zugang_Erbbau = dm->Recht_Zugang_WTE = true;
        dm->Recht_Neuberechnen_Gesperrte = true;
        TDM_Vertrag_Komplettberechnung::Optionsdialog_Anzeigen() = [](QObject *, recalc::Neuberechnungsoptionen &o) {
            o = {};
            return true;
        };
        import = std::make_unique<TDM_Old_DB_Import>(dm->Dienste().Datenbank, dm->Dienste().Anmeldung,
                                                     dm->Dienste().Vertrag);
        import->Treiber = QStringLiteral("SQLite3");
        import->Dateiattribut = QStringLiteral("Database");
    }
    ~AltdatenStrasse() override
    {
        import.reset();
        TDM_Vertrag_Komplettberechnung::Optionsdialog_Anzeigen() = nullptr;
    }

    // The older file: every contract of the example with its rows.
    void quelleAnlegen()
    {
        datei = ordner.filePath(QStringLiteral("alt.db"));
        quelle.Verbinden(QStringLiteral("DRIVER=SQLite3;Database=") + odbc::Verbindungswert(datei));
        quelle.Zahlen_Binden = true;
        fb::Database beispiel;
        beispiel.setDatabaseName(test::Beispieldatenbank(kVertraege));
        beispiel.open();
        fb::Transaction t(&beispiel);
        quelle.Beginnen();
        for (const char *name : kQuelltabellen) {
            const QString tabelle = QString::fromLatin1(name);
            fb::Statement s(&beispiel, &t);
            s.setSql(QStringLiteral("SELECT * FROM ") + tabelle);
            s.execute();
            QStringList spalten, platz;
            for (int i = 0; i < s.columnCount(); ++i) {
                const QString spalte =
                    tabelle == QLatin1String("MEMOFELDER") && s.column(i).name == QLatin1String("TEXT")
                        ? QStringLiteral("F_TEXT")
                        : s.column(i).name;
                spalten << spalte + QLatin1Char(' ') + quelltyp(s.column(i));
                platz << QStringLiteral("?");
            }
            quelle.Abfrage(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabelle, spalten.join(QStringLiteral(", "))));
            const QString einfuegen =
                QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tabelle, platz.join(QStringLiteral(", ")));
            for (; !s.eof(); s.next()) {
                QVariantList werte;
                for (int i = 0; i < s.columnCount(); ++i)
                    werte << quellwert(s.column(i), s.isNull(i) ? QVariant() : s.value(i));
                quelle.Abfrage(einfuegen, werte);
            }
        }
        quelle.Commit();
    }

    // The first key the older file's query gives (0: none).
    int erste(const QString &sql)
    {
        const QList<QVariantList> z = quelle.Abfrage(sql);
        return z.isEmpty() || z.first().isEmpty() ? 0 : z.first().first().toInt();
    }
    void aendern(const QString &sql, const QVariantList &werte = {}) { quelle.Abfrage(sql, werte); }

    // The contract of the main database that came from the source contract.
    int neueId(int quellId)
    {
        const QList<QVariantList> z =
            quelle.Abfrage(QStringLiteral("SELECT REG_NR_STR, REG_JAHR FROM VERTRAGSDATEN WHERE ID = ?"), {quellId});
        return scalar(QStringLiteral("SELECT ID FROM VERTRAGSDATEN WHERE REG_NR_STR = '%1' AND REG_JAHR = %2")
                          .arg(z.value(0).value(0).toString(), z.value(0).value(1).toString()))
            .toInt();
    }

    std::unique_ptr<test::Vertragsmodule> programm;
    TDM_Datenbanken *dm = nullptr;
    std::unique_ptr<TDM_Old_DB_Import> import;
    QTemporaryDir ordner;
    QString datei;
    odbc::Verbindung quelle;
};

} // namespace

TEST_F(AltdatenStrasse, ImportSaveAndRecalculationKeepWhatTheProgramDidNotCompute)
{
    quelleAnlegen();
    // rents on the buildings and areas on the summary, no rental units
    const int mieten =
        erste(QStringLiteral("SELECT V.ID FROM VERTRAGSDATEN V JOIN SACHWERT S ON S.ID_VERTRAGSDATEN = V.ID WHERE "
                             "V.ART = 2 AND S.FLAECHE_MIETEINHEITEN > 0 AND EXISTS (SELECT 1 FROM GEBAEUDE G JOIN "
                             "MIETEINHEITEN M ON M.ID_GEBAEUDE = G.ID WHERE G.ID_VERTRAGSDATEN = V.ID) ORDER BY V.ID"));
    ASSERT_GT(mieten, 0);
    aendern(QStringLiteral("DELETE FROM MIETEINHEITEN WHERE ID_GEBAEUDE IN (SELECT ID FROM GEBAEUDE WHERE "
                           "ID_VERTRAGSDATEN = ?)"),
            {mieten});
    aendern(QStringLiteral("UPDATE GEBAEUDE SET FLAECHE_MIETEINHEITEN = NULL, FLAECHE_MEH_P = NULL, FLAECHE_MEH_G = "
                           "NULL WHERE ID_VERTRAGSDATEN = ?"),
            {mieten});
    // a garage whose value was captured without NHK record and without age depreciation
    const QString gebaeude = QStringLiteral(
        "SELECT G.ID FROM GEBAEUDE G JOIN VERTRAGSDATEN V ON V.ID = G.ID_VERTRAGSDATEN WHERE V.ART = 2 AND "
        "G.GEBAEUDEWERT > 0 AND G.AWM_WERT > 0 AND V.ID NOT IN (%1) ORDER BY G.ID");
    const int garage = erste(gebaeude.arg(mieten));
    ASSERT_GT(garage, 0);
    const int garagenvertrag = erste(QStringLiteral("SELECT ID_VERTRAGSDATEN FROM GEBAEUDE WHERE ID = %1").arg(garage));
    aendern(QStringLiteral("UPDATE GEBAEUDE SET BEZEICHNUNG = 'Garage', AWM_PROZ = NULL, AWM_WERT = NULL WHERE ID = ?"),
            {garage});
    aendern(QStringLiteral("DELETE FROM NHK_2000 WHERE ID_GEBAEUDE = ?"), {garage});
    // a house without price index and build year
    const int haus = erste(gebaeude.arg(QStringLiteral("%1, %2").arg(mieten).arg(garagenvertrag)));
    ASSERT_GT(haus, 0);
    const int hausvertrag = erste(QStringLiteral("SELECT ID_VERTRAGSDATEN FROM GEBAEUDE WHERE ID = %1").arg(haus));
    aendern(QStringLiteral("UPDATE GEBAEUDE SET BEZEICHNUNG = 'Wohnhaus', NHK_BAUPREISINDEX = NULL, BAUJAHR = NULL "
                           "WHERE ID = ?"),
            {haus});
    // a date in another form of the drivers, and one that cannot be read
    const int datum = erste(QStringLiteral("SELECT ID FROM VERTRAGSDATEN WHERE ART = 1 ORDER BY ID"));
    aendern(QStringLiteral("UPDATE VERTRAGSDATEN SET VERTRAGSDATUM = '24-JAN-2014' WHERE ID = ?"), {datum});
    const int unlesbar =
        erste(QStringLiteral("SELECT ID FROM VERTRAGSDATEN WHERE ART = 1 AND ID > %1 ORDER BY ID").arg(datum));
    aendern(QStringLiteral("UPDATE VERTRAGSDATEN SET EINGANGSDATUM = 'Januar 14' WHERE ID = ?"), {unlesbar});
    // the older file for a walk through the windows
    if (const QString ordner = qEnvironmentVariable("QZ_ALTDATEN_ORDNER"); !ordner.isEmpty()) {
        QFile::remove(ordner + QStringLiteral("/alt.db"));
        QFile::copy(datei, ordner + QStringLiteral("/alt.db"));
    }
    const QList<QVariantList> unlesbarNr =
        quelle.Abfrage(QStringLiteral("SELECT REG_NR_STR, REG_JAHR FROM VERTRAGSDATEN WHERE ID = ?"), {unlesbar});

    // the import: every contract arrives, with one line for the missing
    // table and one for the date that cannot be read
    ASSERT_TRUE(import->Open_Datenbank(datei));
    QStringList protokoll;
    for (int i = 0; i < import->Anzahl(); ++i) {
        import->Gehe_Zu(i);
        QStringList p;
        import->Kopiere_Vertrag(p, false, QString());
        protokoll << p;
    }
    import->Close_Datenbank();
    const std::string text = protokoll.join(u'\n').toStdString();
    EXPECT_EQ(protokoll.count(QStringLiteral("*****************")), kVertraege) << text;
    EXPECT_TRUE(protokoll.filter(QStringLiteral("Fehler")).isEmpty()) << text;
    EXPECT_EQ(protokoll.filter(QStringLiteral("NHK2000_MODIFIZIER")).size(), 1) << text;
    const QStringList datumszeilen = protokoll.filter(QStringLiteral("'Januar 14'"));
    ASSERT_EQ(datumszeilen.size(), 1) << text;
    EXPECT_TRUE(datumszeilen[0].contains(QStringLiteral("EINGANGSDATUM"))) << text;
    EXPECT_TRUE(datumszeilen[0].contains(
        QStringLiteral("%1/%2").arg(unlesbarNr.value(0).value(0).toString(), unlesbarNr.value(0).value(1).toString())))
        << text;
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")).toInt(), kVertraege);
    // the dates of the example's contracts, read from their two-digit years
    const test::Tabellenstand beispiel = test::Tabellenstand::Lesen(test::Beispieldatenbank(kVertraege));
    const test::Tabellenstand importiert = test::Tabellenstand::Lesen(path());
    std::map<QString, QVariant> daten;
    for (const test::Tabellenstand *stand : {&beispiel, &importiert}) {
        const test::Tabellenstand::Tabelle &v = stand->tabellen.at(QStringLiteral("VERTRAGSDATEN"));
        const auto spalte = [&](const char *s) { return int(v.spalten.indexOf(QLatin1String(s))); };
        for (const auto &zeile : v.zeilen) {
            const QString nummer =
                zeile.second[spalte("REG_NR_STR")].toString() + u'/' + zeile.second[spalte("REG_JAHR")].toString();
            const QVariant d = zeile.second[spalte("VERTRAGSDATUM")];
            if (stand == &beispiel)
                daten[nummer] = d;
            else if (zeile.first.toInt() == neueId(datum))
                EXPECT_EQ(d.toDate(), QDate(2014, 1, 24));
            else
                EXPECT_EQ(d.toDate(), daten[nummer].toDate()) << nummer.toStdString();
        }
    }

    // an unchanged save of every contract through the entry window
    ASSERT_EQ(test::Im_Fenster_Speichern(programm->anbindung, dialogs, test::Vertraege(importiert)), kVertraege);
    const test::Tabellenstand gespeichert = test::Tabellenstand::Lesen(path());
    std::vector<test::Abweichung> fehler;
    // what the older file could not hand over the program makes when the
    // contract is opened for editing: the land row of a contract of type 19
    // (with its remark), the NHK records of a building
    const QSet<QString> ergaenzt = {QStringLiteral("UNBEBAURLAND"), QStringLiteral("MEMOFELDER"),
                                    QStringLiteral("NHK_2000"), QStringLiteral("NHK_2010")};
    const test::Gebaeudeseite_Ergaenzt gebaeudeseite(importiert, gespeichert);
    for (const test::Abweichung &a : test::Vergleichen(importiert, gespeichert))
        if (!test::Speichern_Darf(a) && !gebaeudeseite(a)
            && !(a.art == test::Abweichung::Neu && ergaenzt.contains(a.tabelle)))
            fehler.push_back(a);
    EXPECT_TRUE(fehler.empty()) << test::Bericht(fehler).toStdString();

    // the recalculation without options changes nothing
    const test::Neuberechnung_Aller lauf(*dm, gespeichert);
    // (but the run's name as the holder of each contract it locked)
    const std::vector<test::Abweichung> neu =
        test::Ohne_Sperrvermerke(test::Vergleichen(gespeichert, test::Tabellenstand::Lesen(path())));
    EXPECT_TRUE(neu.empty()) << test::Bericht(neu).toStdString();
    EXPECT_EQ(lauf.Ergebnis.Bilanz.Berechnet + lauf.Ergebnis.Bilanz.Belassen, kVertraege);
    // each contract that kept values is one of the three, and its lines
    // say what stayed and why
    const std::string ganz = lauf.Ergebnis.Protokoll.join(u'\n').toStdString();
    EXPECT_EQ(lauf.Belassen, (std::set<int> {neueId(mieten), neueId(garagenvertrag), neueId(hausvertrag)})) << ganz;
    // the captured figures of the older file are those the database holds now
    const struct {
        const char *sql;
        int quelle;
    } figuren[] = {
        {"SELECT FLAECHE_MIETEINHEITEN FROM SACHWERT WHERE ID_VERTRAGSDATEN = %1", mieten},
        {"SELECT BER_KP_WFNF FROM SACHWERT WHERE ID_VERTRAGSDATEN = %1", mieten},
        {"SELECT WERT FROM SACHWERT WHERE ID_VERTRAGSDATEN = %1", garagenvertrag},
        {"SELECT MARKTANPASSUNGSFAKTOR FROM SACHWERT WHERE ID_VERTRAGSDATEN = %1", garagenvertrag},
        {"SELECT SUM(GEBAEUDEWERT) FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = %1", garagenvertrag},
        {"SELECT SUM(GEBAEUDEWERT) FROM GEBAEUDE WHERE ID_VERTRAGSDATEN = %1", hausvertrag},
    };
    for (const auto &f : figuren) {
        const QString sql = QString::fromLatin1(f.sql);
        const double vorher = quelle.Abfrage(sql.arg(f.quelle)).value(0).value(0).toDouble();
        EXPECT_GT(vorher, 0) << f.sql;
        EXPECT_NEAR(scalar(sql.arg(neueId(f.quelle))).toDouble(), vorher, 0.005) << f.sql;
    }
    const auto enthaelt = [&](int vertrag, const QString &teil) {
        const QStringList z = lauf.Zeilen(neueId(vertrag));
        return std::any_of(z.begin(), z.end(), [&](const QString &s) { return s.contains(teil); });
    };
    EXPECT_TRUE(enthaelt(mieten, QStringLiteral("Wohn-/Nutzfläche der Mieteinheiten nicht neu berechnet"))) << ganz;
    EXPECT_TRUE(enthaelt(garagenvertrag, QStringLiteral("Gebäude 'Garage': Gebäudesachwert nicht neu berechnet, es "
                                                        "fehlt: Alterswertminderung")))
        << ganz;
    for (const char *zeile : {"Gebäude 'Wohnhaus': Gebäudealter nicht neu berechnet, es fehlt: Baujahr",
                              "Gebäude 'Wohnhaus': Restnutzungsdauer nicht neu berechnet, es fehlt: Baujahr",
                              "Gebäude 'Wohnhaus': Herstellungskosten (Normgebäude) nicht neu berechnet, es fehlt: "
                              "Baupreisindex Stichtag",
                              "Gebäude 'Wohnhaus': Gebäudesachwert nicht neu berechnet, es fehlt: Herstellungskosten "
                              "(Normgebäude)"})
        EXPECT_TRUE(enthaelt(hausvertrag, QString::fromUtf8(zeile))) << zeile << '\n' << ganz;
}
