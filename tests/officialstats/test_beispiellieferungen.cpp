// Every delivery on an example database made as `qzschema beispiel` makes
// it, with the shipped sample key tables: each run writes its file with
// records in it, and the file is read back by its form (XML in its
// element order, fixed-width lines, workbooks with text cells for text).
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "documents/statistikzahlen.h"
#include "documents/texteinstellungen.h"
#include "documents/ttexterzeugung.h"
#include "lookup/arbeitsmappe.h"
#include "officialstats/common/lieferzahlen.h"
#include "officialstats/datml/kaufwertsaetze.h"
#include "officialstats/datml/tdatmlnachricht.h"
#include "officialstats/datml/thpiexport.h"
#include "officialstats/datml/tkaufwerteexport.h"
#include "officialstats/iris/irisspalten.h"
#include "officialstats/iris/tirisnrwexport.h"
#include "officialstats/reports/bericht_bbr.h"
#include "officialstats/reports/bericht_gewos.h"
#include "officialstats/reports/bericht_ogaa.h"
#include "officialstats/reports/bericht_staedtetag.h"
#include "officialstats/reports/tbbr_textdatei.h"
#include "officialstats/reports/timmobilienmarktbericht.h"
#include "officialstats/rlp/landesamtrlpsaetze.h"
#include "officialstats/rlp/tfinanzverwaltungrlpexport.h"
#include "officialstats/rlp/tstatlandesamtrlpexport.h"
#include "officialstats/stateoffices/landesamtsaetze.h"
#include "officialstats/stateoffices/tlandesamtexport.h"
#include "officialstats/tdm_statistiken.h"
#include "tests/officialstats/freie_selektion.h"
#include "tests/officialstats/statistiklauf.h"
#include "tests/support/zipteil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

namespace la = qz::officialstats::landesamt;
using Land = la::Land;

// Contracts of 14 years: a few dozen of each kind in every year.
constexpr int kVertraege = 1500;

class Beispiellieferungen : public qz::test::Statistiklauf
{
protected:
    Beispiellieferungen()
        : Statistiklauf(kVertraege, QStringLiteral(QZ_SCHLUESSELTABELLEN))
    { }

    // The contracts the run's selection finds, written straight in SQL.
    int Zahl(const QString &sql) { return scalar(sql).toInt(); }

    static QString Text(const QStringList &zeilen) { return zeilen.join(QLatin1Char('\n')); }

    // The lines of a text delivery (CR LF, code page 1252), the last one ended.
    static QStringList Zeilen(const QString &datei)
    {
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        QStringList z = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        EXPECT_EQ(z.takeLast(), QString());
        return z;
    }
};

// The sum of the field widths of a fixed-width record.
template <class Felder>
int Breite(const Felder &felder)
{
    int n = 0;
    for (const auto &f : felder)
        n += f.Laenge;
    return n;
}

QString Datum(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// The records of a DatML message and the names of their fields in order.
QList<QStringList> Satzfelder(const QString &datei)
{
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
    QDomDocument d;
    QString fehler;
    EXPECT_TRUE(d.setContent(&f, true, &fehler)) << fehler.toStdString();
    QList<QStringList> saetze;
    const QDomNodeList s = d.elementsByTagNameNS(TDatMLNachricht::Namensraum, QStringLiteral("satz"));
    for (int i = 0; i < s.size(); ++i) {
        QStringList namen;
        for (QDomElement mm = s.at(i).firstChildElement(QStringLiteral("mm")); !mm.isNull();
             mm = mm.nextSiblingElement(QStringLiteral("mm")))
            namen << mm.attribute(QStringLiteral("name"));
        saetze << namen;
    }
    return saetze;
}

// Whether the names keep the order of the record type's fields.
bool In_Feldfolge(const QStringList &namen, const qz::officialstats::kaufwerte::Satzart &art)
{
    size_t i = 0;
    for (const QString &n : namen) {
        while (i < art.Felder.size() && art.Felder[i].Name != n)
            ++i;
        if (i == art.Felder.size())
            return false;
        ++i;
    }
    return true;
}

} // namespace

// Building land by quarter, agricultural land by year: every contract the
// selection finds (counted here in SQL) becomes a record, in the order of
// the record type's fields.
TEST_F(Beispiellieferungen, Kaufwerte)
{
    using S = TKaufwerteExport::Satzart;
    struct Fall {
        S art;
        int quartal;
        const char *bedingung;
    };
    const Fall faelle[] = {
        {S::Bauland, 2,
         "(V.ART = 1 OR (V.ART = 3 AND U.WBAUL_ENTWICKLUNGSSTUFE IN (5, 6, 7))) AND V.VERTRAGSTYP = 1 AND "
         "V.GR_GESAMTFLAECHE >= 100 AND V.VERTRAGSDATUM BETWEEN '2024-04-01' AND '2024-06-30'"},
        {S::Landwirtschaft, 1,
         "V.ART = 4 AND V.VERTRAGSTYP = 1 AND V.GR_GESAMTFLAECHE >= 1000 AND U.UEBERW_NUTZUNGSART IN ('Ackerland', "
         "'Grünland') AND V.VERTRAGSDATUM BETWEEN '2024-01-01' AND '2024-12-31'"},
    };
    for (const Fall &f : faelle) {
        const int erwartet =
            Zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID "
                                "WHERE ")
                 + QString::fromUtf8(f.bedingung));
        ASSERT_GT(erwartet, 0) << f.bedingung;
        TKaufwerteExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        TKaufwerteExport::Eingaben e;
        e.Jahr = QStringLiteral("2024");
        e.Quartal = f.quartal;
        e.Art = f.art;
        e.Empfaenger = QStringLiteral("05");
        e.Berichtseinheit = QStringLiteral("1234567");
        e.GAA_Name = QStringLiteral("Beispiel");
        const TKaufwerteExport::Ergebnis r = lauf.Ausfuehren(e);
        SCOPED_TRACE(Text(lauf.Protokoll).toStdString());
        ASSERT_FALSE(r.Datei.isEmpty());
        EXPECT_EQ(r.Selektiert, erwartet);
        EXPECT_EQ(r.Geschrieben, erwartet);
        EXPECT_EQ(lauf.Protokoll.last().toStdString(), qz::officialstats::Lieferzahlen(erwartet, 0).toStdString());
        const QList<QStringList> saetze = Satzfelder(r.Datei);
        EXPECT_EQ(saetze.size(), erwartet);
        const auto &art = f.art == S::Bauland ? qz::officialstats::kaufwerte::SA_Bauland()
                                              : qz::officialstats::kaufwerte::SA_Landwirtschaft();
        for (const QStringList &satz : saetze) {
            EXPECT_TRUE(In_Feldfolge(satz, art)) << satz.join(',').toStdString();
            EXPECT_TRUE(satz.contains(QStringLiteral("Gemeindeschluessel")));
        }
    }
}

// The four record types of the fourth quarter: sales of houses,
// condominiums and blocks of flats, and the transaction counts.
TEST_F(Beispiellieferungen, Haeuserpreisindex)
{
    for (int satzart : {0, 1, 2, 3}) {
        THPIExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        int sekunde = 0;
        lauf.Uhr = [&] { return QDateTime(QDate(2025, 1, 20), QTime(9, 30, sekunde++)); };
        THPIExport::Eingaben e;
        e.Jahr = QStringLiteral("2024");
        e.Quartal = 4;
        e.Satzart = satzart;
        e.Berichtseinheit = QStringLiteral("0512345");
        const THPIExport::Ergebnis r = lauf.Ausfuehren(e);
        SCOPED_TRACE(Text(lauf.Protokoll).toStdString());
        ASSERT_FALSE(r.Dateien.isEmpty()) << satzart;
        int saetze = 0;
        for (const QString &datei : r.Dateien) {
            EXPECT_FALSE(Satzfelder(datei).isEmpty()) << datei.toStdString();
            saetze += int(Satzfelder(datei).size());
        }
        // the sample tables hold every buyer and seller of the example
        for (const QString &z : lauf.Protokoll)
            EXPECT_FALSE(z.contains(QStringLiteral("nicht gefunden"))) << z.toStdString();
        // the run ends with its count: a record per sale; the transaction
        // counts deliver no contract
        EXPECT_EQ(lauf.Protokoll.last().toStdString(),
                  qz::officialstats::Lieferzahlen(satzart == 3 ? 0 : saetze, 0).toStdString());
    }
}

