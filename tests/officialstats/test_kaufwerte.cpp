// The purchase-values statistics: the message envelope, the code tables,
// the input checks and runs of both record types on a test database.
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/kaufwertcodes.h"
#include "officialstats/datml/kaufwertsaetze.h"
#include "officialstats/datml/kaufwertvertrag.h"
#include "officialstats/datml/tdatmlnachricht.h"
#include "officialstats/datml/tkaufwerteexport.h"
#include "tests/officialstats/statistiklauf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

namespace kw = qz::officialstats::kaufwerte;

namespace {

QDomDocument Lesen(const QString &datei)
{
    // The function returns a value, so it can only use EXPECT checks: gtest's ASSERT macros need a
    // void function. If opening or parsing fails, the test is marked failed but goes on with an
    // empty document, in which every later lookup finds nothing.
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
    QDomDocument d;
    // The second argument turns on namespace processing. Without it localName() and namespaceURI()
    // stay empty and elementsByTagNameNS() finds no element, so the callers' checks would fail on
    // a correct file.
    EXPECT_TRUE(d.setContent(&f, true));
    return d;
}

// The records of a message: per satz the fields name -> value.
QList<QMap<QString, QString>> Saetze(QDomDocument d)
{
    QList<QMap<QString, QString>> s;
    // The node list follows document order, so s[0] is the record written first. Tests that index
    // the result rely on this.
    const QDomNodeList saetze = d.elementsByTagNameNS(TDatMLNachricht::Namensraum, QStringLiteral("satz"));
    for (int i = 0; i < saetze.size(); ++i) {
        QMap<QString, QString> felder;
        // Only direct mm children of a satz are visited, so wert elements elsewhere in the message
        // do not mix in. If a name occurs twice in one record the later value wins. A missing wert
        // reads as an empty string, just like an empty one.
        for (QDomElement mm = saetze.at(i).firstChildElement(QStringLiteral("mm")); !mm.isNull();
             mm = mm.nextSiblingElement(QStringLiteral("mm")))
            felder.insert(mm.attribute(QStringLiteral("name")), mm.firstChildElement(QStringLiteral("wert")).text());
        s << felder;
    }
    return s;
}

// Builds the header shared by the envelope tests. Its values are deliberately untidy, with blanks,
// one-digit time parts and a four-part version, so that the written file shows which of them the
// writer normalises and which it passes on. The quarter is only set for the quarterly survey
// number 0239.
TDatMLNachricht::Kopf Kopf(bool test, bool quartal)
{
    TDatMLNachricht::Kopf k;
    k.Testkennung = test;
    // Month, day, hour, minute and second all have one digit, so the expected 20240703 and 090507
    // also prove the zero padding.
    k.Erstellt = QDateTime(QDate(2024, 7, 3), QTime(9, 5, 7));
    k.Version = QStringLiteral("17.3.0.0");
    k.Benutzer = QStringLiteral("DEMELD");
    k.Ort = QStringLiteral("Großstadt");
    k.Erhebung = quartal ? QStringLiteral("0239") : QStringLiteral("0240");
    // The leading blank is intended: the year is expected back as " 2024", untrimmed, whereas the
    // blanks around the reporting unit must be gone.
    k.Jahr = QStringLiteral(" 2024");
    if (quartal)
        k.Quartal = QStringLiteral("2");
    k.Berichtsempfaenger = QStringLiteral(" 05 ");
    k.Berichtseinheit = QStringLiteral(" 1234567 ");
    return k;
}

} // namespace

