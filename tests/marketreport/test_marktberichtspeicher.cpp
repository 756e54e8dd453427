// The market report store on a real database: the report list, the refused
// deletion of standard reports, the cascade of a deletion, the copy of a
// report with its outline and profiles, and the copy of one entry.

#include "marketreport/store/tdm_grundstuecksmarktbericht.h"
#include "tests/support/printers.h"

#include "platform/data/clientdataset.h"
#include "platform/data/field.h"
#include "tests/marketreport/marktberichtdatenbank.h"

using namespace qz;

namespace {

// Tests the report store by writing a small template report with raw SQL, calling one store
// operation and comparing the tables through separate queries. The template has two top-level
// entries and one child, with three search profiles between them, so each copy or deletion must
// follow the chain from report to entries to profiles to their criteria. Failures are checked by
// the returned value, the collected messages and unchanged row counts. Keys of the template's
// entries and profiles are kept in the fixture for telling copies from originals.
class Marktberichtspeicher : public test::MarktberichtDB
{
protected:
    Marktberichtspeicher()
    {
        ausfuehren(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (3, 'GAA Nord')"));
        // the reports the tests write by hand keep keys below the generator's
        ausfuehren(QStringLiteral("ALTER SEQUENCE G_GMB RESTART WITH 100"));
        // BJ_GR4_VON is left out on purpose for the copy test: it stays NULL, so a copy that
        // turned NULL into 0 would be noticed. The note, the standard mark and both USE_BAUJAHR
        // flags are set because a copy must not take them over.
        ausfuehren(QStringLiteral(
            "INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL, NOTIZ, STANDARD, BJ_GR2_VON, BJ_GR3_VON, "
            "BJ_GR3_BIS, BJ_GR6_BIS, BJ_NEUBAU, BJ_GR3_VON_WTE, BJ_GR3_BIS_WTE, BJ_GR4_VON_WTE, "
            "BJ_GR4_BIS_WTE, USE_BAUJAHR_FIKTIV, USE_BAUJAHR_FIKTIV_WTE) VALUES (1, 'Standard', 2023, 5, "
            "'eine Notiz', 1, 1975, 1950, 1974, 1949, 2, 1960, 1979, 1900, 1959, 1, 1)"));
        // the outline: a heading, an entry with a profile and a child with two
        p1 = profil(QStringLiteral("P1"));
        p2 = profil(QStringLiteral("P2"));
        p3 = profil(QStringLiteral("P3"));
        e1 = eintrag(1, {}, 1, QStringLiteral("Vorwort"));
        e2 = eintrag(1, {}, 2, QStringLiteral("Umsätze"), 1, p1);
        // The only child has position 4, not 1, so a copy that renumbered it would show. Its last
        // two arguments leave it unticked and not automatic, unlike its parent, and it carries
        // both a main and a detail profile.
        e3 = eintrag({}, e2, 4, QStringLiteral("Landwirtschaft"), 2, p2, p3, 0, 0);
        modul = std::make_unique<TDM_Grundstuecksmarktbericht>(dienst);
    }

    // The outline of a report as "parent/LFD_NR/AKTIV/AUTO/TEXT/STANDARD".
    QStringList gliederung(int bericht)
    {
        QStringList r;
        // A std::function captured by reference, because the function calls itself for the
        // children of each row.
        std::function<void(const QVariant &, const QString &)> ebene = [&](const QVariant &eltern,
                                                                           const QString &pfad) {
            // Top-level rows carry the report's key and no parent, while children carry the
            // parent's key and no report. Two statements are needed, since comparing a column with
            // a NULL parameter by "=" matches no row in SQL.
            const auto z =
                eltern.isNull()
                    ? zeilen(QStringLiteral("SELECT ID, LFD_NR, AKTIV, AUTOMATISCHER_EINTRAG, "
                                            "TEXT_INDIVIDUELL, TEXT_STANDARD FROM GMB_INHALTSVERZEICHNIS "
                                            "WHERE ID_GMB=? AND ID_GMB_INHALTSVERZEICHNIS IS NULL ORDER BY LFD_NR"),
                             {bericht})
                    : zeilen(QStringLiteral("SELECT ID, LFD_NR, AKTIV, AUTOMATISCHER_EINTRAG, "
                                            "TEXT_INDIVIDUELL, TEXT_STANDARD FROM GMB_INHALTSVERZEICHNIS "
                                            "WHERE ID_GMB_INHALTSVERZEICHNIS=? AND ID_GMB IS NULL ORDER BY LFD_NR"),
                             {eltern});
            for (const QVariantList &e : z) {
                // All six values go into one arg() call, which fills the places in a single pass;
                // a percent sign within a caption is thus not taken for another place.
                r << QStringLiteral("%1%2/%3/%4/%5/%6")
                         .arg(pfad, e[1].toString(), e[2].toString(), e[3].toString(), e[4].toString(),
                              e[5].toString());
                // The path grows by the stored position, not by a running count: the child at
                // position 4 below entry 2 gets the prefix "2." and is listed as "2.4/0/0/...".
                ebene(e[0], pfad + e[1].toString() + u'.');
            }
        };
        ebene({}, QString());
        return r;
    }

    // The table name is joined into the statement because SQL does not accept a parameter in its
    // place. Pass only fixed names from the tests.
    int anzahl(const char *tabelle)
    {
        return wert(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabelle)).toInt();
    }