// Saxony and Thuringia write fixed-width lines, Mecklenburg-Vorpommern,
// Saarland and Bavaria workbooks; every contract selected is delivered
// (the period of building land runs from the year's first day).
TEST_F(Beispiellieferungen, Landesaemter)
{
    using S = TLandesamtExport::Satzart;
    struct Fall {
        Land land;
        S art;
        const char *bedingung; // of the contracts delivered in 2024
    };
    const char *const bauland = "V.VERTRAGSTYP = 1 AND V.GR_GESAMTFLAECHE >= 100 AND (V.ART = 1 OR (V.ART = 3 AND "
                                "U.WBAUL_ENTWICKLUNGSSTUFE IN (5, 6, 7, 8)))";
    // (special agricultural areas are not delivered)
    const char *const land = "V.VERTRAGSTYP = 1 AND V.GR_GESAMTFLAECHE >= 1000 AND V.ART = 4 AND "
                             "COALESCE(U.BES_FL_LF_WEGEN_FLAG, 0) = 0";
    const Fall faelle[] = {
        {Land::Sachsen, S::Bauland, bauland},
        {Land::Sachsen, S::Landwirtschaft, land},
        {Land::Thueringen, S::Bauland,
         "V.VERTRAGSTYP = 1 AND V.GR_GESAMTFLAECHE >= 100 AND ((V.ART = 1 AND V.VERTRAGABGESCHLOSSEN = 1) OR (V.ART = "
         "3 "
         "AND U.WBAUL_ENTWICKLUNGSSTUFE IN (5, 6, 7, 8)))"},
        {Land::Thueringen, S::Landwirtschaft,
         "V.VERTRAGABGESCHLOSSEN = 1 AND V.VERTRAGSTYP = 1 AND V.GR_GESAMTFLAECHE >= 1000 AND V.ART = 4 AND "
         "V.GEEIGNET IN (1, 3) AND COALESCE(U.BES_FL_LF_WEGEN_FLAG, 0) = 0"},
        {Land::MV, S::Bauland, bauland},
        {Land::MV, S::Landwirtschaft, land},
        {Land::Saarland, S::Bauland, bauland},
        {Land::Saarland, S::Landwirtschaft, land},
        {Land::Bayern, S::Bauland, "V.VERTRAGSTYP = 1 AND V.GR_GESAMTFLAECHE >= 100 AND V.ART IN (1, 3)"},
    };
    for (const Fall &f : faelle) {
        const bool baul = f.art == S::Bauland;
        // Saarland delivers agricultural land by quarters too: the last
        // quarter of 2024 with such sales
        const bool quartalsweise = baul || f.land == Land::Saarland;
        int quartal = 4, erwartet = 0;
        for (; quartal >= 1 && erwartet == 0; --quartal) {
            QDate von, bis;
            if (quartalsweise)
                la::Ermittle_Zeitraum_Quartal(f.land, 2024, quartal, von, bis);
            else
                la::Ermittle_Zeitraum_Jahr(2024, von, bis);
            erwartet = Zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON "
                                           "U.ID_VERTRAGSDATEN = V.ID WHERE V.VERTRAGSDATUM BETWEEN '%1' AND '%2' AND ")
                                .arg(Datum(von), Datum(bis))
                            + QString::fromUtf8(f.bedingung));
        }
        ++quartal;
        ASSERT_GT(erwartet, 0) << int(f.land) << "/" << int(f.art);
        TLandesamtExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        lauf.Heute = QDate(2025, 1, 20);
        TLandesamtExport::Eingaben e;
        e.Bundesland = f.land;
        e.Art = f.art;
        e.Jahr = QStringLiteral("2024");
        e.Quartal = f.land == Land::Bayern ? 5 : quartal;
        e.KreisSchluessel = QStringLiteral("162");
        e.Angaben.OFD = QStringLiteral("3");
        e.Angaben.FA = QStringLiteral("12");
        e.Angaben.GAAKuerzel = QStringLiteral("07");
        e.Angaben.GAA_Text = QStringLiteral("07");
        e.Angaben.GAASchluessel = QStringLiteral("09");
        e.Angaben.Grunderwerbsliste = QStringLiteral("4711");
        dialogs.messages.clear();
        // an office delivers to its own state: the list of delivered
        // contracts starts empty
        exec(QStringLiteral("DELETE FROM TLS_PROTOKOLL"));
        const QString datei = lauf.Ausfuehren(e);
        SCOPED_TRACE(Text(lauf.Protokoll).toStdString() + "\n" + dialogs.texts().join('\n').toStdString());
        ASSERT_FALSE(datei.isEmpty()) << int(f.land) << "/" << int(f.art);
        // every contract selected is delivered or left out with its line
        auto zahlen = [&](int geliefert) {
            EXPECT_GT(geliefert, 0);
            EXPECT_EQ(lauf.Protokoll.last().toStdString(),
                      qz::officialstats::Lieferzahlen(geliefert, erwartet - geliefert).toStdString());
            EXPECT_GE(lauf.Protokoll.size(), 3 + erwartet - geliefert);
        };
        if (f.land == Land::Sachsen || f.land == Land::Thueringen) {
            const QList<la::Satz> &saetze = la::Saetze(f.land, baul);
            const QStringList zeilen = Zeilen(datei);
            ASSERT_EQ(zeilen.size() % saetze.size(), 0);
            zahlen(int(zeilen.size() / saetze.size()));
            for (int i = 0; i < zeilen.size(); ++i) {
                const la::Satz &satz = saetze[i % saetze.size()];
                EXPECT_EQ(zeilen[i].size(), Breite(satz.Felder) + satz.Fueller) << zeilen[i].toStdString();
            }
            continue;
        }
        const QStringList blaetter = qz::lookup::Arbeitsmappe_Blaetter(datei);
        ASSERT_EQ(blaetter.size(), 1);
        const QList<QVariantList> blatt = qz::lookup::Arbeitsmappe_Blatt(datei, blaetter.first());
        zahlen(int(blatt.size()) - 1); // the head and a row per contract
        const QList<la::Mappenspalte> &spalten = la::Mappenspalten(f.land, baul);
        for (int s = 0; s < spalten.size(); ++s) {
            const QString kopf = QString::fromUtf8(spalten[s].Kopf);
            EXPECT_EQ(blatt[0].value(s).toString(), kopf);
            // the keys stay text with their leading zeros and blanks; the
            // dates are the contracts' days of 2024
            for (int z = 1; z < blatt.size(); ++z) {
                const QVariant zelle = blatt[z].value(s);
                if (kopf.contains(QStringLiteral("schlüssel")) || kopf == QLatin1String("Bezirk")
                    || kopf == QStringLiteral("Grundstückslage") || kopf == QLatin1String("Gemeinde"))
                    EXPECT_EQ(zelle.typeId(), QMetaType::QString) << kopf.toStdString() << " " << z;
                if (kopf == QLatin1String("Datum") || kopf == QLatin1String("Vertragsabschluss"))
                    EXPECT_TRUE(zelle.toString().startsWith(QStringLiteral("2024-")))
                        << kopf.toStdString() << " " << zelle.toString().toStdString();
            }
        }
    }
}

// Rhineland-Palatinate: the statistics office's two lists and the finance
// administration's five record types, each quarter of 2024. A quarter
// without contracts writes no file and says why; a written file holds a
// record (three for agricultural land) per contract recorded in the
// quarter, its lines as wide as their fields.
TEST_F(Beispiellieferungen, RheinlandPfalz)
{
    using S = TStatLandesamtRLPExport::Satzart;
    const QString erstellt = QStringLiteral("V.DATUM_ERSTELLT BETWEEN '%1' AND '%2 23:59:59'");
    int dateien = 0, leer = 0;
    for (int quartal = 1; quartal <= 4; ++quartal) {
        const QDate von(2024, 3 * quartal - 2, 1), bis = von.addMonths(3).addDays(-1);
        const QString zeitraum = erstellt.arg(Datum(von), Datum(bis));
        struct Fall {
            S art;
            const char *bedingung; // of the contracts selected
            const char *geliefert; // of those delivered
            QList<int> breiten;
        };
        QList<int> land;
        for (const auto &s : qz::officialstats::rlp::Landwirtschaftssaetze())
            land << Breite(s);
        const Fall faelle[] = {
            {S::Baulandpreise,
             "V.VERTRAGSTYP = 1 AND V.GEEIGNET IN (1, 3) AND V.GR_GESAMTFLAECHE > 100 AND V.ART IN (1, 3)",
             "(V.ART = 1 OR U.WBAUL_ENTWICKLUNGSSTUFE IN (5, 6, 7))",
             {Breite(qz::officialstats::rlp::Baulandsatz())}},
            {S::Landwirtschaft,
             "V.VERTRAGSTYP = 1 AND V.GEEIGNET IN (1, 3) AND V.GR_GESAMTFLAECHE > 1000 AND V.ART = 4 AND "
             "COALESCE(U.BES_FL_LF_WEGEN_FLAG, 0) = 0",
             "1 = 1", land},
        };
        for (const Fall &f : faelle) {
            const QString auswahl = QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON "
                                                   "U.ID_VERTRAGSDATEN = V.ID WHERE ")
                                    + zeitraum + QStringLiteral(" AND ") + QString::fromUtf8(f.bedingung);
            const int erwartet = Zahl(auswahl + QStringLiteral(" AND ") + QString::fromUtf8(f.geliefert));
            const int ausgelassen = Zahl(auswahl) - erwartet;
            TStatLandesamtRLPExport lauf(modul, dm->Dienste().Datenbank, window.settings);
            TStatLandesamtRLPExport::Eingaben e;
            e.Art = f.art;
            e.Jahr = QStringLiteral("2024");
            e.Quartal = quartal;
            e.Datei = TStatLandesamtRLPExport::Dateiname(f.art, quartal, e.Jahr, window.settings.Pfad_Statistiken);
            dialogs.messages.clear();
            const bool ok = lauf.Ausfuehren(e);
            SCOPED_TRACE(Text(lauf.Protokoll).toStdString() + "\n" + dialogs.texts().join('\n').toStdString());
            ASSERT_EQ(ok, erwartet > 0) << quartal << "/" << int(f.art);
            EXPECT_EQ(lauf.Protokoll.size(), 4 + (ausgelassen > 0 ? ausgelassen : 0)) << "eine Zeile je Auslassung";
            EXPECT_EQ(QFileInfo::exists(e.Datei), ok);
            ASSERT_EQ(dialogs.messages.size(), 1);
            if (!ok) {
                EXPECT_EQ(dialogs.texts().first().toStdString(),
                          qz::officialstats::Nichts_Geliefert(ausgelassen).toStdString());
                ++leer;
                continue;
            }
            ++dateien;
            EXPECT_EQ(dialogs.texts().first().toStdString(), (QStringLiteral("Export abgeschlossen.\n")
                                                              + qz::officialstats::Lieferzahlen(erwartet, ausgelassen))
                                                                 .toStdString());
            const QStringList zeilen = Zeilen(e.Datei);
            ASSERT_EQ(zeilen.size(), erwartet * f.breiten.size());
            for (int i = 0; i < zeilen.size(); ++i)
                EXPECT_EQ(zeilen[i].size(), f.breiten[i % f.breiten.size()]) << zeilen[i].toStdString();
            // each record with its municipality from the key table
            for (int i = 0; i < zeilen.size(); i += int(f.breiten.size()))
                EXPECT_TRUE(zeilen[i].contains(QStringLiteral("99900"))) << zeilen[i].toStdString();
        }
    }
    EXPECT_GT(dateien, 4);

    // the finance administration: F1 building land, F2 built plots, F3
    // agricultural land, F4 land values, F5 condominiums, each record with
    // its municipality and tax office; F3 takes arable and grassland, F4
    // the special agricultural areas (the example's vineyards) of the
    // land sales its selection finds, each other one left out with its line
    struct Finanz {
        int satzart;
        const char *bedingung; // of the contracts selected
        const char *geliefert; // of those delivered
    };
    const char *const nutzung = "EXISTS (SELECT 1 FROM UNBEBAURLAND U WHERE U.ID_VERTRAGSDATEN = V.ID AND ";
    const Finanz finanz[] = {
        {1, "V.ART IN (1, 3) AND COALESCE(V.GEMEINBEDARF_FELD_1, 0) NOT IN (2, 3)", "1 = 1"},
        {2, "V.ART = 2", "1 = 1"},
        {3,
         "V.ART = 4 AND COALESCE(V.GEMEINBEDARF_FELD_1, 0) NOT IN (2, 3) AND NOT EXISTS (SELECT 1 FROM UNBEBAURLAND U "
         "WHERE U.ID_VERTRAGSDATEN = V.ID AND U.BES_FL_LF_WEGEN_FLAG = 1)",
         "U.UEBERW_NUTZUNGSART IN ('Ackerland', 'Grünland'))"},
        {4,
         "(V.ART IN (1, 3, 4) OR (V.ART = 0 AND V.VIEW_TEILMARKT = 1 AND V.GEMEINBEDARF_FELD_1 IN (2, 3) AND "
         "V.GEMEINBEDARF_FLAG = 1))",
         "V.ART = 4 AND U.BES_FL_LF_WEGEN_FLAG = 1 AND U.UEBERW_NUTZUNGSART = 'Weinbau')"},
        {5, "V.ART IN (5, 6)", "1 = 1"},
    };
    for (const Finanz &f : finanz) {
        // the first quarter of 2024 with such sales
        int quartal = 1, erwartet = 0, ausgelassen = 0;
        for (; quartal <= 4 && erwartet == 0; ++quartal) {
            const QDate von(2024, 3 * quartal - 2, 1), bis = von.addMonths(3).addDays(-1);
            const QString auswahl = QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE ")
                                    + erstellt.arg(Datum(von), Datum(bis))
                                    + QStringLiteral(" AND V.VERTRAGSTYP IN (1, 2) AND V.GEEIGNET IN (1, 3) AND ")
                                    + QString::fromUtf8(f.bedingung) + QStringLiteral(" AND ");
            const QString geliefert = QString::fromUtf8(f.geliefert);
            erwartet = Zahl(auswahl + (geliefert.endsWith(QLatin1Char(')')) ? QString::fromUtf8(nutzung) : QString())
                            + geliefert);
            ausgelassen = Zahl(auswahl + QStringLiteral("1 = 1")) - erwartet;
        }
        --quartal;
        ASSERT_GT(erwartet, 0) << f.satzart;
        TFinanzverwaltungRLPExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        TFinanzverwaltungRLPExport::Eingaben e;
        e.Satzart = f.satzart;
        e.Jahr = QStringLiteral("2024");
        e.Quartal = quartal;
        e.Datei = TFinanzverwaltungRLPExport::Dateiname(f.satzart, QStringLiteral("27"), quartal,
                                                        window.settings.Pfad_Statistiken);
        dialogs.messages.clear();
        const bool ok = lauf.Ausfuehren(e);
        SCOPED_TRACE(Text(lauf.Protokoll).toStdString() + "\n" + dialogs.texts().join('\n').toStdString());
        ASSERT_TRUE(ok) << f.satzart;
        // every key the records need is in the sample tables: no line but
        // the head, the counts and one per contract left out
        EXPECT_EQ(lauf.Protokoll.size(), 4 + ausgelassen);
        EXPECT_EQ(lauf.Protokoll.last().toStdString(),
                  qz::officialstats::Lieferzahlen(erwartet, ausgelassen).toStdString());
        const QStringList zeilen = Zeilen(e.Datei);
        ASSERT_EQ(zeilen.size(), erwartet) << f.satzart;
        const int felder = int(qz::officialstats::rlp::Finanzsatz(f.satzart).size());
        for (const QString &z : zeilen)
            EXPECT_EQ(z.count(QLatin1Char(',')), felder) << z.toStdString();
    }
}