TEST(DatMLNachricht, TestFlagFirstAndTheAgriculturalPeriodWithoutQuarter)
{
    QTemporaryDir ordner;
    for (bool test : {true, false}) {
        const QString datei = ordner.filePath(QStringLiteral("n%1.xml").arg(test));
        {
            // The second argument is the opposite of the test flag, so the loop covers two
            // combinations: a test message without a quarter and a real one with a quarter. The
            // inner block ends the writer's life before the file is read back.
            TDatMLNachricht n(datei, Kopf(test, !test));
            n.Satz_Beginnen(QStringLiteral("SA-landwirtschaftliche-Fläche"));
            n.Feld(QStringLiteral("Kaufpreis"), QStringLiteral("100"));
            n.Satz_Beenden();
            ASSERT_TRUE(n.Abschliessen());
        }
        QFile roh(datei);
        ASSERT_TRUE(roh.open(QIODevice::ReadOnly));
        const QByteArray text = roh.readAll();
        // The declaration, the stylesheet instruction and the number of xmlns attributes are
        // checked on the raw bytes. After parsing, a namespace declared again on inner elements
        // would look the same as one declared once at the root.
        EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
        EXPECT_TRUE(text.contains("<?xml-stylesheet href=\"./res2html.xsl\" type=\"text/xsl\"?>"));
        EXPECT_EQ(text.count("xmlns"), 1);
        // Comparing with the UTF-8 bytes of the umlaut proves that the content really has the
        // encoding that the declaration names.
        EXPECT_TRUE(text.contains(QStringLiteral("SA-landwirtschaftliche-Fläche").toUtf8()));
        QDomDocument d = Lesen(datei);
        const QDomElement wurzel = d.documentElement();
        EXPECT_EQ(wurzel.namespaceURI(), TDatMLNachricht::Namensraum);
        EXPECT_EQ(wurzel.attribute(QStringLiteral("version")), QStringLiteral("2.1"));
        const QDomElement erstes = wurzel.firstChildElement();
        // The optional element with the test flag must come before everything else. Without the
        // flag it is left out entirely, and the protocol element moves up to first place.
        if (test) {
            EXPECT_EQ(erstes.localName(), QStringLiteral("optionen"));
            EXPECT_EQ(erstes.firstChildElement(QStringLiteral("test")).attribute(QStringLiteral("kennung")),
                      QStringLiteral("100"));
        } else {
            EXPECT_EQ(erstes.localName(), QStringLiteral("protokoll"));
        }
        const QDomElement zeitraum =
            wurzel.firstChildElement(QStringLiteral("nachricht")).firstChildElement(QStringLiteral("berichtszeitraum"));
        EXPECT_EQ(zeitraum.firstChildElement(QStringLiteral("jahr")).text(), QStringLiteral(" 2024"));
        // The quarter was given exactly when test is false, so its element must be absent exactly
        // when test is true.
        EXPECT_EQ(zeitraum.firstChildElement(QStringLiteral("quartal")).isNull(), test);
        // Finds the document instance in both layouts. In a test message the first child is
        // optionen and protokoll follows it, so the search goes through the next sibling.
        // Otherwise the first child is already protokoll, has no later sibling of that name, and
        // is searched directly.
        const QDomElement dok = erstes.nextSiblingElement(QStringLiteral("protokoll")).isNull()
                                    ? erstes.firstChildElement(QStringLiteral("dokumentinstanz"))
                                    : erstes.nextSiblingElement().firstChildElement(QStringLiteral("dokumentinstanz"));
        EXPECT_EQ(dok.firstChildElement(QStringLiteral("datum")).text(), QStringLiteral("20240703"));
        EXPECT_EQ(dok.firstChildElement(QStringLiteral("uhrzeit")).text(), QStringLiteral("090507"));
        EXPECT_EQ(
            dok.firstChildElement(QStringLiteral("anwendung")).firstChildElement(QStringLiteral("version")).text(),
            QStringLiteral("17.3.0"));
        // Index 0 is the first wert in document order. That it holds the reporting unit and not
        // the price 100 shows that the header's values precede those of the records.
        const QDomNodeList werte = d.elementsByTagNameNS(TDatMLNachricht::Namensraum, QStringLiteral("wert"));
        EXPECT_EQ(werte.at(0).toElement().text(), QStringLiteral("1234567")); // the reporting unit, trimmed
        EXPECT_EQ(d.elementsByTagNameNS(TDatMLNachricht::Namensraum, QStringLiteral("ort")).at(0).toElement().text(),
                  QStringLiteral("Großstadt"));
    }
}

// Covers the two ways a message can end without a usable record: closing it with none begun, which
// must report false, and destroying the writer while a record is still open. Both use the same
// path, and neither may leave anything behind.
TEST(DatMLNachricht, WithoutRecordsNoFileIsLeft)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("leer.xml"));
    {
        TDatMLNachricht n(datei, Kopf(false, true));
        EXPECT_FALSE(n.Abschliessen());
    }
    {
        TDatMLNachricht n(datei, Kopf(false, true));
        n.Satz_Beginnen(QStringLiteral("SA-Bauland"));
        // dropped without Abschliessen (a failed run)
    }
    // The whole directory is listed instead of testing for leer.xml alone, so a leftover under
    // another name, such as a temporary file, would be noticed too.
    EXPECT_TRUE(QDir(ordner.path()).entryList(QDir::Files).isEmpty());
}

