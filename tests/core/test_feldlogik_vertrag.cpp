// Defaults and stamps of the contract row and its land row, the learned
// conversion defaults, and the key fills of the comparison-value row.

#include "core/landvorgaben.h"
#include "tests/core/feldlogiktest.h"

using namespace qz;
using namespace qz::test;

namespace {

// Counts days from 30 December 1899, so 1 January 1900 is 2 and 1 January 2022 is 44562. The key
// date test uses this number both for the setting in dm->BRW_Stichtag and for the STICHTAG column,
// so the two must share this base.
int tageszahl(const QDate &d)
{
    // daysTo gives a 64-bit count; the cast fits it to the int of the setting and of the SQL text.
    return static_cast<int>(QDate(1899, 12, 30).daysTo(d));
}

} // namespace

TEST_F(FeldlogikTest, NewContractGetsItsDefaults)
{
    // The place name has to be in the settings before the open, since the new row is checked for
    // it straight afterwards.
    exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (GRUPPE, ID, KUERZEL, WERT) VALUES ('ORT', 901, 'NAME', 'Bonn')"));
    oeffnen(-1);
    const int jahr = QDate::currentDate().year();
    EXPECT_EQ(v().fieldByName(QStringLiteral("GR_ORTSNAME")).asString(), QStringLiteral("Bonn"));
    EXPECT_EQ(v().fieldByName(QStringLiteral("REG_NR_STR")).asString(), QStringLiteral("1"));
    EXPECT_EQ(v().fieldByName(QStringLiteral("REG_NR")).asInteger(), 1);
    EXPECT_EQ(v().fieldByName(QStringLiteral("REG_JAHR")).asInteger(), jahr);
    EXPECT_EQ(v().fieldByName(QStringLiteral("PLAUSI_MELDUNGSART")).asString(), QStringLiteral("ungeprüft"));
    // These codes must hold a real 0. The null check stands beside the number check so that an
    // unfilled column is reported as such, and the column name is printed because the loop hides
    // which one failed.
    for (const char *s : {"ART",
                          "GUTACHTERAUSSCHUSSKENNUNG",
                          "FLAG_BPI",
                          "FLAG_LIEGZINS",
                          "FLAG_MARKTANP",
                          "FLAG_VERGLEICH",
                          "FLAG_WERTFAKT",
                          "FLAG_WERTFAKT_2",
                          "FLAG_SONST1",
                          "FLAG_SONST2",
                          "FLAG_SONST3",
                          "FLAG_BRW_VORSCHLAG",
                          "FLAG_BEMERKUNG",
                          "BESONDERHEITEN_FLAG",
                          "GEMEINBEDARF_FLAG",
                          "GEMEINBEDARF_FELD_1",
                          "GEMEINBEDARF_FELD_2",
                          "GEMEINBEDARF_FELD_3",
                          "VERTRAGABGESCHLOSSEN",
                          "ARRONDIERUNG_FLAG"}) {
        const data::Field &f = v().fieldByName(QString::fromLatin1(s));
        EXPECT_FALSE(f.isNull()) << s;
        EXPECT_EQ(f.asInteger(), 0) << s;
    }
    // without the GIS links the GIS remark flag stays as it is
    EXPECT_TRUE(v().fieldByName(QStringLiteral("FLAG_BEMERKUNG_GIS")).isNull());
    // the second contract of the year takes the next number
    dm->Commit_Vertrag();
    // The commit before this open has stored the first contract, so number 1 is taken for the
    // current year and the next new row gets 2.
    oeffnen(-1);
    EXPECT_EQ(v().fieldByName(QStringLiteral("REG_NR_STR")).asString(), QStringLiteral("2"));
}

TEST_F(FeldlogikTest, GisRemarkFlagWithTheGisLinks)
{
    // The hook is replaced before the open because the defaults are filled while the new row is
    // being opened. The previous test leaves the hook alone and expects null in the same column.
    dm->RBGIS_SCGIS_Aktiv = [] { return true; };
    oeffnen(-1);
    EXPECT_EQ(v().fieldByName(QStringLiteral("FLAG_BEMERKUNG_GIS")).value(), QVariant(0));
}