// A key table that is missing: the message names the file, who supplies it
// and the folder it goes into, and no file is written.
TEST_F(Beispiellieferungen, FehlendeSchluesseltabelle)
{
    struct Fall {
        const char *datei, *von;
        std::function<bool()> lauf;
    };
    const Fall faelle[] = {
        {"StatLandesamtSachsen/Gemarkungsschluessel.xml", "von ihrem Statistischen Landesamt",
         [&] {
             TLandesamtExport lauf(modul, dm->Dienste().Datenbank, window.settings);
             TLandesamtExport::Eingaben e;
             e.Jahr = QStringLiteral("2024");
             e.Quartal = 4;
             e.Angaben.OFD = QStringLiteral("3");
             e.Angaben.FA = QStringLiteral("12");
             e.Angaben.Grunderwerbsliste = QStringLiteral("4711");
             return !lauf.Ausfuehren(e).isEmpty();
         }},
        {"StatLandesamtRLP/gemarkung_gemeinde.txt", "von ihrem Statistischen Landesamt",
         [&] {
             TStatLandesamtRLPExport lauf(modul, dm->Dienste().Datenbank, window.settings);
             TStatLandesamtRLPExport::Eingaben e;
             e.Jahr = QStringLiteral("2024");
             e.Datei = TStatLandesamtRLPExport::Dateiname(e.Art, 1, e.Jahr, window.settings.Pfad_Statistiken);
             return lauf.Ausfuehren(e);
         }},
        {"FinanzverwaltungRLP/Erwerber.xml", "von der Finanzverwaltung",
         [&] {
             TFinanzverwaltungRLPExport lauf(modul, dm->Dienste().Datenbank, window.settings);
             TFinanzverwaltungRLPExport::Eingaben e;
             e.Jahr = QStringLiteral("2024");
             e.Datei =
                 TFinanzverwaltungRLPExport::Dateiname(1, QStringLiteral("27"), 1, window.settings.Pfad_Statistiken);
             return lauf.Ausfuehren(e);
         }},
        {"Haeuserpreisindex/gemarkung_gemeinde.txt", "von ihrem Statistischen Landesamt",
         [&] {
             TKaufwerteExport lauf(modul, dm->Dienste().Datenbank, window.settings);
             TKaufwerteExport::Eingaben e;
             e.Jahr = QStringLiteral("2024");
             e.Empfaenger = QStringLiteral("05");
             e.Berichtseinheit = QStringLiteral("1234567");
             return !lauf.Ausfuehren(e).Datei.isEmpty();
         }},
    };
    for (const Fall &f : faelle) {
        const QString pfad = system.filePath(QStringLiteral("Schluesseltabellen/") + QString::fromUtf8(f.datei));
        ASSERT_TRUE(QFile::remove(pfad)) << f.datei;
        dialogs.messages.clear();
        EXPECT_FALSE(f.lauf()) << f.datei;
        const QFileInfo info(pfad);
        EXPECT_EQ(dialogs.texts(),
                  QStringList {Fehlende_Tabelle(info.dir().dirName(), info.fileName(), QString::fromUtf8(f.von))})
            << f.datei;
    }
    EXPECT_TRUE(QDir(window.settings.Pfad_Statistiken).entryList(QDir::Files).isEmpty());
}

// The fields a state's records write are asked for before the run; the
// states' workbooks of one day do not overwrite each other, and a name
// never begins with blanks.
TEST(Landesamtlieferung, PflichtfelderUndDateinamen)
{
    using S = TLandesamtExport::Satzart;
    struct Fall {
        Land land;
        S art;
        const char *fehlt; // the field left empty; none: all filled
        const char *meldung;
    };
    const Fall faelle[] = {
        {Land::Bayern, S::Bauland, "Kreis", "Amtlicher Kreisschlüssel"},
        {Land::MV, S::Bauland, "OFD", "Bezirk"},
        {Land::Saarland, S::Bauland, "FA", "Melder"},
        {Land::Sachsen, S::Bauland, "Liste", "Nr. d. Steuerliste"},
        {Land::MV, S::Landwirtschaft, "Liste", ""},
        {Land::Thueringen, S::Bauland, "OFD", ""},
    };
    for (const Fall &f : faelle) {
        TLandesamtExport::Eingaben e;
        e.Bundesland = f.land;
        e.Art = f.art;
        e.KreisSchluessel = QStringLiteral("162");
        e.Angaben.OFD = QStringLiteral("3");
        e.Angaben.FA = QStringLiteral("12");
        e.Angaben.Grunderwerbsliste = QStringLiteral("4711");
        const QString fehlt = QString::fromUtf8(f.fehlt);
        (fehlt == QLatin1String("Kreis") ? e.KreisSchluessel
         : fehlt == QLatin1String("OFD") ? e.Angaben.OFD
         : fehlt == QLatin1String("FA")  ? e.Angaben.FA
                                         : e.Angaben.Grunderwerbsliste) = QStringLiteral("  ");
        const QString meldung = TLandesamtExport::Pruefe_Eingaben(e);
        if (*f.meldung)
            EXPECT_EQ(meldung, QStringLiteral("Bitte füllen Sie das Feld \"") + QString::fromUtf8(f.meldung)
                                   + QStringLiteral("\" aus; ohne diese Angabe kann die Lieferung nicht erstellt "
                                                    "werden."));
        else
            EXPECT_TRUE(meldung.isEmpty()) << meldung.toStdString();
    }
    TLandesamtExport::Eingaben e;
    e.Art = S::Bauland;
    const QDate tag(2026, 12, 15);
    e.Bundesland = Land::MV;
    const QString mv = TLandesamtExport::Dateiname(e, QStringLiteral("/ablage"), tag);
    e.Bundesland = Land::Saarland;
    const QString saar = TLandesamtExport::Dateiname(e, QStringLiteral("/ablage"), tag);
    EXPECT_EQ(mv, QStringLiteral("/ablage/StatLandesamtMV/ub_15122026.xls"));
    EXPECT_EQ(saar, QStringLiteral("/ablage/StatLandesamtSaarland/ub_15122026.xls"));
    e.Bundesland = Land::Thueringen;
    EXPECT_EQ(TLandesamtExport::Dateiname(e, QStringLiteral("/ablage"), tag),
              QStringLiteral("/ablage/StatLandesamtThueringen/ub15122026.txt"));
    e.Angaben.GAA_Text = QStringLiteral("07 Nord");
    EXPECT_EQ(TLandesamtExport::Dateiname(e, QStringLiteral("/ablage"), tag),
              QStringLiteral("/ablage/StatLandesamtThueringen/07ub15122026.txt"));
}