// Checks each table with samples on both sides of its boundaries. An empty optional means that the
// value has no code, which differs from an empty code string.
TEST(Kaufwertcodes, TablesOfTheRecords)
{
    struct R {
        QString typ;
        std::optional<QString> code;
    };
    // The type arrives as text: " 9 " must be found despite its blanks, and an empty text has no
    // code. Type 14 has none either although its neighbour 15 has one, so the table cannot be
    // replaced by simple ranges.
    for (const R &r : std::vector<R> {{"1", "1"},
                                      {"17", "1"},
                                      {" 9 ", "2"},
                                      {"15", "2"},
                                      {"18", "3"},
                                      {"14", std::nullopt},
                                      {"", std::nullopt},
                                      {"19", std::nullopt}})
        EXPECT_EQ(kw::Rechtsform(r.typ), r.code) << r.typ.toStdString();
    // With the first argument held at 2, the second decides: 7 gives 1, an empty string gives 3,
    // and the other value tried, 3, gives 2.
    EXPECT_EQ(kw::Familiaere_Beziehung(QStringLiteral("2"), QStringLiteral("7")), QStringLiteral("1"));
    EXPECT_EQ(kw::Familiaere_Beziehung(QStringLiteral("2"), QString()), QStringLiteral("3"));
    EXPECT_EQ(kw::Familiaere_Beziehung(QStringLiteral("2"), QStringLiteral("3")), QStringLiteral("2"));
    struct B {
        int art;
        std::optional<QString> code;
    };
    // 15 is the value without a code, and the record checks further down refuse a contract
    // carrying it because no building use was given. 14 just below it is coded, so the boundary is
    // exact.
    for (const B &b : std::vector<B> {{0, "1"}, {14, "1"}, {15, std::nullopt}, {85, "2"}, {3, "3"}, {30, "4"}})
        EXPECT_EQ(kw::Art_Bauflaeche(b.art), b.code) << b.art;
    struct G {
        int objektart, typ, stufe;
        std::optional<QString> code;
    };
    // The result depends on the combination. With kind 3 and stage 8, type 2 has no code while
    // type 13 gives 3; type 13 gives the same code for kind 2. With kind 2 and stage 0, type 5
    // gives 1 and type 1 gives 4.
    for (const G &g : std::vector<G> {{2, 5, 0, "1"},
                                      {3, 25, 6, "2"},
                                      {3, 2, 8, std::nullopt},
                                      {3, 13, 8, "3"},
                                      {2, 13, 0, "3"},
                                      {2, 1, 0, "4"}})
        EXPECT_EQ(kw::Art_Grundstueck(g.objektart, g.typ, g.stufe), g.code) << g.objektart << "/" << g.typ;
    struct Z {
        int objektart, stufe, beitrag;
        std::optional<QString> code;
    };
    // For kind 2 with stage 0 the contribution value decides: 4 gives 1, 7 gives 3 and 8 gives
    // nothing. For kind 3 the pair 6 and 5 gives 2, while 5 and 1 gives nothing.
    for (const Z &z : std::vector<Z> {
             {2, 0, 4, "1"}, {3, 6, 5, "2"}, {2, 0, 7, "3"}, {2, 0, 8, std::nullopt}, {3, 5, 1, std::nullopt}})
        EXPECT_EQ(kw::Rechtlicher_Zustand(z.objektart, z.stufe, z.beitrag), z.code) << z.objektart << "/" << z.beitrag;
}

TEST(Kaufwertcodes, CoordinatesGemarkungAndParcel)
{
    Kaufwertvertrag v;
    v.GK_R = 2512345.6;
    v.GK_H = 5712345.1234;
    // Each coordinate is written with three decimals and without the point: 2512345.6 becomes
    // 2512345600 and 5712345.1234 becomes 5712345123. The two are then joined into 20 digits.
    EXPECT_EQ(kw::Geokoordinate(v), QStringLiteral("25123456005712345123"));
    v.Empfaenger = QStringLiteral("16");
    // For recipient 16 the same digits are preceded by 32, which makes 22 characters.
    EXPECT_EQ(kw::Geokoordinate(v), QStringLiteral("3225123456005712345123"));
    // One coordinate alone is of no use: without the second the result is empty, not half a
    // number.
    v.GK_H.reset();
    EXPECT_TRUE(kw::Geokoordinate(v).isEmpty());
    v.Empfaenger = QStringLiteral("13");
    v.Gemarkungsschluessel = QStringLiteral("123456");
    // For recipient 13 a key of six characters is reduced to its last four, while the
    // five-character key below stays whole.
    EXPECT_EQ(kw::Gemarkung(v), QStringLiteral("3456"));
    v.Gemarkungsschluessel = QStringLiteral("12345");
    EXPECT_EQ(kw::Gemarkung(v), QStringLiteral("12345"));
    v.Flurstueck_Zaehler = QStringLiteral("17");
    // A denominator of blanks counts as none, so no slash is written after the numerator.
    v.Flurstueck_Nenner = QStringLiteral(" ");
    EXPECT_EQ(kw::Flurstueck(v), QStringLiteral("17"));
    v.Flurstueck_Nenner = QStringLiteral("3");
    EXPECT_EQ(kw::Flurstueck(v), QStringLiteral("17/3"));
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Ordinary rounding up would
    // turn 2.5 into 3 and change written areas and prices.
    EXPECT_EQ(kw::Ganzzahl(2.5), QStringLiteral("2"));
    EXPECT_EQ(kw::Ganzzahl(3.5), QStringLiteral("4"));
}

