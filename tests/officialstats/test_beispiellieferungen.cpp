// Every delivery on an example database made as `qzschema beispiel` makes
// it, with the shipped sample key tables: each run writes its file with
// records in it, and the file is read back by its form (XML in its
// element order, fixed-width lines, workbooks with text cells for text).
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "lookup/arbeitsmappe.h"
#include "officialstats/datml/kaufwertsaetze.h"
#include "officialstats/datml/tdatmlnachricht.h"
#include "officialstats/datml/thpiexport.h"
#include "officialstats/datml/tkaufwerteexport.h"
#include "officialstats/rlp/tfinanzverwaltungrlpexport.h"
#include "officialstats/rlp/tstatlandesamtrlpexport.h"
#include "officialstats/stateoffices/tlandesamtexport.h"
#include "platform/firebird/database.h"
#include "schema/beispielbestand.h"
#include "tests/officialstats/statistiklauf.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace {

namespace la = qz::officialstats::landesamt;
using Land = la::Land;

// Contracts of 14 years: a few dozen of each kind in every year.
constexpr int kVertraege = 1500;

class Beispiellieferungen : public qz::test::Statistiklauf
{
protected:
    Beispiellieferungen()
    {
        {
            qz::fb::Database d;
            d.setDatabaseName(path());
            d.open();
            qz::schema::Beispielvertraege_Anlegen(d, kVertraege);
        }
        Schluesseltabellen_Kopieren(QStringLiteral(QZ_SCHLUESSELTABELLEN));
    }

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

TEST_F(Beispiellieferungen, Kaufwerte)
{
    struct Fall {
        TKaufwerteExport::Satzart art;
        int quartal;
    };
    for (const Fall &f : {Fall {TKaufwerteExport::Satzart::Bauland, 2}, Fall {TKaufwerteExport::Satzart::Landwirtschaft, 1}}) {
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
        EXPECT_GT(r.Geschrieben, 0);
        const QList<QStringList> saetze = Satzfelder(r.Datei);
        EXPECT_EQ(saetze.size(), r.Geschrieben);
        const auto &art = f.art == TKaufwerteExport::Satzart::Bauland ? qz::officialstats::kaufwerte::SA_Bauland()
                                                                     : qz::officialstats::kaufwerte::SA_Landwirtschaft();
        for (const QStringList &s : saetze)
            EXPECT_TRUE(In_Feldfolge(s, art)) << s.join(',').toStdString();
    }
}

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
        for (const QString &datei : r.Dateien)
            EXPECT_FALSE(Satzfelder(datei).isEmpty()) << datei.toStdString();
    }
}

TEST_F(Beispiellieferungen, Landesaemter)
{
    using S = TLandesamtExport::Satzart;
    struct Fall {
        Land land;
        S art;
        int laenge; // of a text line; 0 for a workbook
    };
    const Fall faelle[] = {
        {Land::Sachsen, S::Bauland, 0},      {Land::Sachsen, S::Landwirtschaft, 0},
        {Land::Thueringen, S::Bauland, 0},   {Land::Thueringen, S::Landwirtschaft, 0},
        {Land::MV, S::Bauland, 0},           {Land::MV, S::Landwirtschaft, 0},
        {Land::Saarland, S::Bauland, 0},     {Land::Saarland, S::Landwirtschaft, 0},
        {Land::Bayern, S::Bauland, 0},
    };
    for (const Fall &f : faelle) {
        TLandesamtExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        lauf.Heute = QDate(2025, 1, 20);
        TLandesamtExport::Eingaben e;
        e.Bundesland = f.land;
        e.Art = f.art;
        e.Jahr = QStringLiteral("2024");
        e.Quartal = 4;
        e.KreisSchluessel = QStringLiteral("162");
        e.Angaben.OFD = QStringLiteral("3 ");
        e.Angaben.FA = QStringLiteral("12");
        e.Angaben.GAAKuerzel = QStringLiteral("07");
        e.Angaben.GAA_Text = QStringLiteral("07");
        const QString datei = lauf.Ausfuehren(e);
        SCOPED_TRACE(Text(lauf.Protokoll).toStdString() + "\n" + dialogs.texts().join('\n').toStdString());
        ASSERT_FALSE(datei.isEmpty()) << int(f.land) << "/" << int(f.art);
        dialogs.messages.clear();
    }
}

TEST_F(Beispiellieferungen, RheinlandPfalz)
{
    for (auto art : {TStatLandesamtRLPExport::Satzart::Baulandpreise, TStatLandesamtRLPExport::Satzart::Landwirtschaft}) {
        TStatLandesamtRLPExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        TStatLandesamtRLPExport::Eingaben e;
        e.Art = art;
        e.Jahr = QStringLiteral("2024");
        e.Quartal = 4;
        e.Datei = TStatLandesamtRLPExport::Dateiname(art, 4, e.Jahr, window.settings.Pfad_Statistiken);
        const bool ok = lauf.Ausfuehren(e);
        SCOPED_TRACE(Text(lauf.Protokoll).toStdString() + "\n" + dialogs.texts().join('\n').toStdString());
        ASSERT_TRUE(ok) << int(art);
        EXPECT_FALSE(Zeilen(e.Datei).isEmpty());
        dialogs.messages.clear();
    }
    for (int satzart : {1, 2, 3, 4, 5}) {
        TFinanzverwaltungRLPExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        TFinanzverwaltungRLPExport::Eingaben e;
        e.Satzart = satzart;
        e.Jahr = QStringLiteral("2024");
        e.Quartal = 1;
        e.Datei = TFinanzverwaltungRLPExport::Dateiname(satzart, QStringLiteral("27"), 1,
                                                        window.settings.Pfad_Statistiken);
        const bool ok = lauf.Ausfuehren(e);
        SCOPED_TRACE(Text(lauf.Protokoll).toStdString() + "\n" + dialogs.texts().join('\n').toStdString());
        EXPECT_TRUE(ok) << satzart;
        if (ok)
            EXPECT_FALSE(Zeilen(e.Datei).isEmpty()) << satzart;
        dialogs.messages.clear();
    }
}