// The reports to the statistics bodies (GEWOS, upper committee, BBR,
// Staedtetag) on the example collection: its contracts carry their kind of
// building, so the rows of houses, blocks of flats and commercial buildings
// count them, as an SQL count does.
TEST_F(Beispiellieferungen, BerichteZaehlenHaeuserUndGewerbe)
{
    TDM_Statistiken st(dm.get());
    auto wert = [](const qz::documents::Tauschliste &p, const char *platzhalter) {
        for (const qz::documents::TauschObjekt &o : p)
            if (o.Platzhalter == QLatin1String(platzhalter))
                return o.Wert;
        return QStringLiteral("<fehlt>");
    };
    auto bebaut = [&](const char *typen) {
        return Zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = "
                                   "V.ID WHERE V.REG_JAHR BETWEEN 2012 AND 2025 AND V.VERTRAGSTYP IN (1, 3) AND "
                                   "V.GEEIGNET IN (1, 3) AND V.ART = 2 AND U.BAUW_TYP IN (")
                    + QString::fromLatin1(typen) + QLatin1Char(')'));
    };
    qz::documents::Bericht_GEWOS::Kriterien k;
    k.Geschaeftsjahr = QStringLiteral("2025");
    k.Reg_Jahr_Von = QStringLiteral("2012");
    k.Reg_Jahr_Bis = QStringLiteral("2025");
    const auto l = qz::documents::Bericht_GEWOS::Pruefen(k);
    ASSERT_TRUE(l);
    const qz::documents::Tauschliste p = qz::documents::Bericht_GEWOS::Paare(st, k, *l, -1, {}, {});
    struct Zeile {
        const char *platzhalter, *typen;
    };
    // houses, one- and two-family houses, blocks of flats, commercial buildings
    for (const Zeile &z : {Zeile {"@B24@", "2, 3, 4, 18, 25, 5, 6"}, Zeile {"@B26@", "2, 3, 4"},
                           Zeile {"@B28@", "7, 8, 9, 16, 19, 20"}, Zeile {"@B32@", "10, 11, 12, 13"}}) {
        const int n = bebaut(z.typen);
        EXPECT_GT(n, 0) << z.platzhalter;
        EXPECT_EQ(wert(p, z.platzhalter), qz::documents::Statistikzahlen::Anzahl(n)) << z.platzhalter;
    }

    // the upper committee: building land for one- and two-family houses
    qz::documents::Bericht_OGAA::Optionen o;
    o.Reg_Jahr_Von = QStringLiteral("2012");
    o.Reg_Jahr_Bis = QStringLiteral("2025");
    o.Geeignet_Ja_Bedingt = true;
    const auto lauf = qz::documents::Bericht_OGAA::Pruefen(o, -1);
    ASSERT_TRUE(lauf);
    const int efh = Zahl(QStringLiteral(
        "SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID WHERE V.REG_JAHR "
        "BETWEEN 2012 AND 2025 AND V.VERTRAGSTYP = 1 AND V.GEEIGNET IN (1, 3) AND V.ART = 1 AND "
        "COALESCE(V.GEMEINBEDARF_FLAG, 0) = 0 AND U.BAUW_TYP IN (2, 3, 4, 5, 6, 18)"));
    EXPECT_GT(efh, 0);
    EXPECT_EQ(wert(qz::documents::Bericht_OGAA::Paare(st, *lauf, o, QString()), "@B34@"),
              qz::documents::Statistikzahlen::Anzahl(efh));

    // BBR and Staedtetag of 2024: building land for houses, built houses
    const qz::documents::Tauschliste standard {qz::documents::TauschObjekt::Text("", ""),
                                               qz::documents::TauschObjekt::Text("@NAME_GAA@", "GAA"),
                                               qz::documents::TauschObjekt::Text("@SEITE_NR@", "1")};
    qz::documents::Bericht_BBR::Kriterien b;
    b.Berichtsjahr = QStringLiteral("2024");
    const qz::documents::Tauschliste auswahl {qz::documents::TauschObjekt::Text("@SEL_DATUM@", "heute"),
                                              qz::documents::TauschObjekt::Text("@SEL_NAME@", "Meier"),
                                              qz::documents::TauschObjekt::Text("@SEL_AZ@", "")};
    const qz::documents::Tauschliste bbr = qz::documents::Bericht_BBR::Paare(st, b, 2024, -1, auswahl, standard);
    const QString grund = QStringLiteral(" FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID WHERE "
                                         "V.VERTRAGSDATUM BETWEEN '2024-01-01' AND '2024-12-31' AND V.VERTRAGSTYP = 1 "
                                         "AND V.GEEIGNET = 1 AND COALESCE(V.GEMEINBEDARF_FLAG, 0) = 0 ");
    const int bauland = Zahl(QStringLiteral("SELECT COUNT(*)") + grund
                             + QStringLiteral("AND V.ART = 1 AND U.BAUW_TYP IN (2, 3, 4, 5, 6, 18)"));
    const int haeuser = Zahl(QStringLiteral("SELECT COUNT(*)") + grund
                             + QStringLiteral("AND V.ART = 2 AND U.BAUW_TYP IN (2, 3, 4, 5, 6, 7, 9, 20, 16, 25, 18)"));
    EXPECT_GT(bauland, 0);
    EXPECT_GT(haeuser, 0);
    EXPECT_EQ(wert(bbr, "@A4@"), qz::documents::Statistikzahlen::Anzahl(bauland));
    EXPECT_EQ(wert(bbr, "@B16@"), qz::documents::Statistikzahlen::Anzahl(haeuser));
    qz::documents::Bericht_Staedtetag::Kriterien d;
    d.Von = QDate(2024, 1, 1);
    d.Bis = QDate(2024, 12, 31);
    const int dst = Zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON "
                                        "U.ID_VERTRAGSDATEN = V.ID WHERE V.VERTRAGSDATUM BETWEEN '2024-01-01' AND "
                                        "'2024-12-31' AND V.VERTRAGSTYP = 1 AND V.GEEIGNET IN (1, 3) AND V.ART = 1 AND "
                                        "U.BAUW_TYP IN (2, 3, 4, 5, 6, 25, 18)"));
    EXPECT_GT(dst, 0);
    EXPECT_EQ(wert(qz::documents::Bericht_Staedtetag::Paare(st, d, -1, {}, standard), "@F211@"),
              qz::documents::Statistikzahlen::Anzahl(dst));
}