// The record checks and the protocol lines of a refused contract.
TEST(Kaufwertcodes, RecordChecks)
{
    // The baseline contract. Every case below copies it and changes only what it is about, so the
    // expected lines come from that change alone. A new check in the code may need another field
    // filled in here, or unrelated cases will start to fail.
    Kaufwertvertrag gut;
    // Exactly 20 characters, the longest number accepted; the cases that append one more digit
    // reach 21 and are refused.
    gut.REG_NR_STR = QStringLiteral("12345678901234567890");
    gut.REG_JAHR = QStringLiteral("2024");
    gut.VERTRAGSDATUM = QDate(2024, 5, 10);
    gut.Gemeindeschluessel = QStringLiteral("05111000");
    gut.Gemarkungsschluessel = QStringLiteral("051234");
    gut.Flurstueck_Zaehler = QStringLiteral("17");
    gut.BAUW_ART_NUTZUNG = 4;
    gut.VIEW_OBJEKTART = 2;
    gut.BAUW_TYP = 5;
    gut.GRUNDSTUECKSFLAECHE_BEREINIGT = 500;
    gut.GR_GESAMTFLAECHE = 500;
    gut.KAUFPREIS = 1000;
    gut.Ertragsmesszahl = 70;
    struct Fall {
        const char *was;
        std::function<void(Kaufwertvertrag &)> aendern;
        bool bauland; // else agricultural land
        // A list holding a single null string is a marker for a contract that is refused without
        // any protocol line. It is needed because an empty list already has its own meaning.
        QStringList zeilen; // empty: written
    };
    // The lines are compared character by character. The two length messages differ only in the
    // full stop at the end, which depends on the record type, so the wording cannot be merged
    // without changing the protocol.
    const std::vector<Fall> faelle = {
        {"20 Zeichen", [](Kaufwertvertrag &) {}, true, {}},
        {"21 Zeichen",
         [](Kaufwertvertrag &v) { v.REG_NR_STR += QLatin1Char('1'); },
         true,
         {"Vertrag \"123456789012345678901/2024\": Kennnummer_Kauffall > 20 Zeichen"}},
        {"21 Zeichen LF",
         [](Kaufwertvertrag &v) { v.REG_NR_STR += QLatin1Char('1'); },
         false,
         {"Vertrag \"123456789012345678901/2024\": Kennnummer_Kauffall > 20 Zeichen."}},
        {"Nutzung 15",
         [](Kaufwertvertrag &v) { v.BAUW_ART_NUTZUNG = 15; },
         true,
         {"Vertrag: \"12345678901234567890/2024\" wurde keine bauliche Nutzung angegeben."}},
        {"Gemeinde fehlt", [](Kaufwertvertrag &v) { v.Gemeindeschluessel.clear(); }, true, {QString()}},
        {"Flaeche fehlt",
         [](Kaufwertvertrag &v) { v.GRUNDSTUECKSFLAECHE_BEREINIGT.reset(); },
         true,
         {"Vertrag: \"12345678901234567890/2024\" ist keine bereinigte Grundfläche vorhanden (Feld: "
          "GRUNDSTUECKSFLAECHE_BEREINIGT)"}},
        {"Zuschlag ohne Preis",
         [](Kaufwertvertrag &v) {
             // The flag is set while the price is removed, and the contract must still be refused
             // for want of a price.
             v.BP_ANP_ZUSCHLAEGE_FLAG = 1;
             v.KAUFPREIS.reset();
         },
         true,
         {"Vertrag: \"12345678901234567890/2024\" existiert kein Preis_bereinigt/Vertragspreis."}},
        {"Ertragsmesszahl 0",
         [](Kaufwertvertrag &v) { v.Ertragsmesszahl = 0; },
         false,
         {"\"12345678901234567890/2024\" wurde zu den Flurstücken keine Ertragsmesszahl hinterlegt."}},
        {"ohne Datum und Flurstueck",
         [](Kaufwertvertrag &v) {
             // Two faults at once must give two lines in this order, so for agricultural land the
             // checking does not stop at the first fault.
             v.VERTRAGSDATUM = QDate();
             v.Flurstueck_Zaehler.clear();
         },
         false,
         {"Vertrag: \"12345678901234567890/2024\" existiert kein Vertragsdatum.",
          "\"12345678901234567890/2024\" wurde keine Flurstuecksnummer gefunden"}},
    };
    for (const Fall &f : faelle) {
        Kaufwertvertrag v = gut;
        f.aendern(v);
        QStringList zeilen;
        // The return value says whether the contract may be written, and the reasons against it
        // are collected in zeilen. Nothing is written to a file at this point.
        const bool geschrieben = kw::Pruefen(f.bauland ? kw::SA_Bauland() : kw::SA_Landwirtschaft(), v, zeilen);
        EXPECT_EQ(geschrieben, f.zeilen.isEmpty()) << f.was;
        // Translates the marker for a silent refusal into the empty list that the check really
        // returns. It has to test isNull(), since that is what sets the default QString of the
        // marker apart.
        const QStringList soll = f.zeilen.size() == 1 && f.zeilen.first().isNull() ? QStringList() : f.zeilen;
        EXPECT_EQ(zeilen, soll) << f.was;
    }
}