    int p1, p2, p3, e1, e2, e3;
    std::unique_ptr<TDM_Grundstuecksmarktbericht> modul;
};

TEST_F(Marktberichtspeicher, CopyOfAStandardReportForACommittee)
{
    QStringList meldungen;
    const int neu = modul->GMB_Kopieren(1, QStringLiteral("GMB 2024"), 3, true, meldungen);
    // A failed copy returns -1, so the check stops the test there and prints the collected
    // messages. The sequence was restarted at 100, which keeps new keys apart from the
    // hand-written ones.
    ASSERT_GT(neu, 1) << meldungen.join(u'\n').toStdString();
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_EQ(modul->GAAKennung, 3);

    const QVariantList r =
        zeilen(QStringLiteral("SELECT BEZEICHNUNG, JAHR, ANZAHL, GUTACHTERAUSSCHUSSKENNUNG, NOTIZ, "
                              "STANDARD, BJ_GR2_VON, BJ_GR3_VON, BJ_GR3_BIS, BJ_GR4_VON, BJ_GR6_BIS, "
                              "BJ_NEUBAU, BJ_GR3_VON_WTE, BJ_GR3_BIS_WTE, BJ_GR4_VON_WTE, "
                              "BJ_GR4_BIS_WTE, USE_BAUJAHR_FIKTIV, USE_BAUJAHR_FIKTIV_WTE FROM GMB "
                              "WHERE ID=?"),
               {neu})
            .value(0);
    // A missing row yields an empty list from value(0), so the size must be checked before the
    // columns are accessed by index.
    ASSERT_EQ(r.size(), 18);
    EXPECT_EQ(r[0].toString(), QStringLiteral("GMB 2024"));
    EXPECT_EQ(r[1].toInt(), 2023);
    EXPECT_EQ(r[2].toInt(), 5);
    EXPECT_EQ(r[3].toInt(), 3);
    EXPECT_TRUE(r[4].isNull()); // no note
    EXPECT_TRUE(r[5].isNull()); // an ordinary report
    // Expected values for the columns from index 6 on, in the order of the SELECT. The -1 at index
    // 3 belongs to r[9], BJ_GR4_VON, and stands for NULL; it needs its own check because toInt()
    // would give 0 for NULL.
    const QList<int> gruppen = {1975, 1950, 1974, -1, 1949, 2, 1960, 1979, 1900, 1959};
    for (int i = 0; i < gruppen.size(); ++i) {
        if (gruppen[i] == -1) {
            EXPECT_TRUE(r[6 + i].isNull()) << i; // NULL stays NULL
        } else {
            EXPECT_EQ(r[6 + i].toInt(), gruppen[i]) << i;
        }
    }
    // The template has 1 in both flags, so the 0 shows that the copy resets them rather than
    // carrying them over.
    EXPECT_EQ(r[16].toInt(), 0);
    EXPECT_EQ(r[17].toInt(), 0);

    // the outline as it was, positions, ticks and headings kept
    EXPECT_EQ(gliederung(neu), gliederung(1));
    // The comparison with the template alone would also pass if both lists were empty; the
    // written-out list rules that out and fixes the gap at position 4.
    EXPECT_EQ(gliederung(neu),
              (QStringList {QStringLiteral("1/1/1/Vorwort/Std Vorwort"), QStringLiteral("2/1/1/Umsätze/Std Umsätze"),
                            QStringLiteral("2.4/0/0/Landwirtschaft/Std Landwirtschaft")}));
    // the entry types' own period is not copied
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM GMB_INHALTSVERZEICHNIS WHERE ZEITRAUM IS NOT NULL OR "
                                  "CBZEITRAUM IS NOT NULL"))
                  .toInt(),
              3);

    // each entry owns copies of its profiles, naming the new committee
    const auto profile =
        zeilen(QStringLiteral("SELECT k.ID_SUCHPROFIL, k.ID_SUCHPROFIL_DETAIL FROM GMB_INHALTSVERZEICHNIS k WHERE "
                              "k.ART > 0 AND (k.ID_GMB=? OR k.ID_GMB_INHALTSVERZEICHNIS IN (SELECT ID FROM "
                              "GMB_INHALTSVERZEICHNIS WHERE ID_GMB=?)) ORDER BY k.ART"),
               {neu, neu});
    // Sorted by ART, row 0 is "Umsätze" with one profile and row 1 is "Landwirtschaft" with two.
    // The heading has ART 0 and is left out by the query.
    ASSERT_EQ(profile.size(), 2);
    // Ordered like p1, p2, p3: the main profile of the first entry, then main and detail of the
    // second. kopien[2] is therefore the copy of P3, whose name is checked further down to show
    // that main and detail were not swapped.
    QList<int> kopien = {profile[0][0].toInt(), profile[1][0].toInt(), profile[1][1].toInt()};
    EXPECT_TRUE(profile[0][1].isNull());
    for (int k : kopien) {
        EXPECT_FALSE(QList<int>({p1, p2, p3}).contains(k)) << k;
        EXPECT_EQ(
            wert(QStringLiteral("SELECT WERT FROM SUCHFELDER WHERE ID_SUCHPROFILE=? AND KOMPONENTE='SE_GAAKennung'"),
                 {k})
                .toString(),
            QStringLiteral("GAA Nord"));
        // The year criterion keeps its 2020: only the committee criterion is rewritten in the
        // copied profiles.
        EXPECT_EQ(
            wert(QStringLiteral("SELECT WERT FROM SUCHFELDER WHERE ID_SUCHPROFILE=? AND KOMPONENTE='SE_Jahr'"), {k})
                .toString(),
            QStringLiteral("2020"));
    }
    EXPECT_EQ(wert(QStringLiteral("SELECT BEZEICHNUNG FROM SUCHPROFILE WHERE ID=?"), {kopien[2]}).toString(),
              QStringLiteral("P3"));
    // the templates' profiles are untouched
    for (int p : {p1, p2, p3})
        EXPECT_EQ(
            wert(QStringLiteral("SELECT WERT FROM SUCHFELDER WHERE ID_SUCHPROFILE=? AND KOMPONENTE='SE_GAAKennung'"),
                 {p})
                .toString(),
            QStringLiteral("GAA Alt"));
}