// The totals of the reports of 2024 equal the sum of their rows, and the
// totals are what an SQL count of the contracts finds: GEWOS "Anzahl aller
// registrierten Kaufverträge", the upper committee's "Kauffälle …
// insgesamt", BBR's "insgesamt" rows and the Staedtetag's condominiums.
// The example's built plots hold houses the BBR rows do not list, which
// its row of other residential buildings counts.
TEST_F(Beispiellieferungen, BerichtssummenGleichIhrenZeilen)
{
    TDM_Statistiken st(dm.get());
    auto zahl = [](const qz::documents::Tauschliste &p, const char *platzhalter) {
        for (const qz::documents::TauschObjekt &o : p)
            if (o.Platzhalter == QLatin1String(platzhalter)) {
                bool ok = false;
                const int n = QString(o.Wert).remove(QLatin1Char('.')).toInt(&ok);
                EXPECT_TRUE(ok) << platzhalter << " " << o.Wert.toStdString();
                return n;
            }
        ADD_FAILURE() << platzhalter << " fehlt";
        return -1;
    };
    auto summe = [&](const qz::documents::Tauschliste &p, std::initializer_list<const char *> zeilen) {
        int n = 0;
        for (const char *z : zeilen)
            n += zahl(p, z);
        return n;
    };
    const QString jahr = QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE V.REG_JAHR = 2024 AND ");

    qz::documents::Bericht_GEWOS::Kriterien k;
    k.Geschaeftsjahr = QStringLiteral("2024");
    k.Reg_Jahr_Von = k.Reg_Jahr_Bis = QStringLiteral("2024");
    const auto l = qz::documents::Bericht_GEWOS::Pruefen(k);
    ASSERT_TRUE(l);
    const qz::documents::Tauschliste g = qz::documents::Bericht_GEWOS::Paare(st, k, *l, -1, {}, {});
    const QString gewos = jahr + QStringLiteral("V.VERTRAGSTYP IN (1, 3) AND V.GEEIGNET IN (1, 3)");
    const int alle = Zahl(gewos);
    EXPECT_GT(alle, 0);
    EXPECT_EQ(zahl(g, "@A2@"), alle);
    // building land, other unbuilt land, built plots, condominiums and
    // what none of them counts (heritable building rights)
    EXPECT_EQ(summe(g, {"@B10@", "@B13@", "@B36@", "@B38@", "@B50@"}), alle);
    EXPECT_EQ(zahl(g, "@B50@"), Zahl(gewos
                                     + QStringLiteral(" AND (V.ART NOT IN (1, 2, 3, 4, 5, 6) OR (V.ART = 1 AND "
                                                      "V.GEMEINBEDARF_FLAG NOT IN (0, 1)))")));
    EXPECT_GT(zahl(g, "@B50@"), 0);
    EXPECT_EQ(zahl(g, "@B19@"), summe(g, {"@B10@", "@B13@"}));
    EXPECT_EQ(zahl(g, "@B10@"), summe(g, {"@B1@", "@B4@", "@B7@"}));
    EXPECT_EQ(zahl(g, "@B36@"), summe(g, {"@B24@", "@B28@", "@B30@", "@B32@", "@B34@"}));
    EXPECT_EQ(zahl(g, "@B36@"), Zahl(gewos + QStringLiteral(" AND V.ART = 2")));
    EXPECT_EQ(zahl(g, "@B38@"), Zahl(gewos + QStringLiteral(" AND V.ART IN (5, 6)")));
    EXPECT_EQ(zahl(g, "@B40@"), summe(g, {"@B42@", "@B44@", "@B46@"}));

    qz::documents::Bericht_OGAA::Optionen o;
    o.Reg_Jahr_Von = o.Reg_Jahr_Bis = QStringLiteral("2024");
    o.Geeignet_Ja_Bedingt = true;
    const auto lauf = qz::documents::Bericht_OGAA::Pruefen(o, -1);
    ASSERT_TRUE(lauf);
    const qz::documents::Tauschliste og = qz::documents::Bericht_OGAA::Paare(st, *lauf, o, QString());
    const int land = Zahl(jahr + QStringLiteral("V.VERTRAGSTYP = 1 AND V.GEEIGNET IN (1, 3) AND V.ART IN (1, 3, 4)"));
    EXPECT_GT(land, 0);
    EXPECT_EQ(zahl(og, "@B50@"), land);
    EXPECT_EQ(summe(og, {"@B1@", "@B16@", "@B21@", "@B26@", "@B30@", "@B34@", "@B38@", "@B42@", "@B46@", "@B51@"}),
              land);
    EXPECT_EQ(zahl(og, "@B1@"), summe(og, {"@B6@", "@B11@"}));
    // the construction-year table of condominiums: first sales of the year's new flats
    EXPECT_GT(zahl(og, "@H1@"), 0);

    const qz::documents::Tauschliste standard {qz::documents::TauschObjekt::Text("", ""),
                                               qz::documents::TauschObjekt::Text("@NAME_GAA@", "GAA"),
                                               qz::documents::TauschObjekt::Text("@SEITE_NR@", "1")};
    qz::documents::Bericht_BBR::Kriterien b;
    b.Berichtsjahr = QStringLiteral("2024");
    const qz::documents::Tauschliste bbr = qz::documents::Bericht_BBR::Paare(st, b, 2024, -1, standard, standard);
    EXPECT_EQ(zahl(bbr, "@A16@"), summe(bbr, {"@A4@", "@A10@", "@A19@"}));
    EXPECT_GT(zahl(bbr, "@B7@"), 0);
    EXPECT_EQ(zahl(bbr, "@B16@"), summe(bbr, {"@B4@", "@B10@", "@B13@", "@B7@"}));

    qz::documents::Bericht_Staedtetag::Kriterien d;
    d.Von = QDate(2024, 1, 1);
    d.Bis = QDate(2024, 12, 31);
    const qz::documents::Tauschliste dst = qz::documents::Bericht_Staedtetag::Paare(st, d, -1, {}, standard);
    EXPECT_GT(zahl(dst, "@F251@"), 0);
    EXPECT_EQ(zahl(dst, "@F251@"), summe(dst, {"@F261@", "@F271@", "@F281@"}));

    // for the walk: the letters as the clerk receives them
    const QString bilder = qEnvironmentVariable("QZ_BILDER");
    if (!bilder.isEmpty()) {
        qz::documents::TTexterzeugung t;
        t.Vorbereiten(qz::documents::Texteinstellungen {});
        t.Pfad_Textvorlagen = bilder + QStringLiteral("/vorlagen/");
        qz::documents::Bericht_GEWOS::Erzeuge_RTF_Dokument_GEWOS(t, *dm, k, bilder + QStringLiteral("/gewos.rtf"));
        o.Regierungsbezirk = QStringLiteral("Beispiel");
        qz::documents::Bericht_OGAA::Erzeuge_RTF_Dokument_OGAA(t, *dm, o, bilder + QStringLiteral("/ogaa.rtf"));
        qz::documents::Bericht_BBR::Erzeuge_RTF_Dokument_BBR(t, *dm, b, bilder + QStringLiteral("/bbr.rtf"));
    }
}

// The national market report figures of 2024: without a column defined
// there is nothing to write; with the office's columns (the contracts of
// the year, those of built plots) the CSV file and the workbook hold the
// year's row with the counts SQL finds.
TEST_F(Beispiellieferungen, BundesweiteZahlen)
{
    // the example's own columns: the year's row with the sales SQL counts and
    // a mean price of every kind
    {
        const QString jahr = QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE V.VERTRAGSDATUM BETWEEN "
                                            "'2024-01-01' AND '2024-12-31'");
        TImmobilienmarktbericht b(dm->Dienste().Datenbank, IMBD_Modus::Deutschland, false);
        b.Zeilen_Laden();
        b.Lese_Einstellungen();
        ASSERT_TRUE(b.Spalten_Definiert());
        TImmobilienmarktbericht::Auftrag a;
        a.Jahr_Text = QStringLiteral("2024");
        a.Zyklus = QStringLiteral("Jahr");
        a.CSV = true;
        TZyklus z = b.Erzeuge_Zeitraeume(a);
        ASSERT_EQ(z.Elemente.size(), 1);
        b.Berechne_Zeitraum(z.Elemente[0], a);
        const QString name = b.Dateiname(window.settings.Pfad_Statistiken, QStringLiteral("Beispiel2024"));
        ASSERT_EQ(b.Schreibe_CSV(z, name), name + QStringLiteral(".csv"));
        const QStringList zeilen = Zeilen(name + QStringLiteral(".csv"));
        ASSERT_EQ(zeilen.size(), 1);
        const QStringList werte = zeilen[0].split(u';');
        ASSERT_EQ(werte.size(), 8) << zeilen[0].toStdString();
        // a count takes the purchases, a mean price the purchases suitable
        // for evaluation: no gift or exchange at 0 €/m² among them
        EXPECT_EQ(werte[1].toInt(), Zahl(jahr + QStringLiteral(" AND V.VERTRAGSTYP = 1")));
        EXPECT_LT(werte[1].toInt(), Zahl(jahr));
        EXPECT_EQ(werte[2].toInt(), Zahl(jahr + QStringLiteral(" AND V.ART = 1 AND V.VERTRAGSTYP = 1")));
        for (int i : {3, 5, 7})
            EXPECT_GT(QLocale(QLocale::German).toDouble(werte[i]), 0) << zeilen[0].toStdString();
        const double bauland =
            scalar(QStringLiteral("SELECT AVG(U.KAUFPREIS_BEREINIGT_QM) FROM VERTRAGSDATEN V JOIN UNBEBAURLAND U ON "
                                  "U.ID_VERTRAGSDATEN = V.ID WHERE V.VERTRAGSDATUM BETWEEN '2024-01-01' AND "
                                  "'2024-12-31' AND V.ART = 1 AND V.VERTRAGSTYP = 1 AND V.GEEIGNET IN (1, 3)"))
                .toDouble();
        EXPECT_NEAR(QLocale(QLocale::German).toDouble(werte[3]), bauland, 0.01) << zeilen[0].toStdString();
        // the price per m² of living area over the sales that have one (an
        // office's price per m² of usable area is none)
        const double wohnflaeche =
            scalar(QStringLiteral("SELECT AVG(U.KAUFPREIS_BEREINIGT / S.FLAECHE_MEH_P) FROM VERTRAGSDATEN V JOIN "
                                  "UNBEBAURLAND U ON U.ID_VERTRAGSDATEN = V.ID JOIN SACHWERT S ON S.ID_VERTRAGSDATEN = "
                                  "V.ID WHERE V.VERTRAGSDATUM BETWEEN '2024-01-01' AND '2024-12-31' AND V.ART = 2 AND "
                                  "V.VERTRAGSTYP = 1 AND V.GEEIGNET IN (1, 3) AND S.FLAECHE_MEH_P > 0"))
                .toDouble();
        EXPECT_NEAR(QLocale(QLocale::German).toDouble(werte[5]), wohnflaeche, 0.01) << zeilen[0].toStdString();
    }
    // without a column defined there is nothing to write
    exec(QStringList {QStringLiteral("DELETE FROM STATISTIK_DYN"),
                      QStringLiteral("DELETE FROM EINSTELLUNGEN WHERE GRUPPE = 'IMBD'")});
    TImmobilienmarktbericht ohne(dm->Dienste().Datenbank, IMBD_Modus::Deutschland, false);
    ohne.Zeilen_Laden();
    ohne.Lese_Einstellungen();
    EXPECT_FALSE(ohne.Spalten_Definiert());

    exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, GRUPPE, KUERZEL, WERT) VALUES (900001, 'IMBD', "
                        "'GESAMTSPALTEN', '3')"));
    int id = 900000;
    for (const auto &[nr, sql] : {std::pair(2, "SELECT COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN"),
                                  std::pair(3, "SELECT COUNT(vertragsdaten.ID) AS SPALTENWERT FROM VERTRAGSDATEN "
                                               "WHERE vertragsdaten.ART = 2")})
        exec(QStringLiteral("INSERT INTO STATISTIK_DYN (ID, SPALTENNR, BEZ, SQL) VALUES (%1, %2, 'Spalte %2', '%3')")
                 .arg(++id)
                 .arg(nr)
                 .arg(QString::fromLatin1(sql)));
    const QString jahr = QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE V.VERTRAGSDATUM BETWEEN "
                                        "'2024-01-01' AND '2024-12-31'");
    const int alle = Zahl(jahr), bebaut = Zahl(jahr + QStringLiteral(" AND V.ART = 2"));
    ASSERT_GT(bebaut, 0);

    TImmobilienmarktbericht b(dm->Dienste().Datenbank, IMBD_Modus::Deutschland, false);
    b.Zeilen_Laden();
    b.Lese_Einstellungen();
    ASSERT_TRUE(b.Spalten_Definiert());
    const QString name = b.Dateiname(window.settings.Pfad_Statistiken, QStringLiteral("2024"));
    for (bool xls : {false, true}) {
        TImmobilienmarktbericht::Auftrag a;
        a.Jahr_Text = QStringLiteral("2024");
        a.Zyklus = QStringLiteral("Jahr");
        a.XLS = xls;
        a.CSV = !xls;
        TZyklus z = b.Erzeuge_Zeitraeume(a);
        ASSERT_EQ(z.Elemente.size(), 1);
        b.Berechne_Zeitraum(z.Elemente[0], a);
        if (!xls) {
            ASSERT_EQ(b.Schreibe_CSV(z, name), name + QStringLiteral(".csv"));
            EXPECT_EQ(Zeilen(name + QStringLiteral(".csv")),
                      QStringList {QStringLiteral("2024;%1;%2").arg(alle).arg(bebaut)});
            continue;
        }
        const QString datei = b.Schreibe_XLS(z, name);
        ASSERT_EQ(datei, name + QStringLiteral(".xlsx"));
        const QList<QVariantList> blatt = qz::lookup::Arbeitsmappe_Blatt(datei, QStringLiteral("2024"));
        ASSERT_EQ(blatt.size(), 1);
        EXPECT_EQ(blatt[0].value(0).toInt(), 2024);
        EXPECT_EQ(blatt[0].value(1).toInt(), alle);
        EXPECT_EQ(blatt[0].value(2).toInt(), bebaut);
    }
}