TEST_F(FeldlogikTest, CommitteeCodeOfAnEditedContract)
{
    struct Fall {
        bool aktiv;
        int sitzung; // code of the session (-1: none chosen)
        // Pasted into the UPDATE as raw SQL text, which is why an empty code is written as the
        // bare word NULL.
        QString gespeichert;
        int erwartet;
    };
    // a stored code stays also with committee codes off
    const Fall faelle[] = {{false, -1, QStringLiteral("5"), 5},
                           {false, -1, QStringLiteral("NULL"), 0},
                           {true, 3, QStringLiteral("NULL"), 3},
                           {true, 3, QStringLiteral("7"), 7},
                           {true, -1, QStringLiteral("NULL"), 0}};
    for (const Fall &f : faelle) {
        const int id = anlegen(1, 2);
        exec(QStringLiteral("UPDATE VERTRAGSDATEN SET GUTACHTERAUSSCHUSSKENNUNG=%1 WHERE ID=%2")
                 .arg(f.gespeichert)
                 .arg(id));
        // Both session values are set before the contract is opened and edited, so that whatever
        // step fills the code already sees them.
        dm->GAA_Kennung_Aktiv = f.aktiv;
        dm->Aktuelle_GAA_Kennung = f.sitzung;
        oeffnen(id);
        // The code is read directly after the edit begins, with no post in between, so the value
        // must be in the row by then.
        Edit_DataSet(v());
        EXPECT_EQ(v().fieldByName(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")).asInteger(), f.erwartet)
            << f.aktiv << " " << f.sitzung << " " << f.gespeichert.toStdString();
        // Closing without a commit drops the started edit, and the next case begins with a
        // contract of its own.
        dm->Close_Vertragsdaten();
    }
}

TEST_F(FeldlogikTest, RegisterNumberAndPublicUseFlagOnPosting)
{
    struct Fall {
        QString text;
        // A null variant means that REG_NR must be null after the post.
        QVariant nummer;
    };
    // the rule's cases are in test_vertragsregeln; here the posting uses it
    const Fall faelle[] = {{QStringLiteral("0815/A"), 815},
                           {QStringLiteral("A12"), QVariant()},
                           {QStringLiteral("99999999999"), QVariant()}};
    oeffnen(-1);
    for (const Fall &f : faelle) {
        // The log is emptied for each case, so after the loop it holds only the messages of the
        // last one. The overflowing text therefore has to stay last in the table, or the size
        // check below the loop looks at the wrong case.
        dm->Fehlerliste.clear();
        setze(v(), "REG_NR_STR", f.text.isNull() ? QVariant() : QVariant(f.text));
        v().post();
        const data::Field &nr = v().fieldByName(QStringLiteral("REG_NR"));
        // The null case is checked apart from the number, so that a missing number cannot be taken
        // for a 0.
        if (f.nummer.isNull()) {
            EXPECT_TRUE(nr.isNull()) << f.text.toStdString();
        } else {
            EXPECT_EQ(nr.asInteger(), f.nummer.toInt()) << f.text.toStdString();
        }
    }
    // the number beyond the integer range was logged
    ASSERT_EQ(dm->Fehlerliste.size(), 1);
    // Only the start of the entry is compared: the name of the handler and the class of the error,
    // each ended by CR LF. The message text after them is left open.
    EXPECT_TRUE(dm->Fehlerliste.first().startsWith(
        QStringLiteral("procedure TDM_Datenbanken.IBQuery_VertragsdatenBeforePost\r\nqz::EConvertError\r\n")));

    // The flag follows GEMEINBEDARF_FELD_1 at the post, whatever was entered in the flag itself: a
    // flag of 1 with a field of 0 is posted as 0, and a field of 4 turns it back to 1.
    setze(v(), "GEMEINBEDARF_FLAG", 1);
    v().fieldByName(QStringLiteral("GEMEINBEDARF_FELD_1")).setAsInteger(0);
    v().post();
    EXPECT_EQ(v().fieldByName(QStringLiteral("GEMEINBEDARF_FLAG")).asInteger(), 0);
    setze(v(), "GEMEINBEDARF_FELD_1", 4);
    v().post();
    EXPECT_EQ(v().fieldByName(QStringLiteral("GEMEINBEDARF_FLAG")).asInteger(), 1);
    // the object type still follows sub-market and object kind
    setze(v(), "VIEW_TEILMARKT", 1);
    // Written straight to the field after setze has changed the same row, so that one post sees
    // both values. Sub-market 1 with object kind 4 gives ART 4.
    v().fieldByName(QStringLiteral("VIEW_OBJEKTART")).setAsInteger(4);
    v().post();
    EXPECT_EQ(v().fieldByName(QStringLiteral("ART")).asInteger(), 4);
}

TEST_F(FeldlogikTest, RoundedRelativeLandValue)
{
    struct Fall {
        QVariant relativ;
        // The expected rounded value, with kLeer standing for an empty field.
        double angezeigt;
    };
    // 123.456 rounds up to 123.46. 0.000004 rounds to zero and is shown as empty, the same as a
    // null. -50.125 is exactly representable in binary, so it is a true tie; rounding away from
    // zero would give -50.13 instead.
    const Fall faelle[] = {{123.456, 123.46},
                           {0.000004, kLeer},
                           {QVariant(), kLeer},
                           {-50.125, -50.12}}; // a tie goes to the even neighbour
    oeffnen(-1);
    // The reference is taken once and used again after the loop. The column is calculated, so it
    // is never written here, only read after its source BODENWERT_RELATIV has changed.
    const data::Field &rd = v().fieldByName(QStringLiteral("BODENWERT_REL_RD"));
    EXPECT_EQ(rd.fieldKind(), data::FieldKind::Calculated);
    for (const Fall &f : faelle) {
        setze(v(), "BODENWERT_RELATIV", f.relativ);
        // No post is needed between the two steps: the calculated value must follow as soon as the
        // source is set.
        EXPECT_TRUE(GleichOderLeer(wert(v(), "BODENWERT_REL_RD"), f.angezeigt)) << f.relativ.toString().toStdString();
    }
    setze(v(), "BODENWERT_RELATIV", 1234.5);
    // The display text always carries two decimals in German notation, with a point for thousands
    // and a comma for decimals, so 1234.5 shows as 1.234,50.
    EXPECT_EQ(rd.displayText(), QStringLiteral("1.234,50"));
}

TEST_F(FeldlogikTest, ClosingStampsTheLastChange)
{
    const int id = anlegen(1, 2);
    oeffnen(id);
    // Nothing was edited since the open, yet the commit still writes user and date.
    dm->Commit_Vertrag();
    EXPECT_EQ(scalar(QStringLiteral("SELECT USER_GEAENDERT FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toString(),
              QStringLiteral("Meier"));
    // The stamp holds the day only; its time part is midnight.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATUM_GEAENDERT FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toDateTime(),
              QDateTime(QDate::currentDate(), QTime(0, 0)));

    // closing without commit discards the stamp with everything else
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET USER_GEAENDERT='Alt', DATUM_GEAENDERT=NULL WHERE ID=%1").arg(id));
    oeffnen(id);
    dm->Close_Vertragsdaten();
    EXPECT_EQ(scalar(QStringLiteral("SELECT USER_GEAENDERT FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toString(),
              QStringLiteral("Alt"));

    // a read-only contract writes nothing
    oeffnen(id, true);
    dm->Close_Vertragsdaten();
    EXPECT_TRUE(dm->Fehlerliste.isEmpty()) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATUM_GEAENDERT FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).isNull());
}

// A contract saved with today's stamp keeps its row at the close, unless a
// code was emptied after its edit began: the close gives it its default.
TEST_F(FeldlogikTest, ClosingAfterTheSaveGivesAnEmptiedCodeItsDefault)
{
    const int id = anlegen(1, 2);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET GR_ORTSNAME='Bonn' WHERE ID=%1").arg(id));
    oeffnen(id);
    Edit_DataSet(v());
    // Cleared after Edit_DataSet on purpose: a code emptied before the edit began could be filled
    // again by the start of the edit, and the close would have nothing left to do.
    v().fieldByName(QStringLiteral("FLAG_BPI")).clear();
    dm->Save_Vertrag();
    // The save writes the emptied code as it is. The default comes with the commit that follows,
    // so the table is read once between the two steps and once after them.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT FLAG_BPI FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).isNull());
    dm->Commit_Vertrag();
    EXPECT_EQ(scalar(QStringLiteral("SELECT FLAG_BPI FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT USER_GEAENDERT FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toString(),
              QStringLiteral("Meier"));
    EXPECT_TRUE(dm->Fehlerliste.isEmpty()) << dm->Fehlerliste.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FeldlogikTest, DataProtectionHidesAndStampsNoNames)
{
    // Switched on before the open, since it governs both the display of the names and the stamp at
    // the commit.
    dm->Datenschutz_Erfasser = true;
    const int id = anlegen(1, 2);
    exec(QStringLiteral("UPDATE VERTRAGSDATEN SET USER_ERSTELLT='Schulz' WHERE ID=%1").arg(id));
    oeffnen(id);
    // The field keeps the stored name and only its display text is blank, so code that reads
    // asString still gets the real value.
    EXPECT_EQ(v().fieldByName(QStringLiteral("USER_ERSTELLT")).asString(), QStringLiteral("Schulz"));
    EXPECT_EQ(v().fieldByName(QStringLiteral("USER_ERSTELLT")).displayText(), QString());
    dm->Commit_Vertrag();
    // The commit still succeeds under data protection but leaves the user name empty instead of
    // writing the session's user.
    EXPECT_EQ(scalar(QStringLiteral("SELECT USER_GEAENDERT FROM VERTRAGSDATEN WHERE ID=%1").arg(id)).toString(),
              QString());
    // switched off again: the names show
    dm->Datenschutz_Erfasser = false;
    // The contract is opened again after the switch, and the name is back because it was never
    // removed from the table.
    oeffnen(id);
    EXPECT_EQ(v().fieldByName(QStringLiteral("USER_ERSTELLT")).displayText(), QStringLiteral("Schulz"));
}

TEST_F(FeldlogikTest, NewLandRowWithAnEmptyDefaultStore)
{
    oeffnen(-1);
    // Opening a new contract must already have created its land row. The assertion ends the test
    // here if it has not, because everything below reads that row.
    ASSERT_FALSE(land().isEmpty());
    EXPECT_EQ(land().fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).asInteger(), dm->Offene_Vertrags_ID());
    struct Fall {
        const char *spalte;
        int wert;
    };
    // The values that apply when nothing has been learned. The _ART2 columns start with a
    // particular choice rather than 0, for example 8 for BW_ANP_ZEIT_ART2, which the test without
    // a default store expects as well.
    const Fall faelle[] = {
        {"BRW_NICHTENTHBEITR_FLAG", 1},
        {"ENTWICKLUNGSSTUFE_AUTOM", 1},
        {"PLRECHT_SICHERUNG_FLAG", 0},
        {"PLRECHT_VERBINDL_FLAG", 0},
        {"PLRECHT_BODENORD_FLAG", 0},
        {"PLRECHT_VERBINDL_FNP", 0},
        {"BES_FL_LF_WEGEN_FLAG", 0},
        {"NUTZUNG_A", 0},
        {"NUTZUNG_B", 0},
        {"BRW_ENTWICKLUNGSSTUFE", 0},
        {"BR_ENTWICKLUNGSSTUFE", 0},
        {"BRW_ART", 0},
        {"BR_ART", 0},
        {"BRW_BASITUATION", 0},
        {"BR_BASITUATION", 0},
        {"BW_ANP_FLAECHE_ART2", 6},
        {"BW_ANP_FLAECHE_ART", 1},
        {"BW_ANP_GRZ_ART2", 3},
        {"BW_ANP_GFZ_ART2", 1},
        {"BW_ANP_ZEIT_ART2", 8},
        {"BP_ANP_FLAECHE_ART2", 6},
        {"BP_ANP_FLAECHE_ART", 1},
        {"BP_ANP_GRZ_ART2", 3},
        {"BP_ANP_GFZ_ART2", 1},
        {"BODENPREISAENDERUNG_FLAG", 0},
        {"BP_ANP_ZUSCHLAEGE_FLAG", 0},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(land().fieldByName(QString::fromLatin1(f.spalte)).value(), QVariant(f.wert)) << f.spalte;
    // The conversion flags start switched on, unlike BODENPREISAENDERUNG_FLAG and
    // BP_ANP_ZUSCHLAEGE_FLAG in the table above.
    for (const char *flag :
         {"BW_ANPASSUNG_FLAG", "BW_ANP_ZEIT_FLAG", "BW_ANP_LAGE_FLAG", "BW_ANP_GFZ_FLAG", "BW_ANP_GRZ_FLAG",
          "BW_ANP_FLAECHE_FLAG", "BW_ANP_BAULNUTZ_FLAG", "BW_ANP_BAUWEISE_FLAG", "BW_ANP_GRDSTFORM_FLAG",
          "BP_ANPASSUNG_FLAG", "BP_ANP_LAGE_FLAG", "BP_ANP_GFZ_FLAG", "BP_ANP_GRZ_FLAG", "BP_ANP_FLAECHE_FLAG",
          "BP_ANP_BAULNUTZ_FLAG", "BP_ANP_BAUWEISE_FLAG", "BP_ANP_GRDSTFORM_FLAG"})
        EXPECT_EQ(land().fieldByName(QString::fromLatin1(flag)).value(), QVariant(1)) << flag;
    // Joins 11 stems with two endings to 22 column names, such as BW_ANP_GRZ_QUELLE. With nothing
    // learned, source and group both read as empty text.
    for (const char *paar :
         {"BW_ANP_FLAECHE", "BW_ANP_GRZ", "BW_ANP_GFZ", "BW_ANP_ZEIT", "BW_ANP_BAUWEISE", "BW_ANP_BAULNUTZ",
          "BP_ANP_FLAECHE", "BP_ANP_GRZ", "BP_ANP_GFZ", "BP_ANP_BAUWEISE", "BP_ANP_BAULNUTZ"})
        for (const char *teil : {"_QUELLE", "_GRUPPE"})
            EXPECT_EQ(land().fieldByName(QString::fromLatin1(paar) + QString::fromLatin1(teil)).asString(), QString())
                << paar << teil;
    // without a BRW/STICHTAG setting and without stored standard land values: today
    EXPECT_EQ(land().fieldByName(QStringLiteral("BRW_STICHTAG")).asDate(), QDate::currentDate());
    EXPECT_EQ(land().fieldByName(QStringLiteral("BR_STICHTAG")).asDate(), QDate::currentDate());
    // the store was closed again
    EXPECT_FALSE(vorgaben->Ist_Geoeffnet());
}

TEST_F(FeldlogikTest, KeyDatesOfTheStandardLandValues)
{
    struct Fall {
        int einstellung; // BRW/STICHTAG as a day number, 0 unset
        QList<QDate> richtwerte; // key dates in N_BODENRICHTWERTE
        QDate erwartet;
    };
    // In the first case the setting wins although a later date, 2024, is stored. In the second
    // there is no setting and the latest stored date counts; it stands in the middle of the list,
    // so taking the first or last inserted row would fail.
    const Fall faelle[] = {
        {tageszahl(QDate(2022, 1, 1)), {QDate(2024, 1, 1)}, QDate(2022, 1, 1)},
        {0, {QDate(2020, 1, 1), QDate(2024, 1, 1), QDate(2022, 1, 1)}, QDate(2024, 1, 1)},
    };
    // Counts on across the cases, so every inserted row gets a zone name of its own.
    int zone = 0;
    for (const Fall &f : faelle) {
        // Removes the dates of the previous case, which would otherwise take part in the search
        // for the latest one.
        exec(QStringLiteral("DELETE FROM N_BODENRICHTWERTE"));
        for (const QDate &d : f.richtwerte)
            exec(QStringLiteral("INSERT INTO N_BODENRICHTWERTE (ZONE, STICHTAG, WERT) VALUES ('%1', %2, 100)")
                     .arg(++zone)
                     .arg(tageszahl(d)));
        // Has to be set before the open, because the key dates are filled while the new land row
        // is created.
        dm->BRW_Stichtag = f.einstellung;
        oeffnen(-1);
        EXPECT_EQ(land().fieldByName(QStringLiteral("BRW_STICHTAG")).asDate(), f.erwartet);
        EXPECT_EQ(land().fieldByName(QStringLiteral("BR_STICHTAG")).asDate(), f.erwartet);
        dm->Close_Vertragsdaten();
    }
    // a filled date stays; a stored agricultural contract gets the other
    const int id = anlegen(1, 4);
    // The date is given as day.month.year, so this is 1 July 2019. BR_STICHTAG is left out and
    // therefore null, which makes it the only one of the two to be filled.
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_STICHTAG) VALUES (%1, '01.07.2019')").arg(id));
    oeffnen(id);
    EXPECT_EQ(land().fieldByName(QStringLiteral("BRW_STICHTAG")).asDate(), QDate(2019, 7, 1));
    EXPECT_EQ(land().fieldByName(QStringLiteral("BR_STICHTAG")).asDate(), QDate(2024, 1, 1));
    dm->Close_Vertragsdaten();
    // a stored contract of building land has no agricultural key date (its
    // clean-up would empty it again at every commit)
    const int bauland = anlegen(1, 2);
    // Both dates are null here, so the result depends on the kind of contract alone: BRW_STICHTAG
    // is filled and BR_STICHTAG is not.
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN) VALUES (%1)").arg(bauland));
    oeffnen(bauland);
    EXPECT_EQ(land().fieldByName(QStringLiteral("BRW_STICHTAG")).asDate(), QDate(2024, 1, 1));
    EXPECT_TRUE(land().fieldByName(QStringLiteral("BR_STICHTAG")).isNull());
}

TEST_F(FeldlogikTest, SourceAndGroupAreFilledAsAPair)
{
    // Each learned value is V_ plus its own column name, so a value that lands in the wrong column
    // is recognised. A single arg call replaces both places marked %1.
    for (const char *feld : {"BW_ANP_GRZ_QUELLE", "BW_ANP_GRZ_GRUPPE", "BP_ANP_FLAECHE_QUELLE", "BP_ANP_FLAECHE_GRUPPE",
                             "BW_ANP_GFZ_QUELLE", "BW_ANP_GFZ_GRUPPE"})
        exec(QStringLiteral("INSERT INTO DEFAULTVALUES (ID, TABELLE, FELD, WERT) VALUES (GEN_ID(G_DEFAULTVALUES, 1), "
                            "'UNBEBAURLAND', '%1', 'V_%1')")
                 .arg(QString::fromLatin1(feld)));
    const int id = anlegen(1, 2);
    // Two sources are the user's own and the GFZ pair is left null, which gives the three
    // situations compared below.
    exec(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BW_ANP_GRZ_QUELLE, BP_ANP_FLAECHE_QUELLE) "
                        "VALUES (%1, 'eigene', 'eigene')")
             .arg(id));
    oeffnen(id);
    struct Fall {
        const char *feld;
        QString erwartet;
    };
    // For BW_ANP_GRZ the learned group is held back, because it would not belong to the user's own
    // source. BP_ANP_FLAECHE does not follow the pair rule, so its group is filled beside a
    // foreign source. An entirely empty pair such as BW_ANP_GFZ takes both learned values.
    const Fall faelle[] = {
        {"BW_ANP_GRZ_QUELLE", QStringLiteral("eigene")},
        {"BW_ANP_GRZ_GRUPPE", QString()}, // a filled source leaves the group empty
        {"BP_ANP_FLAECHE_QUELLE", QStringLiteral("eigene")},
        {"BP_ANP_FLAECHE_GRUPPE", QStringLiteral("V_BP_ANP_FLAECHE_GRUPPE")}, // filled on its own
        {"BW_ANP_GFZ_QUELLE", QStringLiteral("V_BW_ANP_GFZ_QUELLE")},
        {"BW_ANP_GFZ_GRUPPE", QStringLiteral("V_BW_ANP_GFZ_GRUPPE")},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(land().fieldByName(QString::fromLatin1(f.feld)).asString(), f.erwartet) << f.feld;
}

TEST_F(FeldlogikTest, ConversionSettingsBecomeTheNextDefaults)
{
    oeffnen(-1);
    // without taking part in the land price index nothing is learned
    setze(land(), "BW_ANP_ZEIT_ART2", 5);
    // This post changes the row but leaves the default store empty, as BODENPREISAENDERUNG_FLAG is
    // still 0.
    land().post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DEFAULTVALUES")).toInt(), 0);

    // With the flag at 1 the next post learns from the whole row, not only from what changed since
    // the last one: the 5 posted earlier is stored now too.
    setze(land(), "BODENPREISAENDERUNG_FLAG", 1);
    land().fieldByName(QStringLiteral("BW_ANP_FLAECHE_FLAG")).setAsInteger(0);
    land().fieldByName(QStringLiteral("BW_ANP_GRZ_QUELLE")).setAsString(QStringLiteral("Tabelle GRZ"));
    land().fieldByName(QStringLiteral("BP_ANP_ZUSCHLAEGE_FLAG")).setAsInteger(1);
    land().post();
    // Reads one learned value straight from the table. A null result stands for a column that was
    // not learned.
    auto gespeichert = [&](const char *feld) {
        return scalar(QStringLiteral("SELECT WERT FROM DEFAULTVALUES WHERE TABELLE='UNBEBAURLAND' AND FELD='%1'")
                          .arg(QString::fromLatin1(feld)));
    };
    EXPECT_EQ(gespeichert("BW_ANP_ZEIT_ART2").toString(), QStringLiteral("5"));
    // Flags are kept as the German words Falsch and Wahr rather than 0 and 1, while other numbers
    // such as the 5 above are kept as digits. Reading them back has to reverse this; the new
    // contract below gets 0 for this flag.
    EXPECT_EQ(gespeichert("BW_ANP_FLAECHE_FLAG").toString(), QStringLiteral("Falsch"));
    EXPECT_EQ(gespeichert("BW_ANPASSUNG_FLAG").toString(), QStringLiteral("Wahr"));
    EXPECT_EQ(gespeichert("BW_ANP_GRZ_QUELLE").toString(), QStringLiteral("Tabelle GRZ"));
    // Not null means that a row with empty text exists, which differs from a column that was never
    // learned.
    EXPECT_FALSE(gespeichert("BW_ANP_GRZ_GRUPPE").isNull()); // the empty group as well
    // These two flags were 1 at the post and are still not learned, so each new contract starts
    // with them at 0 again.
    EXPECT_TRUE(gespeichert("BODENPREISAENDERUNG_FLAG").isNull());
    EXPECT_TRUE(gespeichert("BP_ANP_ZUSCHLAEGE_FLAG").isNull());
    dm->Commit_Vertrag();

    // the next new contract starts with them
    oeffnen(-1);
    // A learned value replaces the built-in default: 5 instead of 8 here, and 0 instead of 1 for
    // the flag on the next line.
    EXPECT_EQ(land().fieldByName(QStringLiteral("BW_ANP_ZEIT_ART2")).asInteger(), 5);
    EXPECT_EQ(land().fieldByName(QStringLiteral("BW_ANP_FLAECHE_FLAG")).asInteger(), 0);
    EXPECT_EQ(land().fieldByName(QStringLiteral("BW_ANP_GRZ_QUELLE")).asString(), QStringLiteral("Tabelle GRZ"));
    EXPECT_EQ(land().fieldByName(QStringLiteral("BODENPREISAENDERUNG_FLAG")).asInteger(), 0);
    EXPECT_EQ(land().fieldByName(QStringLiteral("BP_ANP_ZUSCHLAEGE_FLAG")).asInteger(), 0);
}

TEST_F(FeldlogikTest, ANewLandRowHoldsWhatATakeoverStartsItsLandRowsWith)
{
    // the shared table of a new land row gives what the field logic gives
    const std::pair<const char *, const char *> gelernt[] = {
        {"BW_ANP_ZEIT_ART2", "5"}, {"BW_ANP_GRZ_QUELLE", "Tabelle GRZ"}, {"BP_ANP_FLAECHE_FLAG", "Falsch"}};
    // Holds the same pairs as the table, so that Neue_Zeile and the field logic start from equal
    // input.
    QHash<QString, QString> gespeichert;
    for (const auto &[feld, wert] : gelernt) {
        exec(QStringLiteral("INSERT INTO DEFAULTVALUES (ID, TABELLE, FELD, WERT) VALUES (GEN_ID(G_DEFAULTVALUES, 1), "
                            "'UNBEBAURLAND', '%1', '%2')")
                 .arg(QString::fromLatin1(feld), QString::fromLatin1(wert)));
        gespeichert.insert(QString::fromLatin1(feld), QString::fromLatin1(wert));
    }
    oeffnen(-1);
    const QVariantMap neu = landvorgaben::Neue_Zeile(gespeichert);
    // Makes sure that the map is filled and has taken up a learned value; with an empty map the
    // loop below would compare nothing.
    EXPECT_EQ(neu.value(QStringLiteral("BW_ANP_ZEIT_ART2")).toInt(), 5);
    for (auto it = neu.cbegin(); it != neu.cend(); ++it) {
        const data::Field &f = land().fieldByName(it.key());
        // A null field is accepted only where the map has empty text. Anywhere else it means that
        // the field logic left out a default which the map contains.
        EXPECT_TRUE(!f.isNull() || it.value().toString().isEmpty()) << it.key().toStdString();
        // Compared as text, so the type of a map value does not matter but its notation does: the
        // learned Falsch has to arrive in the map in the form the field reads.
        EXPECT_EQ(f.asString(), it.value().toString()) << it.key().toStdString();
    }
}

TEST_F(FeldlogikTest, WithoutTheDefaultStoreTheFallbacksHold)
{
    // The store is taken away before the open, so neither filling the new row nor posting it can
    // use one.
    dm->Set_DefaultValues(nullptr);
    oeffnen(-1);
    // 8 is the same value that an empty store gives.
    EXPECT_EQ(land().fieldByName(QStringLiteral("BW_ANP_ZEIT_ART2")).asInteger(), 8);
    // This flag makes a post learn when a store is present. Without one the post must go through
    // and write nothing.
    setze(land(), "BODENPREISAENDERUNG_FLAG", 1);
    land().post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DEFAULTVALUES")).toInt(), 0);
}

TEST_F(FeldlogikTest, ComparisonValueAndReversionRowsTakeTheContractKey)
{
    const int id = anlegen(3, 9);
    oeffnen(id);
    data::Query &vw = *dm->IBQuery_Vergleichswert;
    // This query is given its key and opened by hand before a row is appended to it.
    vw.paramByName(QStringLiteral("ID")).setValue(id);
    vw.open();
    vw.append();
    // The key is there right after the append and before the post, so it is filled when the row is
    // created.
    EXPECT_EQ(vw.fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).asInteger(), id);
    vw.post();
    // Everything below works on the rows this call opens, so a failure ends the test here.
    ASSERT_TRUE(dm->Open_Erbbau());
    // No row was inserted for this contract beforehand; it already exists after the opening, with
    // its key and with KAEUFER at 0.
    EXPECT_EQ(erbbau().fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).asInteger(), id);
    EXPECT_EQ(erbbau().fieldByName(QStringLiteral("KAEUFER")).value(), QVariant(0));
    // Appended without an open of its own, so it relies on Open_Erbbau having run before.
    dm->IBQuery_HEIMFALL->append();
    EXPECT_EQ(dm->IBQuery_HEIMFALL->fieldByName(QStringLiteral("ID_VERTRAGSDATEN")).asInteger(), id);
    dm->IBQuery_HEIMFALL->post();
    dm->Commit_Vertrag();
    // Read from the tables after the commit, to show that the rows were stored under the
    // contract's key and not just held in the datasets.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HEIMFALL WHERE ID_VERTRAGSDATEN=%1").arg(id)).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KAEUFER FROM ERBBAU WHERE ID_VERTRAGSDATEN=%1").arg(id)).toInt(), 0);
}