TEST_F(Marktberichtspeicher, CopyWithoutCommitteeLeavesCriterionAndCode)
{
    QStringList meldungen;
    // The committee 3 is passed here as well, but the false after it switches its use off: the
    // column stays NULL and GAAKennung is 0.
    const int neu = modul->GMB_Kopieren(1, QStringLiteral("Ohne"), 3, false, meldungen);
    ASSERT_GT(neu, 1);
    EXPECT_TRUE(wert(QStringLiteral("SELECT GUTACHTERAUSSCHUSSKENNUNG FROM GMB WHERE ID=?"), {neu}).isNull());
    EXPECT_EQ(modul->GAAKennung, 0);
    // Six are the three profiles of the template plus their three copies; had the criterion been
    // rewritten, only three would be left.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM SUCHFELDER WHERE WERT='GAA Alt'")).toInt(), 6);
}

TEST_F(Marktberichtspeicher, MissingTemplateAndEmptyOutline)
{
    // The list starts with an old message to show that the call clears it first: afterwards it
    // holds the new message alone.
    QStringList meldungen {QStringLiteral("alt")};
    EXPECT_EQ(modul->GMB_Kopieren(77, QStringLiteral("X"), 0, false, meldungen), -1);
    EXPECT_EQ(meldungen,
              QStringList {QStringLiteral("Die Berichtsvorlage konnte in der Datenbank nicht gefunden werden.")});
    EXPECT_EQ(anzahl("GMB"), 1);

    ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (2, 'Leer', 2020, 3)"));
    // An outline without entries is no error: the copy succeeds with a new key, and the message
    // left by the failed call before is gone.
    const int neu = modul->GMB_Kopieren(2, QStringLiteral("Auch leer"), 0, false, meldungen);
    EXPECT_GT(neu, 2);
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(gliederung(neu).isEmpty());
}