TEST(Kaufwerteexport, InputChecksPeriodAndFileName)
{
    TKaufwerteExport::Eingaben e;
    e.Empfaenger = QStringLiteral("05");
    struct Fall {
        QString einheit;
        bool gueltig;
    };
    // Eight characters are too many, but " 1234567 " with nine is accepted, so blanks are removed
    // before the length is measured. A single character is enough. The valid case stands last on
    // purpose: it leaves a good unit in e, so the checks after the loop meet only the fault they
    // set up.
    for (const Fall &f : std::vector<Fall> {{"", false}, {"12345678", false}, {"1", true}, {" 1234567 ", true}}) {
        e.Berichtseinheit = f.einheit;
        EXPECT_EQ(TKaufwerteExport::Pruefe_Eingaben(e, false, false).isEmpty(), f.gueltig) << f.einheit.toStdString();
        if (!f.gueltig) {
            EXPECT_EQ(TKaufwerteExport::Pruefe_Eingaben(e, false, false),
                      QStringLiteral("Sie haben keine Berichtseinheit angegeben (Länge 7 Zeichen)!"));
        }
    }
    EXPECT_EQ(TKaufwerteExport::Pruefe_Eingaben(e, true, false),
              QStringLiteral("Sie haben keinen Gutachterausschuss ausgewählt!"));
    e.Empfaenger = QStringLiteral("  ");
    EXPECT_EQ(TKaufwerteExport::Pruefe_Eingaben(e, false, false),
              QStringLiteral("Sie haben keine Berichtsempfängerkennung angegeben!"));

    QDate von, bis;
    // For recipient 16 the period is cumulative: quarter 3 starts on 1 January of the year, and
    // quarter 1 reaches back to 1 January of the year before. Other recipients, such as 15, get
    // just the three months of the quarter. " 16" shows that blanks in the recipient do not
    // matter.
    TKaufwerteExport::Ermittle_Quartalszeitraum(2024, 1, QStringLiteral("16"), von, bis);
    EXPECT_EQ(von, QDate(2023, 1, 1));
    EXPECT_EQ(bis, QDate(2024, 3, 31));
    TKaufwerteExport::Ermittle_Quartalszeitraum(2024, 3, QStringLiteral(" 16"), von, bis);
    EXPECT_EQ(von, QDate(2024, 1, 1));
    EXPECT_EQ(bis, QDate(2024, 9, 30));
    TKaufwerteExport::Ermittle_Quartalszeitraum(2024, 2, QStringLiteral("15"), von, bis);
    EXPECT_EQ(von, QDate(2024, 4, 1));
    EXPECT_EQ(bis, QDate(2024, 6, 30));

    QTemporaryDir ordner;
    const QDateTime jetzt(QDate(2024, 7, 3), QTime(14, 30, 5));
    const QString erster =
        TKaufwerteExport::Dateiname(ordner.path(), QString(), TKaufwerteExport::Satzart::Bauland, jetzt);
    EXPECT_EQ(QFileInfo(erster).fileName(), QStringLiteral("_ub_03072024.xml"));
    // Creates an empty file under the first name; the temporary object closes it at once. The next
    // call must then avoid it by adding the time, 14:30:05 as 143005.
    QFile(erster).open(QIODevice::WriteOnly);
    EXPECT_EQ(
        QFileInfo(TKaufwerteExport::Dateiname(ordner.path(), QString(), TKaufwerteExport::Satzart::Bauland, jetzt))
            .fileName(),
        QStringLiteral("_ub_03072024_143005.xml"));
    // Dots and slashes are dropped from the name part, so "../Kreis/Nord" becomes KreisNord and
    // the file stays in the given folder, as the absolute path below confirms.
    const QString gaa = TKaufwerteExport::Dateiname(ordner.path(), QStringLiteral("../Kreis/Nord"),
                                                    TKaufwerteExport::Satzart::Landwirtschaft, jetzt);
    EXPECT_EQ(QFileInfo(gaa).fileName(), QStringLiteral("KreisNord_lf_03072024.xml"));
    EXPECT_EQ(QFileInfo(gaa).absolutePath(), QDir(ordner.path()).absolutePath());
}

namespace {

// Fixture for complete runs. A test fills the database with the insert helpers, lets Lauf export
// it, and then compares three results with each other: the file, the protocol and the CORE tables.
class Kaufwertelauf : public qz::test::Statistiklauf
{
protected:
    Kaufwertelauf()
    {
        // Both keys lead to the same municipality, so tests can use different districts without
        // changing the rest. 999999 is left out, which is how a test gets a contract without a
        // municipality.
        Schluesseldatei(QStringLiteral("Haeuserpreisindex/gemarkung_gemeinde.txt"),
                        "# Gemarkung\tGemeinde\r\n051234\t05111000\r\n051235\t05111000\r\n");
    }

