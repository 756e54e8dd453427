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
#include "tests/support/altquelle.h"
#include "tests/support/neuberechnung_aller.h"
#include "tests/support/tabellenstand.h"
#include "tests/support/vertragsdatenbank.h"
#include "tests/support/vertragsmodule.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

using namespace qz;

namespace {

constexpr int kVertraege = 40;

class AltdatenStrasse : public test::AltdatenTest
{
protected:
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
};

} // namespace

TEST_F(AltdatenStrasse, ImportSaveAndRecalculationKeepWhatTheProgramDidNotCompute)
{
    quelleAnlegen(kVertraege);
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
    QString vergeben = QStringLiteral("%1, %2, %3").arg(mieten).arg(garagenvertrag).arg(hausvertrag);
    // an area that cannot be read: the land value, the cleaned area, the
    // price per m² and the relative land value stay as captured
    const int flaeche =
        erste(QStringLiteral("SELECT V.ID FROM VERTRAGSDATEN V JOIN UNBEBAURLAND L ON L.ID_VERTRAGSDATEN = V.ID JOIN "
                             "SACHWERT S ON S.ID_VERTRAGSDATEN = V.ID WHERE V.ART = 2 AND L.BODENWERT > 0 AND "
                             "V.KAUFPREIS_QM > 0 AND V.BODENWERT_RELATIV > 0 AND V.ID NOT IN (%1) ORDER BY V.ID")
                  .arg(vergeben));
    ASSERT_GT(flaeche, 0);
    aendern(QStringLiteral("UPDATE VERTRAGSDATEN SET GR_GESAMTFLAECHE = 'unlesbar' WHERE ID = ?"), {flaeche});
    vergeben += QStringLiteral(", %1").arg(flaeche);
    // a capitalisation rate whose rents the older file lost: it stays, and
    // the income figures with it
    const int zins = erste(QStringLiteral("SELECT ID_VERTRAGSDATEN FROM SACHWERT WHERE LIEGENSCHAFTSZINS IS NOT NULL "
                                          "AND REINERTRAG IS NOT NULL AND ID_VERTRAGSDATEN NOT IN (%1) ORDER BY 1")
                               .arg(vergeben));
    ASSERT_GT(zins, 0);
    aendern(QStringLiteral("DELETE FROM MIETEINHEITEN WHERE ID_GEBAEUDE IN (SELECT ID FROM GEBAEUDE WHERE "
                           "ID_VERTRAGSDATEN = ?)"),
            {zins});
    for (const char *tabelle : {"GEBAEUDE", "SACHWERT"})
        aendern(QStringLiteral("UPDATE %1 SET MIETE_ORT_MONAT = NULL, MIETE_ORT_JAHR = NULL, MIETE_ORT_JAHR_P = NULL, "
                               "MIETE_ORT_JAHR_G = NULL WHERE ID_VERTRAGSDATEN = ?")
                    .arg(QLatin1String(tabelle)),
                {zins});
    vergeben += QStringLiteral(", %1").arg(zins);
    // a production cost the older program kept apart from its inputs: the
    // recalculation computes it anew from them and names old and new
    const int altbau =
        erste(QStringLiteral("SELECT G.ID FROM GEBAEUDE G JOIN VERTRAGSDATEN V ON V.ID = G.ID_VERTRAGSDATEN WHERE "
                             "V.ART = 2 AND G.HERSTELLUNGSWERT > 1000 AND G.NHK_BAUPREISINDEX > 0 AND G.BAUJAHR > 0 "
                             "AND G.AWM_PROZ IS NOT NULL AND V.ID NOT IN (%1) ORDER BY G.ID")
                  .arg(vergeben));
    ASSERT_GT(altbau, 0);
    const int altbauvertrag = erste(QStringLiteral("SELECT ID_VERTRAGSDATEN FROM GEBAEUDE WHERE ID = %1").arg(altbau));
    const double kosten =
        quelle.Abfrage(QStringLiteral("SELECT HERSTELLUNGSWERT FROM GEBAEUDE WHERE ID = %1").arg(altbau))
            .value(0)
            .value(0)
            .toDouble();
    aendern(QStringLiteral("UPDATE GEBAEUDE SET BEZEICHNUNG = 'Altbau', HERSTELLUNGSWERT = ? WHERE ID = ?"),
            {kosten - 1000, altbau});
    // the captured figures of the two older contracts as the older file holds them
    const auto quellwert = [&](const QString &sql, int id) { return quelle.Abfrage(sql.arg(id)).value(0).value(0); };
    const QStringList flaechenfiguren = {
        QStringLiteral("SELECT BODENWERT FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1"),
        QStringLiteral("SELECT GRUNDSTUECKSFLAECHE_BEREINIGT FROM UNBEBAURLAND WHERE ID_VERTRAGSDATEN = %1"),
        QStringLiteral("SELECT KAUFPREIS_QM FROM VERTRAGSDATEN WHERE ID = %1"),
        QStringLiteral("SELECT BODENWERT_RELATIV FROM VERTRAGSDATEN WHERE ID = %1"),
        QStringLiteral("SELECT WERT FROM SACHWERT WHERE ID_VERTRAGSDATEN = %1")};
    const QStringList zinsfiguren = {
        QStringLiteral("SELECT LIEGENSCHAFTSZINS FROM SACHWERT WHERE ID_VERTRAGSDATEN = %1"),
        QStringLiteral("SELECT REINERTRAG FROM SACHWERT WHERE ID_VERTRAGSDATEN = %1"),
        QStringLiteral("SELECT BER_KP_ROHERTRAG FROM SACHWERT WHERE ID_VERTRAGSDATEN = %1")};
    std::map<QString, double> erfasst;
    for (const QString &sql : flaechenfiguren)
        erfasst[sql] = quellwert(sql, flaeche).toDouble();
    for (const QString &sql : zinsfiguren)
        erfasst[sql] = quellwert(sql, zins).toDouble();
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
    std::map<int, QStringList> speicherprotokoll;
    ASSERT_EQ(test::Im_Fenster_Speichern(programm->anbindung, dialogs, test::Vertraege(importiert), &speicherprotokoll),
              kVertraege);
    const test::Tabellenstand gespeichert = test::Tabellenstand::Lesen(path());
    // the figures of the unreadable area and of the lost rents stay, and
    // the save's protocol says so
    const auto bleiben = [&](const char *weg) {
        for (const auto &[sql, wert] : erfasst) {
            const int id =
                neueId(sql.contains(QLatin1String("LIEGENSCHAFTSZINS")) || sql.contains(QLatin1String("REINERTRAG"))
                               || sql.contains(QLatin1String("ROHERTRAG"))
                           ? zins
                           : flaeche);
            EXPECT_GT(wert, 0) << sql.toStdString();
            EXPECT_NEAR(scalar(sql.arg(id)).toDouble(), wert, 0.005) << weg << ": " << sql.toStdString();
        }
    };
    bleiben("Speichern");
    const auto gesagt = [](const QStringList &zeilen, const QString &teil) {
        return std::any_of(zeilen.begin(), zeilen.end(), [&](const QString &z) { return z.contains(teil); });
    };
    for (const char *zeile : {"Grundstücksfläche (bereinigt) nicht neu berechnet, es fehlt: Grundstücksfläche",
                              "Kaufpreis pro m² nicht neu berechnet, es fehlt: Grundstücksfläche"})
        EXPECT_TRUE(gesagt(speicherprotokoll[neueId(flaeche)], QString::fromUtf8(zeile)))
            << zeile << '\n'
            << speicherprotokoll[neueId(flaeche)].join(u'\n').toStdString();
    for (const char *zeile : {"Liegenschaftszinssatz nicht neu berechnet, es fehlt: ortsübliche Miete",
                              "Rohertragsfaktor nicht neu berechnet, es fehlt: ortsübliche Miete"})
        EXPECT_TRUE(gesagt(speicherprotokoll[neueId(zins)], QString::fromUtf8(zeile)))
            << zeile << '\n'
            << speicherprotokoll[neueId(zins)].join(u'\n').toStdString();
    // the save adds no empty NHK 2010 record (the older file holds none)
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NHK_2010")).toInt(), 0);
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

    // the recalculation without options changes nothing but the production
    // cost kept apart from its inputs, which it names old and new
    const test::Neuberechnung_Aller lauf(*dm, gespeichert);
    const std::string ganz = lauf.Ergebnis.Protokoll.join(u'\n').toStdString();
    // (but the run's name as the holder of each contract it locked)
    std::vector<test::Abweichung> neu =
        test::Ohne_Sperrvermerke(test::Vergleichen(gespeichert, test::Tabellenstand::Lesen(path())));
    ASSERT_EQ(neu.size(), size_t(1)) << test::Bericht(neu).toStdString();
    EXPECT_EQ(neu[0].Ort(), QStringLiteral("GEBAEUDE.HERSTELLUNGSWERT"));
    EXPECT_NEAR(neu[0].vorher.toDouble(), kosten - 1000, 0.005);
    EXPECT_NEAR(neu[0].nachher.toDouble(), kosten, 0.005);
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_TRUE(lauf.Zeilen(neueId(altbauvertrag))
                    .contains(QStringLiteral(" - Gebäude 'Altbau': Herstellungskosten (Normgebäude) aus den erfassten "
                                             "Eingaben neu berechnet: %1 -> %2")
                                  .arg(de.toString(kosten - 1000, 'f', 2), de.toString(kosten, 'f', 2))))
        << ganz;
    EXPECT_EQ(lauf.Ergebnis.Bilanz.Geaendert, 1);
    EXPECT_EQ(lauf.Ergebnis.Bilanz.Berechnet + lauf.Ergebnis.Bilanz.Belassen, kVertraege);
    bleiben("Neuberechnung");
    // each contract that kept values is one of the five, and its lines
    // say what stayed and why
    EXPECT_EQ(lauf.Belassen, (std::set<int> {neueId(mieten), neueId(garagenvertrag), neueId(hausvertrag),
                                             neueId(flaeche), neueId(zins)}))
        << ganz;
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
    EXPECT_TRUE(enthaelt(flaeche, QStringLiteral("Grundstücksfläche (bereinigt) nicht neu berechnet, es fehlt: "
                                                 "Grundstücksfläche")))
        << ganz;
    EXPECT_TRUE(
        enthaelt(zins, QStringLiteral("Liegenschaftszinssatz nicht neu berechnet, es fehlt: ortsübliche Miete")))
        << ganz;

    // with the option "BPI und NHK-Wert" the NHK of the buildings valued by
    // NHK 2010 stays as captured: the older file holds no NHK 2010 record
    // to compute it from, and the protocol names each
    optionen.NHK = true;
    const QString nhk = QStringLiteral("SELECT COUNT(*), SUM(NHK_BASIS), SUM(NHK10_BASIS_NRUND), SUM(NHK10_NHKGEW) "
                                       "FROM GEBAEUDE WHERE NHK_BASISTABELLE = 3 AND NHK_BASISJAHR = 2010");
    const QList<QVariantList> vorNhk = quelle.Abfrage(nhk);
    ASSERT_GT(vorNhk.value(0).value(0).toInt(), 0);
    const test::Neuberechnung_Aller mitNhk(*dm, test::Tabellenstand::Lesen(path()));
    for (int i = 1; i <= 3; ++i) {
        fb::Database d;
        d.setDatabaseName(path());
        d.open();
        fb::Transaction t(&d);
        fb::Statement s(&d, &t);
        s.setSql(nhk);
        s.execute();
        EXPECT_NEAR(s.asDouble(i), vorNhk.value(0).value(i).toDouble(), 0.01) << i;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GEBAEUDE WHERE NHK_BASIS = 0")).toInt(), 0);
    EXPECT_TRUE(mitNhk.Ergebnis.Protokoll.join(u'\n').contains(
        QStringLiteral("NHK (Basisjahr) nicht neu berechnet, es fehlt: NHK-2010-Angaben des Gebäudes (Gebäudetyp)")));
}