TEST_F(Marktberichtspeicher, FailureInTheThirdEntryLeavesNoTrace)
{
    // Refers to a profile that does not exist. It stands at position 3, behind two entries that
    // can be copied, so the copy can fail after part of the work is done.
    eintrag(1, {}, 3, QStringLiteral("Verwaist"), 4, 99999);
    // Counted after the broken entry is added and before the copy, so equal numbers afterwards
    // mean that neither the report nor entries, profiles or criteria of the failed copy remain.
    const int berichte = anzahl("GMB"), eintraege = anzahl("GMB_INHALTSVERZEICHNIS"), profile = anzahl("SUCHPROFILE"),
              felder = anzahl("SUCHFELDER");
    QStringList fortschritt;
    modul->Fortschritt.Maximum = [&](int n) { fortschritt << QStringLiteral("max %1").arg(n); };
    modul->Fortschritt.Starten = [&](const QString &t) { fortschritt << t; };
    modul->Fortschritt.Schritt = [&] { fortschritt << QStringLiteral("+"); };
    modul->Fortschritt.Beenden = [&] { fortschritt << QStringLiteral("ende"); };
    QStringList meldungen;
    EXPECT_EQ(modul->GMB_Kopieren(1, QStringLiteral("Kaputt"), 3, true, meldungen), -1);
    EXPECT_EQ(meldungen,
              QStringList {QStringLiteral("Das Suchprofil (ID:99999) konnte in der Datenbank nicht gefunden werden.")});
    EXPECT_EQ(anzahl("GMB"), berichte);
    EXPECT_EQ(anzahl("GMB_INHALTSVERZEICHNIS"), eintraege);
    EXPECT_EQ(anzahl("SUCHPROFILE"), profile);
    EXPECT_EQ(anzahl("SUCHFELDER"), felder);
    // The maximum equals the three top-level entries, although the outline has four rows with the
    // child. Anyone changing how progress is counted has to adapt this value.
    EXPECT_EQ(fortschritt.first(), QStringLiteral("max 3"));
    EXPECT_EQ(fortschritt.value(1), QStringLiteral("GMB kopieren"));
    // The end must be reported after a failure too, otherwise a progress display would be left
    // open.
    EXPECT_EQ(fortschritt.last(), QStringLiteral("ende"));
}