    // A building-land contract of the second quarter 2024 with one parcel.
    void Bauland(int id, const QString &regnr = {}, int artNutzung = 4, const QString &gemarkung = "051234")
    {
        // The contract's id is also used for its land register row, so parcels can refer to it
        // directly. Area and prices carry fractions on purpose, so that the written fields show
        // the rounding.
        exec({QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VIEW_OBJEKTART, "
                             "VERTRAGSDATUM, VERTRAGSTYP, GR_GESAMTFLAECHE, KAUFPREIS, GEEIGNET, VERKAEUFER_TYP, "
                             "KAEUFER_TYP) VALUES (%1, %1, '%2', 2024, 1, 2, '2024-05-10', 1, 600, 120000.4, 1, 7, 1)")
                  .arg(id)
                  .arg(regnr.isEmpty() ? QString::number(id) : regnr),
              QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, GRUNDSTUECKSFLAECHE_BEREINIGT, "
                             "BAUW_ART_NUTZUNG, BAUW_TYP, KAUFPREIS_BEREINIGT, KAUFPREIS_BEREINIGT_QM, "
                             "BP_ANP_KAUFPREIS_BAFREI) VALUES (%1, 600.5, %2, 5, 119999.5, 200, 200)")
                  .arg(id)
                  .arg(artNutzung),
              QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(id)});
        // A null key means that no parcel is created and the test adds its own. Otherwise the
        // parcel gets ten times the contract's id, so contract 1 owns parcel 10.
        if (!gemarkung.isNull())
            Flurstueck(id * 10, id, gemarkung, 600, 0, 0);
    }

    void Flurstueck(int id, int grundbuch, const QString &gemarkung, double flaeche, double teil, int haupt)
    {
        // The id also serves as the parcel number, which lets a test read from the record which
        // parcel was chosen. The denominator is empty, so the number appears without a slash.
        exec(QStringLiteral("INSERT INTO FLURSTUECKE (ID, ID_GRUNDBUCH, GEMARKUNGSSCHLUESSEL, GEMARKUNG, FLUR, "
                            "FLURSTUCK_1, FLURSTUCK_2, FLAECHE, TEILFLAECHE, HAUPTFLURSTUECK, GK_R, GK_H) VALUES (%1, "
                            "%2, '%3', 'Altdorf', '3', '%1', '', %4, %5, %6, 2512345.6, 5712345.1)")
                 .arg(id)
                 .arg(grundbuch)
                 .arg(gemarkung)
                 .arg(flaeche)
                 .arg(teil)
                 .arg(haupt));
    }

    TKaufwerteExport::Eingaben Eingaben(TKaufwerteExport::Satzart art = TKaufwerteExport::Satzart::Bauland)
    {
        TKaufwerteExport::Eingaben e;
        e.Jahr = QStringLiteral("2024");
        // The quarter is set for agricultural runs as well, where it must have no effect.
        e.Quartal = 2;
        e.Art = art;
        e.Empfaenger = QStringLiteral("05");
        e.Berichtseinheit = QStringLiteral("1234567");
        return e;
    }

    TKaufwerteExport::Ergebnis Lauf(const TKaufwerteExport::Eingaben &e)
    {
        TKaufwerteExport lauf(modul, dm->Dienste().Datenbank, window.settings);
        // A fixed time makes the file names predictable: 03072024 for the date and 100000 when a
        // second file of the day needs the time.
        lauf.Zeitpunkt = QDateTime(QDate(2024, 7, 3), QTime(10, 0));
        const TKaufwerteExport::Ergebnis r = lauf.Ausfuehren(e);
        // The export object ends with this function, so its protocol is copied into the fixture.
        // Each run replaces the lines of the one before.
        protokoll = lauf.Protokoll;
        return r;
    }

    int Zeilen(const QString &tabelle) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toInt(); }

    QStringList protokoll;
};

} // namespace

// Five selected, three valid: the protocol, three records, one CORE row
// holding the three contracts; nothing counts as delivered before it is sent.
TEST_F(Kaufwertelauf, FiveSelectedThreeWritten)
{
    Bauland(1);
    Bauland(2, {}, 4, QStringLiteral("999999")); // no municipality
    Bauland(3, {}, 15); // no building use
    Bauland(4);
    Bauland(5, QStringLiteral("12345678901234567890")); // 20 characters
    const TKaufwerteExport::Ergebnis r = Lauf(Eingaben());
    EXPECT_EQ(protokoll.first(), QStringLiteral("Ausgabe gestartet..."));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Es wurden 5 Verträge selektiert.")));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Es konnten 3/5 Verträge ausgegeben werden.")))
        << protokoll.join('\n').toStdString();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Vertrag: \"3/2024\" wurde keine bauliche Nutzung angegeben.")));
    ASSERT_FALSE(r.Datei.isEmpty());
    EXPECT_EQ(QFileInfo(r.Datei).fileName(), QStringLiteral("_ub_03072024.xml"));
    // The refused contracts 2 and 3 leave no gap: s[0], s[1] and s[2] are the contracts 1, 4 and
    // 5.
    const QList<QMap<QString, QString>> s = Saetze(Lesen(r.Datei));
    ASSERT_EQ(s.size(), 3);
    // The year is appended to the number, giving 25 characters. The limit of 20 therefore applies
    // to the number alone.
    EXPECT_EQ(s[2].value(QStringLiteral("Kennnummer_Kauffall")), QStringLiteral("12345678901234567890_2024"));
    const QMap<QString, QString> &a = s[0];
    EXPECT_EQ(a.value(QStringLiteral("Kennnummer_Kauffall")), QStringLiteral("1_2024"));
    EXPECT_EQ(a.value(QStringLiteral("Kaufdatum")), QStringLiteral("10.05.2024"));
    EXPECT_EQ(a.value(QStringLiteral("Gemeindeschluessel")), QStringLiteral("05111000"));
    EXPECT_EQ(a.value(QStringLiteral("Flurstueck")), QStringLiteral("10"));
    EXPECT_EQ(a.value(QStringLiteral("Geokoordinate")), QStringLiteral("25123456005712345100"));
    EXPECT_EQ(a.value(QStringLiteral("Rechtsform_Veraeusserer")), QStringLiteral("1"));
    EXPECT_EQ(a.value(QStringLiteral("Familiaere_Beziehung")), QStringLiteral("1"));
    EXPECT_EQ(a.value(QStringLiteral("Art_Bauflaeche")), QStringLiteral("2"));
    EXPECT_EQ(a.value(QStringLiteral("Grundstuecksflaeche")), QStringLiteral("600"));
    // Both amounts of the contract, 119999.5 and 120000.4, come out as 120000 in whole numbers.
    EXPECT_EQ(a.value(QStringLiteral("Preis_bereinigt")), QStringLiteral("120000"));
    EXPECT_EQ(a.value(QStringLiteral("Vertragspreis")), QStringLiteral("120000"));
    EXPECT_EQ(a.value(QStringLiteral("Ungewoehnlicher_Geschaeftsverkehr")), QStringLiteral("2"));
    // A field without a value is left out of the record. contains() is needed to see this, because
    // value() would return an empty string in either case.
    EXPECT_FALSE(a.contains(QStringLiteral("Bodenrichtwert")));

    ASSERT_EQ(Zeilen(QStringLiteral("CORE")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ART FROM CORE WHERE QUARTAL=2 AND JAHR=2024")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORIGINALDATEI FROM CORE")).toString(), r.Datei);
    EXPECT_EQ(Zeilen(QStringLiteral("CORE_VERTRAEGE")), 3);
    EXPECT_EQ(Zeilen(QStringLiteral("TLS_PROTOKOLL")), 0);

    // a second run of the day keeps the first file
    const TKaufwerteExport::Ergebnis zweiter = Lauf(Eingaben());
    // The contracts are selected again, since the first run did not mark them as delivered. The
    // name is taken, so the time is added, and a second CORE row is written beside the first.
    EXPECT_EQ(QFileInfo(zweiter.Datei).fileName(), QStringLiteral("_ub_03072024_100000.xml"));
    EXPECT_TRUE(QFile::exists(r.Datei));
    EXPECT_EQ(Zeilen(QStringLiteral("CORE")), 2);
}