// The BBR text file of 2024: its 55 lines in code page 1252, each block's
// number of sales as the letter to the BBR counts it; the run says where
// it wrote the file.
TEST_F(Beispiellieferungen, BBRTextdatei)
{
    TDM_Statistiken st(dm.get());
    const QString datei = TBBR_Textdatei::Vorgeschlagener_Name(window.settings.Pfad_Statistiken, QDate(2025, 1, 20));
    TBBR_Textdatei::Angaben a;
    a.Berichtsjahr = QStringLiteral("2024");
    a.Berichtsraum = QStringLiteral("Weilingen");
    EXPECT_TRUE(TBBR_Textdatei::Schreibe_BBR_Textdatei(st, datei, a));
    // the run ends saying where the file is
    EXPECT_EQ(dialogs.texts(), QStringList {QStringLiteral("Exportdatei\n") + QDir::toNativeSeparators(datei)
                                            + QStringLiteral("\nwurde geschrieben.")});
    const QStringList zeilen = Zeilen(datei);
    ASSERT_EQ(zeilen.size(), 55);
    EXPECT_EQ(zeilen[0], QStringLiteral("Berichtsjahr:    2024"));
    QList<int> faelle;
    for (const QString &z : zeilen)
        if (z.startsWith(QStringLiteral("Fälle Anzahl: ")))
            faelle << z.mid(14).remove(QLatin1Char('.')).toInt();
    qz::documents::Bericht_BBR::Kriterien k;
    k.Berichtsjahr = a.Berichtsjahr;
    const qz::documents::Tauschliste standard {qz::documents::TauschObjekt::Text("", ""),
                                               qz::documents::TauschObjekt::Text("@NAME_GAA@", ""),
                                               qz::documents::TauschObjekt::Text("@SEITE_NR@", "")};
    const qz::documents::Tauschliste brief = qz::documents::Bericht_BBR::Paare(st, k, 2024, -1, standard, standard);
    QList<int> imBrief;
    for (const char *p :
         {"@A4@", "@A10@", "@A16@", "@A22@", "@A25@", "@B4@", "@B10@", "@B13@", "@B16@", "@B19@", "@C4@", "@C7@"})
        for (const qz::documents::TauschObjekt &o : brief)
            if (o.Platzhalter == QLatin1String(p))
                imBrief << QString(o.Wert).remove(QLatin1Char('.')).toInt();
    EXPECT_EQ(faelle, imBrief);
    EXPECT_GT(std::accumulate(faelle.begin(), faelle.end(), 0), 0);
}

// Iris.NRW from a free selection of the contracts of 2024: condominiums and
// one-family houses each in a workbook with a row per contract delivered and
// the run's counts. Read back, a text column holds text in every row (keys
// with their leading zeros), a date column the contract's day shown
// German (day.month.year).
TEST_F(Beispiellieferungen, IrisNRW)
{
    qz::test::Freie_Selektion suche(dm->Dienste().Suchliste);
    suche.sql = {QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID"), QStringLiteral("FROM VERTRAGSDATEN"),
                 QStringLiteral("WHERE VERTRAGSDATEN.REG_JAHR = 2024"),
                 QStringLiteral("ORDER BY VERTRAGSDATEN.REG_JAHR,VERTRAGSDATEN.REG_NR")};
    for (bool etw : {true, false}) {
        TIrisNRWExport lauf(dm->Dienste().Datenbank, suche, window.settings);
        TIrisNRWExport::Eingaben e;
        e.ETW = etw;
        e.Gemeindekennzeichen = QStringLiteral("05111000");
        e.Gemeinde = QStringLiteral("Weilingen");
        e.Gutachterausschusskennziffer = QStringLiteral("123");
        e.Bezeichnung = QStringLiteral("Gutachterausschuss");
        e.Bezugssystem = QStringLiteral("ETRS89");
        e.Datei = statistik.filePath(etw ? QStringLiteral("b_etw.xlsx") : QStringLiteral("b_efh.xlsx"));
        e.Word_Version = 16;
        dialogs.messages.clear();
        const bool ok = lauf.Ausfuehren(e);
        SCOPED_TRACE(Text(lauf.Protokoll).toStdString() + "\n" + dialogs.texts().join('\n').toStdString());
        ASSERT_TRUE(ok);
        const QList<QVariantList> blatt =
            qz::lookup::Arbeitsmappe_Blatt(e.Datei, qz::lookup::Arbeitsmappe_Blaetter(e.Datei).value(0));
        EXPECT_EQ(blatt.size(), lauf.Zeilen.size());
        const int geliefert = int(lauf.Zeilen.size()) - 1;
        EXPECT_GT(geliefert, 0);
        EXPECT_TRUE(lauf.Protokoll.last().startsWith(qz::officialstats::Vertraege(geliefert) + " ausgegeben, "))
            << lauf.Protokoll.last().toStdString();
        const std::vector<qz::officialstats::iris::Spalte> &spalten = qz::officialstats::iris::Spalten(etw);
        // contracts registered in 2024 were made in 2024 or the year before
        const double erster = double(QDate(1899, 12, 30).daysTo(QDate(2023, 1, 1)));
        int texte = 0, daten = 0;
        for (size_t c = 0; c < spalten.size(); ++c) {
            const QString format = QString::fromLatin1(spalten[c].Format);
            for (int z = 1; z < blatt.size(); ++z) {
                const QVariant zelle = blatt[z].value(int(c));
                if (!zelle.isValid())
                    continue;
                const std::string wo = std::string(spalten[c].Titel) + " " + std::to_string(z);
                if (format == QLatin1String("@")) {
                    EXPECT_EQ(zelle.typeId(), QMetaType::QString) << wo;
                    ++texte;
                } else if (format == QLatin1String("TT.MM.JJJJ")) {
                    EXPECT_NE(zelle.typeId(), QMetaType::QString) << wo;
                    if (QString::fromUtf8(spalten[c].Titel).startsWith(QStringLiteral("Kaufvertrags"))) {
                        EXPECT_GE(zelle.toDouble(), erster) << wo;
                        EXPECT_LE(zelle.toDouble(), erster + 730) << wo;
                    }
                    ++daten;
                }
            }
        }
        EXPECT_GT(texte, 0);
        EXPECT_GT(daten, 0);
        const QString stile = QString::fromUtf8(qz::test::Zip_Teil(e.Datei, "xl/styles.xml"));
        EXPECT_TRUE(stile.contains(QStringLiteral("formatCode=\"DD.MM.YYYY\""))) << stile.toStdString();
        // the municipality key keeps its leading zero
        const int gkz = int(std::find_if(spalten.begin(), spalten.end(),
                                         [](const auto &s) { return QByteArray(s.Titel).startsWith("Gemeindekenn"); })
                            - spalten.begin());
        EXPECT_EQ(blatt.value(1).value(gkz).toString(), e.Gemeindekennzeichen);
    }
}