TEST_F(Marktberichtspeicher, EntryCopyGoesAfterTheLastSibling)
{
    ausfuehren(QStringLiteral("UPDATE GMB_INHALTSVERZEICHNIS SET BESCHREIBUNG='{\\rtf1 x}', AUSREISSERSCHRANKE_2=25 "
                              "WHERE ID=?"),
               {e3});
    // The caller starts and commits the transaction; Eintrag_Kopieren works within it. Both copies
    // below share it, and the commit comes before the queries that check them.
    auto t = dienst.Create_IBTransaction();
    t->start();
    QStringList meldungen;
    int neu = -1;
    // a child level: after LFD_NR 4, with its own profiles
    ASSERT_TRUE(modul->Eintrag_Kopieren(false, 1, *t, meldungen, neu, e3, e2)) << meldungen.join(u'\n').toStdString();
    // the top level
    int oben = -1;
    // For the top level the first argument is true and the parent is -1. The source is e2, which
    // has a child, so the later count can show that only the entry itself is copied.
    ASSERT_TRUE(modul->Eintrag_Kopieren(true, 1, *t, meldungen, oben, e2, -1));
    t->commit();
    const QVariantList k =
        zeilen(QStringLiteral("SELECT LFD_NR, TEXT_INDIVIDUELL, TEXT_STANDARD, AUTOMATISCHER_EINTRAG, "
                              "AKTIV, ART, BESCHREIBUNG, AUSREISSERSCHRANKE_2, ID_SUCHPROFIL, "
                              "ID_SUCHPROFIL_DETAIL, ID_GMB, ID_GMB_INHALTSVERZEICHNIS FROM "
                              "GMB_INHALTSVERZEICHNIS WHERE ID=?"),
               {neu})
            .value(0);
    // The new position is the highest one at that level plus one, 4 + 1 = 5. Counting the siblings
    // would have given 2. At the top level the same rule gives 2 + 1 = 3.
    EXPECT_EQ(k[0].toInt(), 5);
    EXPECT_EQ(k[1].toString(), QStringLiteral("Kopie von Landwirtschaft"));
    EXPECT_EQ(k[2].toString(), QStringLiteral("Std Landwirtschaft"));
    EXPECT_EQ(k[3].toInt(), 0);
    EXPECT_EQ(k[4].toInt(), 0);
    EXPECT_EQ(k[5].toInt(), 2);
    EXPECT_EQ(k[6].toString(), QStringLiteral("{\\rtf1 x}"));
    EXPECT_EQ(k[7].toInt(), 25);
    EXPECT_NE(k[8].toInt(), p2);
    EXPECT_NE(k[9].toInt(), p3);
    // Needed beside the comparison with p2: a NULL key reads as 0, which also differs from p2 and
    // would pass that check without any profile having been copied.
    EXPECT_GT(k[8].toInt(), 0);
    EXPECT_TRUE(k[10].isNull());
    EXPECT_EQ(k[11].toInt(), e2);
    // the committee criterion of the copies is not touched
    EXPECT_EQ(wert(QStringLiteral("SELECT WERT FROM SUCHFELDER WHERE ID_SUCHPROFILE=? AND KOMPONENTE='SE_GAAKennung'"),
                   {k[8]})
                  .toString(),
              QStringLiteral("GAA Alt"));

    EXPECT_EQ(wert(QStringLiteral("SELECT LFD_NR FROM GMB_INHALTSVERZEICHNIS WHERE ID=?"), {oben}).toInt(), 3);
    EXPECT_EQ(wert(QStringLiteral("SELECT TEXT_INDIVIDUELL FROM GMB_INHALTSVERZEICHNIS WHERE ID=?"), {oben}).toString(),
              QStringLiteral("Kopie von Umsätze"));
    // no children come along
    EXPECT_EQ(
        wert(QStringLiteral("SELECT COUNT(*) FROM GMB_INHALTSVERZEICHNIS WHERE ID_GMB_INHALTSVERZEICHNIS=?"), {oben})
            .toInt(),
        0);

    // an empty level: false without a message
    auto t2 = dienst.Create_IBTransaction();
    t2->start();
    meldungen.clear();
    // The entry e1 has no children, so there is no last sibling below it to take a position from.
    // The call reports this by its return value alone, and callers cannot expect a message to
    // show.
    EXPECT_FALSE(modul->Eintrag_Kopieren(false, 1, *t2, meldungen, neu, e1, e1));
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Marktberichtspeicher, ListShowsStandardReportsFirstAndKeepsThem)
{
    ausfuehren(QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL) VALUES (2, 'Alpha', 2020, 3)"));
    ausfuehren(
        QStringLiteral("INSERT INTO GMB (ID, BEZEICHNUNG, JAHR, ANZAHL, STANDARD) VALUES (3, 'Zeta', 2020, 3, 1)"));
    QStringList gewaehlt;
    // Set before the list is opened so that record changes from then on are noted. Only the
    // presence of "Zeta" is checked later, which leaves open how often the handler is called.
    modul->OnAuswahlGeaendert = [&](data::DataSet &ds) {
        gewaehlt << ds.fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
    };
    modul->GMB_Oeffnen();
    QStringList namen;
    for (modul->cdsGMB->first(); !modul->cdsGMB->eof(); modul->cdsGMB->next())
        namen << modul->cdsGMB->fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
    // Standard reports come first and names are sorted within each group; by name alone "Alpha"
    // would lead.
    EXPECT_EQ(namen, (QStringList {QStringLiteral("Standard"), QStringLiteral("Zeta"), QStringLiteral("Alpha")}));
    EXPECT_TRUE(gewaehlt.contains(QStringLiteral("Zeta")));

    // a standard report is kept with the information
    modul->cdsGMB->first();
    // The loop above left the list at its end, so the step back to the first record matters:
    // GMB_Loeschen acts on the current record, here "Standard".
    EXPECT_FALSE(modul->GMB_Loeschen());
    EXPECT_EQ(dialoge.texts(), QStringList {QStringLiteral("Ein Standardeintrag kann nicht gelöscht werden.")});
    // an ordinary one goes with its outline and the outline's profiles when
    // the list closes
    ausfuehren(QStringLiteral("UPDATE GMB_INHALTSVERZEICHNIS SET ID_GMB=2 WHERE ID_GMB=1"));
    // The update before this moves just the two top-level entries, as the child has no report key
    // and follows through its parent. Report 2 thereby owns the whole outline, and locate makes it
    // the current record.
    ASSERT_TRUE(modul->cdsGMB->locate(QStringLiteral("ID"), 2));
    EXPECT_TRUE(modul->GMB_Loeschen());
    // Still three rows: the deletion is only noted in the open list and reaches the database with
    // GMB_Schliessen, after which two are left.
    EXPECT_EQ(anzahl("GMB"), 3);
    modul->GMB_Schliessen();
    EXPECT_EQ(anzahl("GMB"), 2);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM GMB WHERE ID=1")).toInt(), 1);
    EXPECT_EQ(anzahl("GMB_INHALTSVERZEICHNIS"), 0);
    // Zero includes the two profiles of the child, so the cascade must go below the top level and
    // cover main and detail profiles alike.
    EXPECT_EQ(anzahl("SUCHPROFILE"), 0);
    EXPECT_EQ(anzahl("SUCHFELDER"), 0);
}

} // namespace