TEST_F(Kaufwertelauf, NoneValidWritesNoFileAndNoRow)
{
    // Each contract fails for a different reason, one in its building use and one in its
    // municipality, so the run selects contracts but has nothing to write.
    Bauland(1, {}, 15);
    Bauland(2, {}, 4, QStringLiteral("999999")); // no municipality
    const TKaufwerteExport::Ergebnis r = Lauf(Eingaben());
    EXPECT_TRUE(r.Datei.isEmpty());
    EXPECT_EQ(protokoll.last(), QStringLiteral("Es wurde keine Statistikdatei angelegt."));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("\"2/2024\" Gemeinde zu Gemarkungsschlüssel \"999999\" konnte in "
                                                  "Schlüsseltabelle (gemarkung_gemeinde.txt) nicht gefunden werden.")));
    EXPECT_TRUE(QDir(statistik.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Zeilen(QStringLiteral("CORE")), 0);
}

TEST_F(Kaufwertelauf, AMissingMunicipalityTableEndsTheRunUnwritten)
{
    // A valid contract is present, so the empty result can only come from the table removed next,
    // which the fixture's constructor had written.
    Bauland(1);
    QFile::remove(system.filePath(QStringLiteral("Schluesseltabellen/Haeuserpreisindex/gemarkung_gemeinde.txt")));
    const TKaufwerteExport::Ergebnis r = Lauf(Eingaben());
    EXPECT_TRUE(r.Datei.isEmpty());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts().first(),
              Fehlende_Tabelle(QStringLiteral("Haeuserpreisindex"), QStringLiteral("gemarkung_gemeinde.txt")));
    // Not even the start line is there: the table is checked before the export begins its
    // protocol, and the user learns of it from the single dialog.
    EXPECT_TRUE(protokoll.isEmpty());
    EXPECT_TRUE(QDir(statistik.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Zeilen(QStringLiteral("CORE")), 0);
}

// The representative parcel: the main flag, else the largest effective
// area (part area when set), never the previous contract's.
TEST_F(Kaufwertelauf, RepresentativeParcel)
{
    Bauland(1, {}, 4, QString()); // parcels below
    Flurstueck(11, 1, QStringLiteral("051234"), 500, 0, 0);
    // The part area of 300 replaces the full 800, so parcel 11 with 500 is the larger one and is
    // chosen.
    Flurstueck(12, 1, QStringLiteral("051235"), 800, 300, 0);
    Bauland(2, {}, 4, QString());
    Flurstueck(21, 2, QStringLiteral("051234"), 500, 0, 0);
    // The main flag outweighs size: 22 is chosen with 100 against 500.
    Flurstueck(22, 2, QStringLiteral("051235"), 100, 0, 1);
    // Comes directly after a contract that has parcels. If the choice were not reset for each
    // contract, this one would be written with parcel 22 instead of being refused.
    Bauland(3, {}, 4, QString()); // no parcel
    const TKaufwerteExport::Ergebnis r = Lauf(Eingaben());
    const QList<QMap<QString, QString>> s = Saetze(Lesen(r.Datei));
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].value(QStringLiteral("Flurstueck")), QStringLiteral("11"));
    EXPECT_EQ(s[1].value(QStringLiteral("Flurstueck")), QStringLiteral("22"));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("\"3/2024\" wurde keine Flurstuecksnummer gefunden")))
        << protokoll.join('\n').toStdString();
}