// What the receiving office needs and the settings or the window lack is
// asked for before the run, in one form, and reaches the file: the sender
// of the DatML message (kept in the settings for the next run), the
// committee's values of Iris.NRW (kept too) and the contact data of the
// Staedtetag letter. A form cancelled writes nothing.
TEST_F(Beispiellieferungen, FehlendeAngabenWerdenErfragtUndGeschrieben)
{
    struct Fall {
        const char *name;
        std::function<void()> leeren;
        QMap<QString, QString> antworten;
        // runs the delivery into a new file; its path, empty when none
        std::function<QString(const QString &ziel)> lauf;
        // the texts of the file the answers must stand in
        std::function<QString(const QString &datei)> lesen;
        QStringList erwartet;
        std::function<bool()> gemerkt; // the answers kept where the office keeps them
    };
    auto datml = [&](const QString &) {
        TKaufwerteExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        TKaufwerteExport::Eingaben e;
        e.Jahr = QStringLiteral("2024");
        e.Quartal = 2;
        e.Empfaenger = QStringLiteral("05");
        e.Berichtseinheit = QStringLiteral("1234567");
        return lauf.Ausfuehren(e).Datei;
    };
    // the sender's texts, and the class of its identifier
    auto xml = [](const QString &datei) {
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QDomDocument d;
        d.setContent(&f, true);
        const QDomElement absender =
            d.elementsByTagNameNS(TDatMLNachricht::Namensraum, QStringLiteral("absender")).at(0).toElement();
        return absender.text() + QLatin1Char('|')
               + absender.firstChildElement(QStringLiteral("kennung")).attribute(QStringLiteral("klasse"));
    };
    qz::test::Freie_Selektion suche(dm->Dienste().Suchliste);
    suche.sql = {QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID"), QStringLiteral("FROM VERTRAGSDATEN"),
                 QStringLiteral("WHERE VERTRAGSDATEN.REG_JAHR = 2024")};
    auto iris = [&](const QString &ziel) {
        TIrisNRWExport lauf(dm->Dienste().Datenbank, suche, window.settings);
        TIrisNRWExport::Eingaben e;
        e.Datei = ziel + QStringLiteral(".xlsx");
        e.Word_Version = 16;
        return lauf.Ausfuehren(e) ? e.Datei : QString();
    };
    auto mappe = [](const QString &datei) {
        const QList<QVariantList> blatt =
            qz::lookup::Arbeitsmappe_Blatt(datei, qz::lookup::Arbeitsmappe_Blaetter(datei).value(0));
        QStringList zeile;
        for (const QVariant &v : blatt.value(1))
            zeile << v.toString();
        return zeile.join(QLatin1Char('|'));
    };
    qz::documents::Bericht_Staedtetag::Kriterien dst;
    dst.Von = QDate(2024, 1, 1);
    dst.Bis = QDate(2024, 12, 31);
    dst.Anrede = QStringLiteral("Frau");
    dst.Name = QStringLiteral("Berg");
    auto staedtetag = [&](const QString &ziel) {
        qz::documents::TTexterzeugung t;
        t.Vorbereiten(qz::documents::Texteinstellungen {});
        t.Pfad_Textvorlagen = system.filePath(QStringLiteral("Vorlagen/"));
        return qz::documents::Bericht_Staedtetag::Erzeuge_RTF_Dokument_Staedtetag(t, *dm, dst,
                                                                                  ziel + QStringLiteral(".rtf"));
    };
    auto rtf = [](const QString &datei) {
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll());
    };
    const std::vector<Fall> faelle = {
        {"DatML",
         [&] {
             window.settings.SetCore_Benutzer(QString());
             window.settings.SetCore_Ort(QStringLiteral(" "));
         },
         {{QStringLiteral("Benutzerkennung eSTATISTIK.core (MELDID)"), QStringLiteral("DEMELD0815")},
          {QStringLiteral("Ort"), QStringLiteral("Nordstadt")}},
         datml,
         xml,
         {QStringLiteral("DEMELD0815"), QStringLiteral("Nordstadt"), QStringLiteral("Marktplatz"),
          QStringLiteral("|MELDID")},
         [&] {
             return window.settings.GetCore_Benutzer() == QLatin1String("DEMELD0815")
                    && window.settings.GetCore_Ort() == QLatin1String("Nordstadt");
         }},
        {"Iris.NRW",
         [&] {
             window.settings.SetIrisNRW_Gemeinde(QString());
             window.settings.SetIrisNRW_Bezugssystem(QString());
         },
         {{QStringLiteral("Gemeindekennzeichen"), QStringLiteral("05111000")},
          {QStringLiteral("Gemeinde"), QStringLiteral("Weilingen")},
          {QStringLiteral("Gutachterausschusskennziffer"), QStringLiteral("123")},
          {QStringLiteral("Bezeichnung des Gutachterausschusses"), QStringLiteral("Gutachterausschuss Weilingen")},
          {QStringLiteral("Koord.-Bezugssystem"), QStringLiteral("ETRS89")}},
         iris,
         mappe,
         {QStringLiteral("05111000|Weilingen|123|Gutachterausschuss Weilingen|"), QStringLiteral("|ETRS89|")},
         [&] {
             return window.settings.GetIrisNRW_Gemeinde() == QLatin1String("Weilingen")
                    && window.settings.GetIrisNRW_Bezugssystem() == QLatin1String("ETRS89");
         }},
        // a committee without a fax: its place stays empty
        {"Staedtetag",
         [] {},
         {{QStringLiteral("Telefon"), QStringLiteral("0211 4711")},
          {QStringLiteral("E-Mail"), QStringLiteral("gaa@weilingen.de")},
          {QStringLiteral("Einwohnerzahl"), QStringLiteral("52000")}},
         staedtetag,
         rtf,
         {QStringLiteral("Ansprechpartner: Frau Berg"),
          QStringLiteral("Telefon: 0211 4711, Telefax: , E-Mail: gaa@weilingen.de, Einwohnerzahl: 52000")},
         [] { return true; }},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // cancelled: nothing written
        f.leeren();
        dialogs.messages.clear();
        dialogs.valueAnswers.clear();
        EXPECT_TRUE(f.lauf(statistik.filePath(QStringLiteral("abbruch%1").arg(++n))).isEmpty());
        ASSERT_EQ(dialogs.askedFields.size(), n);
        QStringList gefragt = dialogs.askedFields.last();
        gefragt.sort();
        EXPECT_EQ(gefragt, QStringList(f.antworten.keys()));
        // answered: in the file
        dialogs.valueAnswers << f.antworten;
        const QString datei = f.lauf(statistik.filePath(QStringLiteral("antwort%1").arg(n)));
        ASSERT_FALSE(datei.isEmpty()) << dialogs.texts().join('\n').toStdString();
        EXPECT_EQ(dialogs.askedFields.size(), n + 1);
        const QString inhalt = f.lesen(datei);
        for (const QString &e : f.erwartet)
            EXPECT_TRUE(inhalt.contains(e)) << e.toStdString() << "\n" << inhalt.left(2000).toStdString();
        EXPECT_TRUE(f.gemerkt());
        ++n;
    }
}

// A report of a period without contracts (2030) writes no document and
// says why, as the deliveries do; the document of an earlier period under
// the same name stays as it was. A period with contracts is written.
TEST_F(Beispiellieferungen, BerichtOhneVertraegeSchreibtNichts)
{
    qz::documents::TTexterzeugung t;
    t.Vorbereiten(qz::documents::Texteinstellungen {});
    t.Pfad_Textvorlagen = system.filePath(QStringLiteral("Vorlagen/"));
    TDM_Statistiken st(dm.get());
    auto gewos = [&](const QString &jahr, const QString &ziel) {
        qz::documents::Bericht_GEWOS::Kriterien k;
        k.Geschaeftsjahr = k.Reg_Jahr_Von = k.Reg_Jahr_Bis = jahr;
        return qz::documents::Bericht_GEWOS::Erzeuge_RTF_Dokument_GEWOS(t, *dm, k, ziel);
    };
    struct Fall {
        const char *name;
        const char *was;
        std::function<QString(const QString &ziel)> lauf;
    };
    const std::vector<Fall> faelle = {
        {"GEWOS", "kein Dokument", [&](const QString &ziel) { return gewos(QStringLiteral("2030"), ziel); }},
        {"Staedtetag", "kein Dokument",
         [&](const QString &ziel) {
             qz::documents::Bericht_Staedtetag::Kriterien k;
             k.Von = QDate(2030, 1, 1);
             k.Bis = QDate(2030, 12, 31);
             k.Name = k.Telefon = k.Telefax = k.EMail = k.Einwohnerzahl = QStringLiteral("x");
             return qz::documents::Bericht_Staedtetag::Erzeuge_RTF_Dokument_Staedtetag(t, *dm, k, ziel);
         }},
        {"BBR", "kein Dokument",
         [&](const QString &ziel) {
             qz::documents::Bericht_BBR::Kriterien k;
             k.Berichtsjahr = QStringLiteral("2030");
             return qz::documents::Bericht_BBR::Erzeuge_RTF_Dokument_BBR(t, *dm, k, ziel);
         }},
        {"OGAA", "kein Dokument",
         [&](const QString &ziel) {
             qz::documents::Bericht_OGAA::Optionen o;
             o.Reg_Jahr_Von = o.Reg_Jahr_Bis = QStringLiteral("2030");
             return qz::documents::Bericht_OGAA::Erzeuge_RTF_Dokument_OGAA(t, *dm, o, ziel).join(QLatin1Char('|'));
         }},
        {"BBR-Textdatei", "keine Datei",
         [&](const QString &ziel) {
             return TBBR_Textdatei::Schreibe_BBR_Textdatei(st, ziel, {QStringLiteral("2030")}) ? ziel : QString();
         }},
    };
    auto lesen = [](const QString &datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString ziel = statistik.filePath(QStringLiteral("Verwalter Mitteilung.rtf"));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        {
            QFile alt(ziel);
            ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
            alt.write("Mitteilung 2024");
        }
        dialogs.messages.clear();
        EXPECT_TRUE(f.lauf(ziel).isEmpty());
        EXPECT_EQ(lesen(ziel), QByteArray("Mitteilung 2024"));
        EXPECT_EQ(dialogs.texts(), QStringList {qz::officialstats::Nichts_Gezaehlt(QString::fromLatin1(f.was))});
    }
    // a period with contracts is written
    EXPECT_EQ(gewos(QStringLiteral("2024"), ziel), ziel);
    EXPECT_TRUE(lesen(ziel).startsWith("{\\rtf"));
}

// The names the clerk gives the reports carry no period ("Verwalter
// Mitteilung GEWOS.rtf"): a report that would replace the document of
// another period names both and asks, No keeps the document; the same
// period again replaces it without a question.
TEST_F(Beispiellieferungen, BerichtUeberschreibtKeinenAnderenZeitraumStumm)
{
    qz::documents::TTexterzeugung t;
    t.Vorbereiten(qz::documents::Texteinstellungen {});
    t.Pfad_Textvorlagen = system.filePath(QStringLiteral("Vorlagen/"));
    TDM_Statistiken st(dm.get());
    struct Fall {
        const char *name;
        const char *zeitraum; // %1 the year
        std::function<bool(int jahr, const QString &ziel)> lauf;
        const char *datei;
    };
    const std::vector<Fall> faelle = {
        {"GEWOS", "Mitteilung GEWOS, Registrierjahre %1 bis %1",
         [&](int jahr, const QString &ziel) {
             qz::documents::Bericht_GEWOS::Kriterien k;
             k.Geschaeftsjahr = k.Reg_Jahr_Von = k.Reg_Jahr_Bis = QString::number(jahr);
             return !qz::documents::Bericht_GEWOS::Erzeuge_RTF_Dokument_GEWOS(t, *dm, k, ziel).isEmpty();
         },
         "Verwalter Mitteilung GEWOS.rtf"},
        {"Staedtetag", "Mitteilung Deutscher Städtetag, 01.01.%1 bis 31.12.%1, NORD",
         [&](int jahr, const QString &ziel) {
             qz::documents::Bericht_Staedtetag::Kriterien k;
             k.Von = QDate(jahr, 1, 1);
             k.Bis = QDate(jahr, 12, 31);
             k.Raum = QStringLiteral("NORD");
             k.Name = k.Telefon = k.EMail = k.Einwohnerzahl = QStringLiteral("x");
             return !qz::documents::Bericht_Staedtetag::Erzeuge_RTF_Dokument_Staedtetag(t, *dm, k, ziel).isEmpty();
         },
         "Verwalter Mitteilung DST.rtf"},
        {"BBR", "Mitteilung BBR, Berichtsjahr %1",
         [&](int jahr, const QString &ziel) {
             qz::documents::Bericht_BBR::Kriterien k;
             k.Berichtsjahr = QString::number(jahr);
             return !qz::documents::Bericht_BBR::Erzeuge_RTF_Dokument_BBR(t, *dm, k, ziel).isEmpty();
         },
         "Verwalter Mitteilung BBR.rtf"},
        {"OGAA", "Mitteilung OGAA, Registrierjahre %1 bis %1",
         [&](int jahr, const QString &ziel) {
             qz::documents::Bericht_OGAA::Optionen o;
             o.Reg_Jahr_Von = o.Reg_Jahr_Bis = QString::number(jahr);
             return !qz::documents::Bericht_OGAA::Erzeuge_RTF_Dokument_OGAA(t, *dm, o, ziel).isEmpty();
         },
         "Verwalter Mitteilung OGAA.rtf"},
        {"BBR-Textdatei", "BBR-Textdatei, Berichtsjahr %1",
         [&](int jahr, const QString &ziel) {
             return TBBR_Textdatei::Schreibe_BBR_Textdatei(st, ziel, {QString::number(jahr)});
         },
         "20250102_bbr.txt"},
    };
    auto lesen = [](const QString &datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto fragen = [&] {
        QStringList f;
        for (const QString &t : dialogs.texts())
            if (t.startsWith(QStringLiteral("Die Datei \"")))
                f << t;
        return f;
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString ziel = statistik.filePath(QString::fromUtf8(f.datei));
        const QString z2024 = QStringLiteral("\"") + QString::fromUtf8(f.zeitraum).arg(2024) + QLatin1Char('"');
        const QString z2023 = QStringLiteral("\"") + QString::fromUtf8(f.zeitraum).arg(2023) + QLatin1Char('"');
        dialogs.messages.clear();
        dialogs.answers.clear();
        ASSERT_TRUE(f.lauf(2024, ziel)) << dialogs.texts().join('\n').toStdString();
        EXPECT_TRUE(fragen().isEmpty());
        const QByteArray erste = lesen(ziel);
        // another period: asked, No keeps the document
        dialogs.messages.clear();
        dialogs.answers = {qz::ModalResult::No};
        EXPECT_FALSE(f.lauf(2023, ziel));
        ASSERT_EQ(fragen().size(), 1) << dialogs.texts().join('\n').toStdString();
        const QString frage = fragen().first();
        EXPECT_TRUE(frage.startsWith(QStringLiteral("Die Datei \"") + QDir::toNativeSeparators(ziel)
                                     + QStringLiteral("\" enthält die Lieferung ") + z2024))
            << frage.toStdString();
        EXPECT_TRUE(frage.endsWith(QStringLiteral("Soll sie durch die Lieferung ") + z2023
                                   + QStringLiteral(" ersetzt werden?")))
            << frage.toStdString();
        EXPECT_EQ(lesen(ziel), erste);
        // the same period again: no question
        dialogs.messages.clear();
        dialogs.answers.clear();
        EXPECT_TRUE(f.lauf(2024, ziel));
        EXPECT_TRUE(fragen().isEmpty()) << fragen().join('\n').toStdString();
        // Yes replaces it
        dialogs.messages.clear();
        dialogs.answers = {qz::ModalResult::Yes};
        EXPECT_TRUE(f.lauf(2023, ziel));
        EXPECT_EQ(fragen().size(), 1);
    }
}

// The finance administration's file names carry no year: a run that would
// replace the file of another period says what the file holds and asks (No
// keeps it); a run of a period without contracts names the older file it
// leaves in the folder with its period; the same period again replaces it
// without a question.
TEST_F(Beispiellieferungen, FinanzverwaltungUeberschreibtKeinenAnderenZeitraumStumm)
{
    // the quarters 1 of two years with building land recorded
    QList<int> jahre;
    for (int jahr = 2024; jahr >= 2012 && jahre.size() < 2; --jahr)
        if (Zahl(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN V WHERE V.DATUM_ERSTELLT BETWEEN '%1-01-01' AND "
                                "'%1-03-31 23:59:59' AND V.VERTRAGSTYP IN (1, 2) AND V.GEEIGNET IN (1, 3) AND "
                                "V.ART IN (1, 3)")
                     .arg(jahr))
            > 0)
            jahre << jahr;
    ASSERT_EQ(jahre.size(), 2);
    const QString datei =
        TFinanzverwaltungRLPExport::Dateiname(1, QStringLiteral("27"), 1, window.settings.Pfad_Statistiken);
    EXPECT_EQ(QFileInfo(datei).fileName(), QStringLiteral("f1  2721.dat"));
    auto lauf = [&](int jahr, QList<qz::ModalResult> antworten = {}) {
        TFinanzverwaltungRLPExport l(modul, dm->Dienste().Datenbank, window.settings);
        TFinanzverwaltungRLPExport::Eingaben e;
        e.Satzart = 1;
        e.Jahr = QString::number(jahr);
        e.Quartal = 1;
        e.Datei = datei;
        dialogs.messages.clear();
        dialogs.answers = antworten;
        const bool ok = l.Ausfuehren(e);
        return std::make_pair(ok, l.Protokoll);
    };
    auto inhalt = [&] {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto lieferung = [](int jahr) { return QStringLiteral("\"F1, 1. Quartal %1\"").arg(jahr); };

    ASSERT_TRUE(lauf(jahre[0]).first);
    EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("Export abgeschlossen.")));
    const QByteArray erste = inhalt();

    // another year: the question names both deliveries; No keeps the file
    auto [ok, protokoll] = lauf(jahre[1], {qz::ModalResult::No});
    EXPECT_FALSE(ok);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].buttons, qz::DialogButton::Yes | qz::DialogButton::No);
    const QString frage = dialogs.texts().value(0);
    EXPECT_TRUE(frage.startsWith(QStringLiteral("Die Datei \"") + datei + QStringLiteral("\" enthält die Lieferung ")
                                 + lieferung(jahre[0])))
        << frage.toStdString();
    EXPECT_TRUE(frage.endsWith(QStringLiteral("Soll sie durch die Lieferung ") + lieferung(jahre[1])
                               + QStringLiteral(" ersetzt werden?")))
        << frage.toStdString();
    EXPECT_EQ(inhalt(), erste);
    EXPECT_EQ(protokoll.last(), QStringLiteral("Die Datei ") + datei + QStringLiteral(" wurde nicht ersetzt; die ")
                                    + QStringLiteral("Lieferung ") + lieferung(jahre[1])
                                    + QStringLiteral(" wurde nicht geschrieben."));
    // Yes replaces it
    EXPECT_TRUE(lauf(jahre[1], {qz::ModalResult::Yes}).first);
    EXPECT_NE(inhalt(), erste);
    const QByteArray zweite = inhalt();

    // a period without contracts writes nothing and names the file it leaves
    std::tie(ok, protokoll) = lauf(2030);
    EXPECT_FALSE(ok);
    EXPECT_EQ(inhalt(), zweite);
    const QString bleibt = QStringLiteral("Im Ordner liegt weiterhin die Datei \"") + datei
                           + QStringLiteral("\" mit der Lieferung ") + lieferung(jahre[1]);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(qz::officialstats::Nichts_Geliefert(0) + QLatin1Char('\n') + bleibt))
        << dialogs.texts()[0].toStdString();
    EXPECT_TRUE(dialogs.texts()[0].endsWith(QStringLiteral("; sie gehört nicht zur Lieferung ") + lieferung(2030)
                                            + QLatin1Char('.')));
    EXPECT_TRUE(protokoll.last().startsWith(bleibt)) << protokoll.last().toStdString();

    // the same period again: no question
    EXPECT_TRUE(lauf(jahre[1]).first);
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("Export abgeschlossen.")));
}

// The house price index of the first quarter delivers the year before's
// four quarters beside its own: each file is registered for the delivery
// list (eSTATISTIK.core) under the year and quarter it holds.
TEST_F(Beispiellieferungen, HaeuserpreisindexErstesQuartalMitDemVorjahr)
{
    THPIExport lauf(modul, dm->Dienste().Datenbank, window.settings);
    int sekunde = 0;
    lauf.Uhr = [&] { return QDateTime(QDate(2025, 4, 20), QTime(9, 30, sekunde++)); };
    THPIExport::Eingaben e;
    e.Jahr = QStringLiteral("2025");
    e.Quartal = 1;
    e.Satzart = 4; // all residential property
    e.Berichtseinheit = QStringLiteral("0512345");
    const THPIExport::Ergebnis r = lauf.Ausfuehren(e);
    SCOPED_TRACE(Text(lauf.Protokoll).toStdString());
    // the year before's four quarters, each with sales in the example
    QStringList vorjahr;
    for (const QString &d : r.Dateien)
        if (QFileInfo(d).fileName().contains(QStringLiteral("V_")))
            vorjahr << d;
    ASSERT_EQ(vorjahr.size(), 4);
    for (const QString &datei : r.Dateien) {
        const QString name = QFileInfo(datei).fileName();
        const int quartal = name.mid(name.indexOf(QStringLiteral("_Q")) + 2, 1).toInt();
        const int jahr = name.contains(QStringLiteral("V_")) ? 2024 : 2025;
        EXPECT_EQ(scalar(QStringLiteral("SELECT JAHR FROM CORE WHERE ORIGINALDATEI = '%1'").arg(datei)).toInt(), jahr)
            << name.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT QUARTAL FROM CORE WHERE ORIGINALDATEI = '%1'").arg(datei)).toInt(),
                  quartal)
            << name.toStdString();
    }
}