namespace {

class Landwirtschaftslauf : public Kaufwertelauf
{
protected:
    // Creates one parcel of 1000 and one usage row for each entry of the list, while the total
    // area stays at 3000 whatever the number of entries. The date lies in September, outside the
    // quarter that the inputs name.
    void Acker(int id, int kaeufer, int verkaeufer, const QList<std::pair<QString, int>> &nutzungen)
    {
        exec({QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_NR_STR, REG_JAHR, ART, VERTRAGSDATUM, "
                             "VERTRAGSTYP, GR_GESAMTFLAECHE, KAUFPREIS, KAEUFER_TYP, VERKAEUFER_TYP) VALUES (%1, %1, "
                             "'%1', 2024, 4, '2024-09-10', 1, 3000, 9000, %2, %3)")
                  .arg(id)
                  .arg(kaeufer)
                  .arg(verkaeufer),
              QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, UEBERW_NUTZUNGSART) VALUES (%1, 'Ackerland')")
                  .arg(id),
              QStringLiteral("INSERT INTO GRUNDBUCH (ID, ID_VERTRAGSDATEN) VALUES (%1, %1)").arg(id)});
        int n = 0;
        for (const auto &[art, emz] : nutzungen) {
            // Leaves room for ten parcels per contract; an eleventh of contract 1 would get id 20
            // and collide with the first of contract 2.
            const int fst = id * 10 + n++;
            Flurstueck(fst, id, QStringLiteral("051234"), 1000, 0, 0);
            exec(QStringLiteral("INSERT INTO NUTZUNGEN (ID, ID_FLURSTUECKE, NUTZUNGSART, FLAECHE, EMZ) VALUES (%1, %1, "
                                "'%2', 1000, %3)")
                     .arg(fst)
                     .arg(art)
                     .arg(emz));
        }
    }
};

} // namespace

TEST_F(Landwirtschaftslauf, UsageSumsStatusAndTheYieldIndex)
{
    exec({QStringLiteral("INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (50, 'Pächter')"),
          QStringLiteral("INSERT INTO N_KAEUFER_TYP (ID, BEZ) VALUES (51, 'Landwirt')")});
    // Both usages count as arable land, 1000 + 1000 = 2000, and the other area of 1000 matches
    // what remains of the total 3000. The yield index is the sum 40 + 30 = 70. Buyer and seller
    // have the same type, yet their status codes differ, 1 and 2, because each role has its own
    // coding.
    Acker(1, 50, 50, {{"Ackerland", 40}, {"Acker-Grünland", 30}});
    Acker(2, 51, 3, {{"Ackerland", 0}, {"Grünland", 0}}); // all-zero yield index
    const TKaufwerteExport::Ergebnis r = Lauf(Eingaben(TKaufwerteExport::Satzart::Landwirtschaft));
    EXPECT_TRUE(
        protokoll.contains(QStringLiteral("\"2/2024\" wurde zu den Flurstücken keine Ertragsmesszahl hinterlegt.")))
        << protokoll.join('\n').toStdString();
    EXPECT_EQ(QFileInfo(r.Datei).fileName(), QStringLiteral("_lf_03072024.xml"));
    // the usage key table is optional
    EXPECT_TRUE(protokoll.at(1).startsWith(QStringLiteral("[INFO] Schlüsseltabelle für Nutzungen (optional)")));
    QDomDocument d = Lesen(r.Datei);
    EXPECT_TRUE(d.elementsByTagNameNS(TDatMLNachricht::Namensraum, QStringLiteral("quartal")).isEmpty());
    const QList<QMap<QString, QString>> s = Saetze(d);
    ASSERT_EQ(s.size(), 1);
    const QMap<QString, QString> &a = s[0];
    EXPECT_EQ(a.value(QStringLiteral("Status_Erwerber")), QStringLiteral("1"));
    EXPECT_EQ(a.value(QStringLiteral("Status_Veraeusserer")), QStringLiteral("2"));
    EXPECT_EQ(a.value(QStringLiteral("Flaeche_Ackerland")), QStringLiteral("2000"));
    EXPECT_EQ(a.value(QStringLiteral("Flaeche_Sonstige_LF")), QStringLiteral("1000"));
    EXPECT_EQ(a.value(QStringLiteral("Ertragsmesszahl")), QStringLiteral("70"));
    EXPECT_EQ(a.value(QStringLiteral("Mehrere_Flurstuecke")), QStringLiteral("1"));
    EXPECT_EQ(a.value(QStringLiteral("Umfang_Transaktion")), QStringLiteral("2"));
    EXPECT_EQ(a.value(QStringLiteral("Landw_Nutzung")), QStringLiteral("1"));
    EXPECT_EQ(a.value(QStringLiteral("Gesamtflaeche")), QStringLiteral("3000"));
    // The inputs carried quarter 2, but a yearly survey stores none, in keeping with the message,
    // which has no quarter element.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT QUARTAL FROM CORE")).isNull());
    EXPECT_EQ(Zeilen(QStringLiteral("TLS_PROTOKOLL")), 0);
}
