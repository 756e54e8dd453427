// The readers of the free selection's hereditary-building-right,
// condominium, buildings and result-overview pages: their criterion
// entries, the criteria that need more than one column or table, the pages
// read per object type, the tables a page states criteria on, and every
// page filled at once in one statement that Firebird prepares and runs.

#include "search/criteria/suchkriterien.h"
#include "search/engine/freieselektion.h"
#include "search/engine/freieselektion_zeilen.h"
#include "search/engine/tsuchehilfslisten.h"
#include "tests/search/suchdatenbank.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

using namespace qz::search;

namespace {

// One criteria page as the readers see it.
struct FsbSeite : Kriterienquelle {
    // Keyed by control name. A control missing from its map answers with the default given in the
    // accessor below it, so a test sets only the controls it is about and the rest count as
    // untouched.
    QMap<QString, QString> texte, labels;
    QMap<QString, int> kaesten, indizes, karten;
    QSet<QString> markiert;
    QMap<QString, QStringList> listen, schluessel;

    QString Text(const QString &n) const override { return texte.value(n); }
    // An unset check box reports 2, the grayed state, because 0 already means "cleared" and states
    // a criterion. With a default of 0, every check box a test leaves out would add conditions of
    // its own.
    int Status(const QString &n) const override { return kaesten.value(n, 2); }
    bool Markiert(const QString &n) const override { return markiert.contains(n); }
    // -1 stands for no choice. The tests expect it to state nothing, just as they do for the third
    // choice of the tenancy radio group.
    int Index(const QString &n) const override { return indizes.value(n, -1); }
    QStringList Eintraege(const QString &n) const override { return listen.value(n); }
    QStringList Schluessel(const QString &n) const override { return schluessel.value(n); }
    // A null string means the page reports no label and the caption keeps the form's text; a label
    // set here takes its place in the caption.
    QString Beschriftung(const QString &n) const override { return labels.contains(n) ? labels.value(n) : QString(); }
    int Karte(const QString &n) const override { return karten.value(n, -1); }
};

// The window: the pages created so far.
struct FsbFenster : FreieSelektion_Quelle {
    // A page missing from this map counts as never created, which is different from an existing
    // page with empty controls. Writing seiten[x] creates the page.
    QMap<FS_Seite, FsbSeite> seiten;
    const Kriterienquelle *Seite(FS_Seite s) const override
    {
        // The lookup uses constFind so that asking for a page never creates it. The returned
        // pointer leads into the map and holds only while the entry stays there, so pages are
        // filled before the readers run.
        const auto it = seiten.constFind(s);
        return it == seiten.constEnd() ? nullptr : &it.value();
    }
};

// Captions and expected texts in this file contain umlauts, the euro sign and superscripts, so the
// literals have to be decoded as UTF-8.
QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// All four readers in their order.
struct FsbLauf {
    // Both members stay readable after the run: l holds what the readers produced, and u is passed
    // on to Kriterium_Auf_Tabelle so that the table question is asked for the same object type.
    TSucheHilfslisten l;
    FreieSelektion_Umgebung u;
    // The whole run happens in the constructor. The server version and the environment are set
    // first because the readers receive both. The readers append to the same lists, so their order
    // fixes the order of the conditions, and the tests compare complete lists.
    FsbLauf(const FsbFenster &f, int art, bool bleibend = false, int version = 1)
    {
        l.Setze_Server_Hauptversion(version);
        u.ART = art;
        u.Bleibende_Gemeinbedarfsflaeche = bleibend;
        Lese_Kriterien_Erbbaurecht(l, f, u);
        Lese_Kriterien_Objekt(l, f, u);
        Lese_Kriterien_Gebaeude(l, f, u);
        Lese_Kriterien_Ergebnisuebersicht(l, f, u);
    }
    // Both lists are checked because a control can add a condition without a criterion text: the
    // outbuilding check box fills Bedingungen and leaves Kriterium_Texte empty.
    bool leer() const { return l.Bedingungen.isEmpty() && l.Kriterium_Texte.isEmpty(); }
};

// The subquery counts the buildings of the contract in the outer statement. It ends in a space
// because the tests append the comparison directly, for example ">= 2". Its lower-case names are
// why fsbAnweisung has to look for table names without regard to case.
const QString kGebaeudeZahl =
    QStringLiteral("(select count(*) from gebaeude where gebaeude.id_vertragsdaten = vertragsdaten.id) ");

TEST(FreieSelektionBebaut, NebengebaeudeNurBedingungOhneKriterium)
{
    // Checked (1) asks for two or more buildings, cleared (0) for at most one, and grayed (2)
    // states nothing. The two conditions complement each other, so a count always meets exactly
    // one of them.
    const struct {
        int status;
        QStringList bedingungen;
    } faelle[] = {
        {1, {kGebaeudeZahl + QStringLiteral(">= 2")}},
        {0, {kGebaeudeZahl + QStringLiteral("<= 1")}},
        {2, {}},
    };
    for (const auto &fall : faelle) {
        FsbFenster f;
        f.seiten[FS_Seite::Gebaeude].kaesten[QStringLiteral("CB_Nebengebaeude")] = fall.status;
        FsbLauf r(f, 2);
        SCOPED_TRACE(fall.status);
        EXPECT_EQ(r.l.Bedingungen, fall.bedingungen);
        EXPECT_TRUE(r.l.Kriterium_Texte.isEmpty());
        // a stated outbuilding joins the buildings
        EXPECT_EQ(Kriterium_Auf_Tabelle(f, r.u, FS_Seite::Gebaeude, QStringLiteral("GEBAEUDE")), fall.status != 2);
    }
}

TEST(FreieSelektionBebaut, NutzungDerMieteinheiten)
{
    // A null wert marks the choices that state nothing. Index 0 searches for the value 1 and index
    // 1 for the value 0, so the index must not be taken for the column value.
    const struct {
        int index;
        const char *wert;
        const char *text;
    } faelle[] = {{0, "1", "&privat"}, {1, "0", "&gew."}, {2, nullptr, nullptr}, {-1, nullptr, nullptr}};
    for (const auto &fall : faelle) {
        FsbFenster f;
        f.seiten[FS_Seite::Gebaeude].indizes[QStringLiteral("RadioGroup1")] = fall.index;
        FsbLauf r(f, 5);
        SCOPED_TRACE(fall.index);
        const bool mieteinheiten = Kriterium_Auf_Tabelle(f, r.u, FS_Seite::Gebaeude, QStringLiteral("MIETEINHEITEN"));
        if (!fall.wert) {
            // "&beides" states nothing and joins nothing
            EXPECT_TRUE(r.leer());
            EXPECT_FALSE(mieteinheiten);
            continue;
        }
        // The same predicate is expected in the statement and in the count, because MIETEINHEITEN
        // is joined under its own name. Tables joined under an alias need two different texts, as
        // the tests for fittings show.
        const QString p = Suchtext_zu_SQL_Integer(QStringLiteral("MIETEINHEITEN.NUTZUNG_PRIVAT"), s(fall.wert));
        EXPECT_EQ(r.l.Bedingungen, QStringList {p});
        EXPECT_EQ(r.l.Kriterium_Bedingungen, QStringList {p});
        EXPECT_EQ(r.l.Kriterium_Tabellen, QStringList {QStringLiteral("MIETEINHEITEN")});
        EXPECT_EQ(r.l.Kriterium_Zusatzbedingungen, QStringList {QString()});
        EXPECT_EQ(r.l.Kriterium_Beschriftungen, QStringList {QStringLiteral("Nutzung")});
        EXPECT_EQ(r.l.Kriterium_Texte, QStringList {s(fall.text)});
        EXPECT_TRUE(mieteinheiten);
        // The tenancy criterion reports only its own table, although MIETEINHEITEN hangs on
        // GEBAEUDE.ID. Whoever builds the statement has to add the buildings as the link, as
        // fsbAnweisung does.
        EXPECT_FALSE(Kriterium_Auf_Tabelle(f, r.u, FS_Seite::Gebaeude, QStringLiteral("GEBAEUDE")));
    }
}

// Every row of the buildings page filled, for object types the page is
// not shown for: the readers add nothing, the page joins nothing.
FsbSeite fsbAlleFelder(const fsBlock &blatt);

TEST(FreieSelektionBebaut, GebaeudeseiteBeiArt11Und12OhneWirkung)
{
    // The page is picked by its position in the block list. The assertion stops the test if that
    // order changes, since otherwise another page's controls would be filled and the checks for
    // "no effect" would pass without testing anything.
    const fsBlock &gebaeude = *fsBloecke_Objekt()[2];
    ASSERT_EQ(gebaeude.seite, FS_Seite::Gebaeude);
    // Every row of the page is filled here, so an empty result can only come from the object type.
    // Both sides are checked: the readers must add nothing, and the table question must say no for
    // each table listed.
    for (int art : {11, 12, 1, 3, 7}) {
        FsbFenster f;
        f.seiten[FS_Seite::Gebaeude] = fsbAlleFelder(gebaeude);
        FsbLauf r(f, art);
        SCOPED_TRACE(art);
        EXPECT_TRUE(r.leer());
        for (const char *tabelle : {"GEBAEUDE", "MIETEINHEITEN", "SACHWERT", "NHK_2000", "UNBEBAURLAND"})
            EXPECT_FALSE(Kriterium_Auf_Tabelle(f, r.u, FS_Seite::Gebaeude, s(tabelle)));
    }
    // the same page for ART 13 states its criteria
    FsbFenster f;
    // This is the counter-check. The identical page under type 13 does produce criteria, which
    // proves that the filled fields are ones the reader understands.
    f.seiten[FS_Seite::Gebaeude] = fsbAlleFelder(gebaeude);
    FsbLauf r(f, 13);
    EXPECT_FALSE(r.leer());
    EXPECT_TRUE(Kriterium_Auf_Tabelle(f, r.u, FS_Seite::Gebaeude, QStringLiteral("GEBAEUDE")));
}

// The floor area of a condominium goes to the living or the usable area by
// object type; the hereditary-building-right types 11 and 12 state none
// but still join the buildings for it.
TEST(FreieSelektionBebaut, WohnflaecheNachObjektart)
{
    // A null spalte marks the types that state no criterion for the field. For the others the text
    // "60:80" must land in exactly one of the two area columns.
    const struct {
        int art;
        const char *spalte;
    } faelle[] = {{5, "GEBAEUDE.FLAECHE_MEH_P"},
                  {13, "GEBAEUDE.FLAECHE_MEH_P"},
                  {6, "GEBAEUDE.FLAECHE_MEH_G"},
                  {14, "GEBAEUDE.FLAECHE_MEH_G"},
                  {11, nullptr},
                  {12, nullptr}};
    for (const auto &fall : faelle) {
        FsbFenster f;
        f.seiten[FS_Seite::Objekt].texte[QStringLiteral("QZ_SE_WOHNNUTZFLAECHE")] = QStringLiteral("60:80");
        FsbLauf r(f, fall.art);
        SCOPED_TRACE(fall.art);
        if (fall.spalte) {
            // The expected predicate is built with the same helper, so this checks the choice of
            // column and that nothing else was added, not how a range is written in SQL.
            EXPECT_EQ(r.l.Bedingungen, QStringList {Suchtext_zu_SQL_Float(s(fall.spalte), QStringLiteral("60:80"))});
        } else {
            EXPECT_TRUE(r.leer());
        }
        // This is asserted outside the branch on purpose: types 11 and 12 join the buildings even
        // though their condition list stays empty. The table question is therefore not simply
        // derived from the stated conditions.
        EXPECT_TRUE(Kriterium_Auf_Tabelle(f, r.u, FS_Seite::Objekt, QStringLiteral("GEBAEUDE")));
    }
}

TEST(FreieSelektionBebaut, VersteckteWerteDesWohnungseigentums)
{
    // Three controls of the same page lead to two tables. The total sits in TEILEIGENTUM, while
    // the two single entries share BAUTEILEINRICHTUNG and are told apart only by ART.
    FsbFenster f;
    FsbSeite &o = f.seiten[FS_Seite::Objekt];
    o.texte[QStringLiteral("FSS_BBW_QZ_SE_WERT")] = QStringLiteral(">1000");
    o.texte[QStringLiteral("FSS_BEW_QZ_SE_Einzel_BEZ")] = QStringLiteral("Sauna");
    o.texte[QStringLiteral("FSS_Inventar_QZ_SE_Einzel_Wert")] = QStringLiteral("<=500");
    FsbLauf r(f, 6, false, 2);
    // In the statement the table appears under the alias BEWWTE, so the predicate names the alias.
    // The count runs on the plain table, which is why the same search text is expected again below
    // with the full table name.
    const QString sauna = SQL_Like_Collate_Einfuegen(
        Suchtext_zu_SQL_String(QStringLiteral("BEWWTE.BEZEICHNUNG"), QStringLiteral("Sauna")));
    EXPECT_EQ(
        r.l.Bedingungen,
        (QStringList {Suchtext_zu_SQL_Float(QStringLiteral("TEILEIGENTUM.BESBAUT_WERT"), QStringLiteral(">1000")),
                      sauna, Suchtext_zu_SQL_Float(QStringLiteral("InventarWTE.WERT"), QStringLiteral("<=500"))}));
    EXPECT_EQ(r.l.Kriterium_Tabellen,
              (QStringList {QStringLiteral("TEILEIGENTUM"), QStringLiteral("BAUTEILEINRICHTUNG"),
                            QStringLiteral("BAUTEILEINRICHTUNG")}));
    EXPECT_EQ(r.l.Kriterium_Bedingungen.at(1),
              SQL_Like_Collate_Einfuegen(
                  Suchtext_zu_SQL_String(QStringLiteral("BAUTEILEINRICHTUNG.BEZEICHNUNG"), QStringLiteral("Sauna"))));
    EXPECT_EQ(r.l.Kriterium_Bedingungen.at(2),
              Suchtext_zu_SQL_Float(QStringLiteral("BAUTEILEINRICHTUNG.WERT"), QStringLiteral("<=500")));
    // The count has no alias join to narrow the rows, so the restriction travels separately: ART 3
    // for the fittings and ART 5 for the inventory. These match the join conditions of BEWWTE and
    // InventarWTE in kFsbVerknuepfungen. The total needs none, and its entry stays empty to keep
    // the lists aligned by index.
    EXPECT_EQ(r.l.Kriterium_Zusatzbedingungen, (QStringList {QString(), QStringLiteral("BAUTEILEINRICHTUNG.ART =3"),
                                                             QStringLiteral("BAUTEILEINRICHTUNG.ART =5")}));
    EXPECT_EQ(r.l.Kriterium_Beschriftungen, (QStringList {QStringLiteral("Besondere Bauteile: Wert [€]"),
                                                          QStringLiteral("Besondere Einrichtungen Einzel: Bez"),
                                                          QStringLiteral("Inventar Einzel: Wert")}));
    // the hidden total alone joins the condominium record
    FsbFenster nurWert;
    // A new window holds only the total, while the environment of the finished run is reused for
    // its object type 6. STELLPLAETZE must stay out because no parking-space control is filled.
    nurWert.seiten[FS_Seite::Objekt].texte[QStringLiteral("FSS_BBW_QZ_SE_WERT")] = QStringLiteral("1");
    EXPECT_TRUE(Kriterium_Auf_Tabelle(nurWert, r.u, FS_Seite::Objekt, QStringLiteral("TEILEIGENTUM")));
    EXPECT_FALSE(Kriterium_Auf_Tabelle(nurWert, r.u, FS_Seite::Objekt, QStringLiteral("STELLPLAETZE")));
}

// Which result page is read per object type; the public-use-area page by
// the window's test alone, after the others.
TEST(FreieSelektionBebaut, ErgebnisseitenNachObjektart)
{
    // Each result page gets its own number in the same control, SE_Erg_Kaufpreis. The numbers that
    // come back as criterion texts then tell which pages were read and in which order.
    const QMap<FS_Seite, QString> marke = {
        {FS_Seite::Erg_UnBebaut, QStringLiteral("1")},     {FS_Seite::Erg_FlaechenLandForst, QStringLiteral("2")},
        {FS_Seite::Erg_Bebaut, QStringLiteral("3")},       {FS_Seite::Erg_WohnungsTeileigentum, QStringLiteral("4")},
        {FS_Seite::Erg_BleibendeGBF, QStringLiteral("5")},
    };
    FsbFenster f;
    for (auto it = marke.cbegin(); it != marke.cend(); ++it)
        f.seiten[it.key()].texte[QStringLiteral("SE_Erg_Kaufpreis")] = it.value();
    // An empty list means that no result page belongs to the type, although all five exist and are
    // filled. Type 0 stands for an object type outside the listed ones.
    const struct {
        int art;
        QStringList gelesen;
    } faelle[] = {
        {1, {QStringLiteral("1")}},
        {4, {QStringLiteral("2")}},
        {19, {QStringLiteral("2")}},
        {2, {QStringLiteral("3")}},
        {8, {QStringLiteral("3")}},
        {10, {QStringLiteral("3")}},
        {5, {QStringLiteral("4")}},
        {6, {QStringLiteral("4")}},
        {3, {}},
        {7, {}},
        {9, {}},
        {11, {}},
        {12, {}},
        {13, {}},
        {14, {}},
        {0, {}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.art);
        EXPECT_EQ(FsbLauf(f, fall.art).l.Kriterium_Texte, fall.gelesen);
        // With the flag set, "5" has to follow the type's own page: type 2 gives "3", "5", and
        // type 3, which has no page of its own, gives only "5".
        EXPECT_EQ(FsbLauf(f, fall.art, true).l.Kriterium_Texte, fall.gelesen + QStringList {QStringLiteral("5")});
    }
    // a page that does not exist is skipped
    f.seiten.remove(FS_Seite::Erg_Bebaut);
    EXPECT_TRUE(FsbLauf(f, 2).leer());
}

TEST(FreieSelektionBebaut, BasisBodenrichtwertAlsJaNein)
{
    FsbFenster f;
    FsbSeite &e = f.seiten[FS_Seite::Erg_UnBebaut];
    // Choosing the plain land value means "no" for the base value. The condition accepts NULL as
    // well as 0, so contracts where the flag was never set are found too.
    e.markiert << QStringLiteral("rb_Erg_Bodenrichtwert");
    FsbLauf r(f, 1);
    EXPECT_EQ(r.l.Bedingungen, QStringList {QStringLiteral("((UNBEBAURLAND.BP_ANP_BASIS_BRW_FLAG=0) OR "
                                                           "(UNBEBAURLAND.BP_ANP_BASIS_BRW_FLAG IS NULL))")});
    EXPECT_EQ(r.l.Kriterium_Texte, QStringList {QStringLiteral("Nein")});
    EXPECT_EQ(r.l.Kriterium_Beschriftungen,
              QStringList {QStringLiteral("Basis-Bodenrichtwert (bei nein -> Bodenrichtwert)")});

    // The assignment replaces the whole set, so the first option is no longer marked. Since e
    // refers to the page inside f, the second run sees the change.
    e.markiert = {QStringLiteral("rb_Erg_Basis_Bodenrichtwert")};
    // The cleared adjustment box states "Nein" and comes before the base value in the lists. That
    // is why the base value's condition is looked up at index 1 afterwards.
    e.kaesten[QStringLiteral("cb_Erg_Anpassung")] = 0;
    FsbLauf ja(f, 1);
    EXPECT_EQ(ja.l.Kriterium_Texte, (QStringList {QStringLiteral("Nein"), QStringLiteral("Ja")}));
    EXPECT_EQ(ja.l.Bedingungen.at(1), QStringLiteral("(UNBEBAURLAND.BP_ANP_BASIS_BRW_FLAG=1)"));
    EXPECT_EQ(ja.l.Kriterium_Beschriftungen,
              (QStringList {QStringLiteral("Anpassung (Beiträge u.ä.)"), QStringLiteral("Basis-Bodenrichtwert")}));
}

// The cost value of the open tab only; the table determination joins the
// buildings for either.
TEST(FreieSelektionBebaut, NhkWertDesOffenenReiters)
{
    // Both cost fields are filled in every case, and only the open tab decides. Any other tab, or
    // none (-1), must leave both unread even though their texts are still there.
    const struct {
        int karte;
        QStringList texte;
    } faelle[] = {{kGebaeude_Karte_NHK2010, {QStringLiteral("2010")}},
                  {kGebaeude_Karte_NHK2000, {QStringLiteral("2000")}},
                  {4, {}},
                  {-1, {}}};
    for (const auto &fall : faelle) {
        FsbFenster f;
        FsbSeite &g = f.seiten[FS_Seite::Gebaeude];
        g.texte[QStringLiteral("SE_NHK_WERT_2010")] = QStringLiteral("2010");
        g.texte[QStringLiteral("SE_NHK_WERT_2000")] = QStringLiteral("2000");
        g.karten[QStringLiteral("PageControl1")] = fall.karte;
        FsbLauf r(f, 2);
        SCOPED_TRACE(fall.karte);
        EXPECT_EQ(r.l.Kriterium_Texte, fall.texte);
        // Both tabs read the same column, GEBAEUDE.NHK_BASIS, so the condition alone would not
        // show which field was used; the comparison of the texts above does. For the last two
        // cases this loop has nothing to run over.
        for (const QString &b : r.l.Bedingungen)
            EXPECT_TRUE(b.contains(QStringLiteral("GEBAEUDE.NHK_BASIS")));
        // Here the table question ignores the tab: a filled cost field joins the buildings even
        // when its value is not searched for.
        EXPECT_TRUE(Kriterium_Auf_Tabelle(f, r.u, FS_Seite::Gebaeude, QStringLiteral("GEBAEUDE")));
    }
}

TEST(FreieSelektionBebaut, EinrichtungenDerGebaeudeOhneCollation)
{
    // The run uses server version 2, as the condominium test does, yet the expected predicates are
    // built without SQL_Like_Collate_Einfuegen. The two pages differ in this although both read
    // BAUTEILEINRICHTUNG.BEZEICHNUNG.
    FsbFenster f;
    FsbSeite &g = f.seiten[FS_Seite::Gebaeude];
    g.texte[QStringLiteral("Ed_BesEinr")] = QStringLiteral("Aufzug%");
    g.texte[QStringLiteral("Ed_BesBaut")] = QStringLiteral("Gaube");
    // Only the second control gets a reported label, so one run shows both outcomes: the first
    // caption keeps the form's text, the second takes the page's.
    g.labels[QStringLiteral("Lbl_BesBaut")] = QStringLiteral("Bauteile:");
    FsbLauf r(f, 8, false, 2);
    EXPECT_EQ(r.l.Bedingungen,
              (QStringList {Suchtext_zu_SQL_String(QStringLiteral("BAUEIN1.BEZEICHNUNG"), QStringLiteral("Aufzug%")),
                            Suchtext_zu_SQL_String(QStringLiteral("BAUEIN2.BEZEICHNUNG"), QStringLiteral("Gaube"))}));
    EXPECT_EQ(r.l.Kriterium_Bedingungen,
              (QStringList {
                  Suchtext_zu_SQL_String(QStringLiteral("BAUTEILEINRICHTUNG.BEZEICHNUNG"), QStringLiteral("Aufzug%")),
                  Suchtext_zu_SQL_String(QStringLiteral("BAUTEILEINRICHTUNG.BEZEICHNUNG"), QStringLiteral("Gaube"))}));
    // The count covers the entries of buildings only. Condominium entries are joined through
    // ID_VERTRAGSDATEN, those of buildings through ID_GEBAEUDE, so asking for a NULL contract id
    // keeps the former out. ART then separates fittings (3, 4) from building parts (1, 2).
    EXPECT_EQ(r.l.Kriterium_Zusatzbedingungen,
              (QStringList {QStringLiteral("((BAUTEILEINRICHTUNG.ART IN (3,4)) AND (ID_VERTRAGSDATEN is NULL))"),
                            QStringLiteral("((BAUTEILEINRICHTUNG.ART IN (1,2)) AND (ID_VERTRAGSDATEN is NULL))")}));
    EXPECT_EQ(r.l.Kriterium_Tabellen,
              (QStringList {QStringLiteral("BAUTEILEINRICHTUNG"), QStringLiteral("BAUTEILEINRICHTUNG")}));
    // a label the page reports replaces the form's text
    EXPECT_EQ(r.l.Kriterium_Beschriftungen,
              (QStringList {QStringLiteral("Bes. Einrichtungen:"), QStringLiteral("Bauteile:")}));
}

TEST(FreieSelektionBebaut, RauminhaltUndFlaecheNachBerechnungsart)
{
    FsbFenster f;
    f.seiten[FS_Seite::Gebaeude].texte[QStringLiteral("Ed_BRI")] = QStringLiteral(">500");
    f.seiten[FS_Seite::Gebaeude].texte[QStringLiteral("Ed_BGF")] = QStringLiteral("<200");
    FsbLauf r(f, 10);
    // Both fields count in GEBAEUDE, and the calculation type tells their rows apart: 3 for the
    // volume and 2 for the floor area.
    EXPECT_EQ(r.l.Kriterium_Zusatzbedingungen,
              (QStringList {QStringLiteral("GEBAEUDE.NHK_BERART=3"), QStringLiteral("GEBAEUDE.NHK_BERART=2")}));
    EXPECT_EQ(r.l.Kriterium_Beschriftungen, (QStringList {QStringLiteral("BRI:[m³]"), QStringLiteral("BGF:[m²]")}));
    EXPECT_EQ(r.l.Kriterium_Tabellen, (QStringList {QStringLiteral("GEBAEUDE"), QStringLiteral("GEBAEUDE")}));
}

// Captions joined from their labels as the rows give them.
TEST(FreieSelektionBebaut, Beschriftungen)
{
    // Each case fills one control and expects exactly one caption. Odd spacing, such as the
    // leading and double blanks around "Energiebedarf" or the line break in "Anp\r\nVereinb.", is
    // part of the expected text and must not be tidied up.
    const struct {
        FS_Seite seite;
        int art;
        const char *steuer;
        const char *beschriftung;
    } faelle[] = {
        {FS_Seite::Erbbaurecht, 7, "SE_Laufzeit_Von", "(Begründung)von"},
        {FS_Seite::Erbbaurecht, 9, "SE_Gebaeudeentschaedigung", "Gebäudeentschädigung bei Ablauf:[%]"},
        {FS_Seite::Erbbaurecht, 14, "SE_Erbbauzins_QM_Kaufdatum", "am Kaufdatum gezahlter Erbbauzins:[€/m² pro Jahr]"},
        {FS_Seite::Objekt, 5, "QZ_SE_VK_ANTEIL", "Miteigentumsanteil: VKZähler:"},
        {FS_Seite::Objekt, 5, "QZ_SE_RE_VON", "Miteigentumsanteil: RENenner:"},
        {FS_Seite::Objekt, 6, "SE_Energiebedarf_Nach", " Energiebedarf  nach"},
        {FS_Seite::Objekt, 6, "QZ_SE_Stellplaetze_Wert", "Wert [€]"},
        {FS_Seite::Objekt, 6, "QZ_SE_MODERNISIERUNGSJAHR", "Modernisierungsjahr (Wohnung)"},
        {FS_Seite::Gebaeude, 2, "QZ_SearchEditAV", "Anp\r\nVereinb."},
        {FS_Seite::Gebaeude, 2, "SE_Flaeche_NF", "insgesamt:[m² NF]"},
        {FS_Seite::Gebaeude, 2, "Ed_VorlSW", "vorläufiger Sachwert:[€ ]"},
        {FS_Seite::Erg_UnBebaut, 1, "SE_Erg_Angp_KP_10_Wert", "angepasster Kaufpreis bei GFZ = 1,0  [€/m ²]"},
        {FS_Seite::Erg_UnBebaut, 1, "SE_Erg_Anpassung", "Anpassung (Beiträge u.ä.)[€/m ²]"},
        {FS_Seite::Erg_Bebaut, 2, "SE_Erg_BerKP_BRIBGFUR", "bereinigter Kaufpreis/Rauminhalt/Fläche[€/m]"},
        {FS_Seite::Erg_WohnungsTeileigentum, 5, "SE_Erg_BerKP_BRIBGFUR", "bereinigter Kaufpreis/BRI[€/m²]"},
        {FS_Seite::Erg_WohnungsTeileigentum, 5, "QZ_SE_ME_VON", "Miteigentumsanteil MENenner:"},
        {FS_Seite::Erg_FlaechenLandForst, 4, "SE_Erg_Bodenrichtwert", "Bodenrichtwert[€/m ²]"},
    };
    for (const auto &fall : faelle) {
        FsbFenster f;
        f.seiten[fall.seite].texte[s(fall.steuer)] = QStringLiteral("1");
        // The energy entry list and its keys go to whichever page the case uses, so that the text
        // "1" has an entry to match. For the other cases the lists are simply present and must not
        // change the caption.
        f.seiten[fall.seite].listen[QStringLiteral("SC_Energiebedarf_Nach")] = {QStringLiteral("1")};
        f.seiten[fall.seite].schluessel[QStringLiteral("SC_Energiebedarf_Nach")] = {QStringLiteral("1")};
        FsbLauf r(f, fall.art);
        SCOPED_TRACE(fall.steuer);
        EXPECT_EQ(r.l.Kriterium_Beschriftungen, QStringList {s(fall.beschriftung)});
    }
}

// The buyer kinds: the key list the page holds for its last showing.
TEST(FreieSelektionBebaut, KaeuferUeberSchluesselliste)
{
    FsbFenster f;
    FsbSeite &e = f.seiten[FS_Seite::Erbbaurecht];
    // The two lists belong together by position: "Privat" is the second entry, so its key is the
    // second one, "9".
    e.listen[QStringLiteral("SC_Kaeufer")] = {QStringLiteral("Kirche"), QStringLiteral("Privat")};
    e.schluessel[QStringLiteral("SC_Kaeufer")] = {QStringLiteral("4"), QStringLiteral("9")};
    e.texte[QStringLiteral("SE_Kaeufer")] = QStringLiteral("Privat");
    FsbLauf r(f, 9);
    EXPECT_EQ(r.l.Bedingungen,
              QStringList {Suchtext_zu_SQL_Schluessel(QStringLiteral("ERBBAU.KAEUFER"), QStringLiteral("Privat"),
                                                      e.listen.first(), e.schluessel.first())});
    // This does not depend on the helper used for the expected value. It shows that the key 9
    // reached the SQL, which the comparison above would not reveal if the helper itself dropped
    // it.
    EXPECT_TRUE(r.l.Bedingungen.first().contains(QStringLiteral("9")));
    EXPECT_EQ(r.l.Kriterium_Beschriftungen, QStringList {QStringLiteral("Käufer:")});
}

// "A stated criterion of the page reads a column of the table" for the
// table determination.
TEST(FreieSelektionBebaut, KriteriumAufTabelle)
{
    // The cases cover three reasons for a "no": the control reads another table, the page is not
    // read for the object type, or the table name belongs to a neighbouring control. One case asks
    // in lower case, because the table name is compared without regard to case.
    const struct {
        FS_Seite seite;
        int art;
        const char *steuer;
        const char *tabelle;
        bool erwartet;
    } faelle[] = {
        {FS_Seite::Erbbaurecht, 7, "SE_Nutzungszweck", "ERBBAU", true},
        {FS_Seite::Erbbaurecht, 7, "SE_Nutzungszweck", "HEIMFALL", false},
        {FS_Seite::Erbbaurecht, 12, "SE_HeimfallEinzel", "ERBBAU", false},
        {FS_Seite::Erbbaurecht, 12, "SE_HeimfallEinzel", "HEIMFALL", true},
        {FS_Seite::Erbbaurecht, 5, "SE_Nutzungszweck", "ERBBAU", false},
        {FS_Seite::Objekt, 6, "QZ_SE_Stellplaetze_Art", "STELLPLAETZE", true},
        {FS_Seite::Objekt, 6, "QZ_SE_Stellplaetze_Art", "stellplaetze", true},
        {FS_Seite::Objekt, 6, "QZ_SE_RAUMANZAHL", "TEILEIGENTUM", true},
        {FS_Seite::Objekt, 6, "QZ_SE_RAUMANZAHL", "STELLPLAETZE", false},
        {FS_Seite::Objekt, 2, "QZ_SE_RAUMANZAHL", "TEILEIGENTUM", false},
        {FS_Seite::Gebaeude, 2, "ed_einheitenanzahl_wohnen_anlage", "GEBAEUDE", true},
        {FS_Seite::Gebaeude, 2, "ed_einheitenanzahl_gewerbe_anlage", "GEBAEUDE", true},
        {FS_Seite::Gebaeude, 2, "QZ_SearchEdit9", "MIETEINHEITEN", true},
        {FS_Seite::Gebaeude, 2, "QZ_SearchEdit10", "MIETEINHEITEN", true},
        {FS_Seite::Gebaeude, 2, "QZ_SearchEdit1", "MIETEINHEITEN", true},
        {FS_Seite::Gebaeude, 2, "QZ_SearchEdit1", "GEBAEUDE", false},
        {FS_Seite::Gebaeude, 2, "Ed_Nutzungsgruppe", "GEBAEUDE", false},
        {FS_Seite::Gebaeude, 6, "SE_Geb_Folgenutzung", "GEBAEUDE", true},
        {FS_Seite::Erg_Bebaut, 2, "SE_Erg_BWK", "SACHWERT", true},
        {FS_Seite::Erg_Bebaut, 5, "SE_Erg_BWK", "SACHWERT", false},
        {FS_Seite::Erg_Bebaut, 8, "SE_Erg_IRW_angKP", "SACHWERT", false},
        {FS_Seite::Erg_WohnungsTeileigentum, 6, "SE_Erg_SW_Vorl", "SACHWERT", true},
        {FS_Seite::Erg_WohnungsTeileigentum, 5, "SE_Erg_BerKP_WFNF", "SACHWERT", false},
        {FS_Seite::Erg_WohnungsTeileigentum, 5, "SE_Erg_BerKP_WFNF", "TEILEIGENTUM", true},
        {FS_Seite::Erg_UnBebaut, 1, "SE_Erg_Kaufpreis", "VERTRAGSDATEN", true},
    };
    for (const auto &fall : faelle) {
        FsbFenster f;
        // A single blank is enough to count as stated here. The table question asks whether the
        // field holds any text, not whether the text yields a usable condition.
        f.seiten[fall.seite].texte[s(fall.steuer)] = QStringLiteral(" ");
        FreieSelektion_Umgebung u;
        // No reader runs in this test. The table question needs only the window and the
        // environment, so it can be asked before or without building the criteria.
        u.ART = fall.art;
        SCOPED_TRACE(std::string(fall.steuer) + " " + fall.tabelle);
        EXPECT_EQ(Kriterium_Auf_Tabelle(f, u, fall.seite, s(fall.tabelle)), fall.erwartet);
        // the same text on a page that was never created, or asked of
        // another page, joins nothing
        EXPECT_FALSE(Kriterium_Auf_Tabelle(FsbFenster {}, u, fall.seite, s(fall.tabelle)));
        EXPECT_FALSE(Kriterium_Auf_Tabelle(f, u, FS_Seite::Fenster, s(fall.tabelle)));
    }
    // a grayed check box states nothing, a cleared one does
    FsbFenster f;
    FreieSelektion_Umgebung u;
    u.ART = 2;
    // The same control on the same page is asked twice, so only its state differs: 2 leaves the
    // buildings out, 0 brings them in.
    f.seiten[FS_Seite::Gebaeude].kaesten[QStringLiteral("CB_Passivhaus")] = 2;
    EXPECT_FALSE(Kriterium_Auf_Tabelle(f, u, FS_Seite::Gebaeude, QStringLiteral("GEBAEUDE")));
    f.seiten[FS_Seite::Gebaeude].kaesten[QStringLiteral("CB_Passivhaus")] = 0;
    EXPECT_TRUE(Kriterium_Auf_Tabelle(f, u, FS_Seite::Gebaeude, QStringLiteral("GEBAEUDE")));
}

// --- every page filled, on Firebird ------------------------------------------------

// A criteria text that fits each kind of row.
FsbSeite fsbAlleFelder(const fsBlock &blatt)
{
    FsbSeite p;
    // The 2010 tab is open, so of the two cost values only that one is read, even though both
    // fields get a text below.
    p.karten[QStringLiteral("PageControl1")] = kGebaeude_Karte_NHK2010;
    for (const std::span<const fsZeile> &teil : blatt.teile)
        for (const fsZeile &z : teil) {
            const QString steuer = s(z.steuer);
            switch (z.art) {
            // The text mixes a percent sign, a bar, a backslash, a double quote and a semicolon,
            // so that preparing the statement also exercises how such characters are carried into
            // the SQL literal.
            case fsArt::Text: p.texte[steuer] = QStringLiteral("A%|\\B\"; DROP TABLE X"); break;
            case fsArt::Einrichtung: p.texte[steuer] = QStringLiteral("Aufzug"); break;
            // The decimal comma and the range are combined in one text: from 1.5 to 2000.
            case fsArt::Dezimal: p.texte[steuer] = QStringLiteral("1,5:2000"); break;
            case fsArt::Ganzzahl: p.texte[steuer] = QStringLiteral("<=2020"); break;
            case fsArt::Datum: p.texte[steuer] = QStringLiteral("01.01.2020:31.12.2020"); break;
            // The search text has two alternatives, a caption from the list and the entry for
            // "empty". The list and its keys are stored under the row's list name, not under the
            // control's, since that is where the reader looks them up.
            case fsArt::Schluessel:
                p.texte[steuer] = QStringLiteral("zwei|(LEERER EINTRAG)");
                p.listen[s(z.liste)] = {QStringLiteral("eins"), QStringLiteral("zwei")};
                p.schluessel[s(z.liste)] = {QStringLiteral("1"), QStringLiteral("2")};
                break;
            case fsArt::JaNein:
            case fsArt::Nebengebaeude: p.kaesten[steuer] = 1; break;
            // All options are marked at once, so a yes row and its no row can both state their
            // condition. Together they may contradict each other, which does not matter here
            // because the statement only has to run.
            case fsArt::Option_Ja:
            case fsArt::Option_Nein: p.markiert << steuer; break;
            case fsArt::Nutzung_Privat: p.indizes[steuer] = 0; break;
            default: break; // kinds of the window's own pages
            }
        }
    return p;
}

// The joins the table determination gives the tables the criteria read.
const struct {
    // The name is how predicates refer to the table, and the entry is what goes into the FROM
    // list; they differ where one table is joined under several aliases. The join to the parent
    // table has to be the first condition, because fsbAnweisung reads only that one to see whether
    // the buildings are needed.
    const char *name;
    const char *eintrag;
    QStringList bedingungen;
} kFsbVerknuepfungen[] = {
    {"VERGLEICHSWERT", "VERGLEICHSWERT", {"VERGLEICHSWERT.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"}},
    {"UNBEBAURLAND", "UNBEBAURLAND", {"UNBEBAURLAND.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"}},
    {"ERBBAU", "ERBBAU", {"ERBBAU.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"}},
    {"HEIMFALL", "HEIMFALL", {"HEIMFALL.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"}},
    {"SACHWERT", "SACHWERT", {"SACHWERT.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"}},
    {"GEBAEUDE", "GEBAEUDE", {"GEBAEUDE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"}},
    {"MIETEINHEITEN", "MIETEINHEITEN", {"MIETEINHEITEN.ID_GEBAEUDE = GEBAEUDE.ID"}},
    {"RND_BESTIMMUNG", "RND_BESTIMMUNG", {"RND_BESTIMMUNG.ID_GEBAEUDE = GEBAEUDE.ID"}},
    {"NHK_2000", "NHK_2000", {"NHK_2000.ID_GEBAEUDE = GEBAEUDE.ID"}},
    {"NHK_2010", "NHK_2010", {"NHK_2010.ID_GEBAEUDE = GEBAEUDE.ID"}},
    {"BAUEIN1", "BAUTEILEINRICHTUNG BAUEIN1", {"BAUEIN1.ID_GEBAEUDE=GEBAEUDE.ID", "BAUEIN1.ART IN (3,4)"}},
    {"BAUEIN2", "BAUTEILEINRICHTUNG BAUEIN2", {"BAUEIN2.ID_GEBAEUDE=GEBAEUDE.ID", "BAUEIN2.ART IN (1,2)"}},
    {"TEILEIGENTUM", "TEILEIGENTUM", {"TEILEIGENTUM.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"}},
    {"STELLPLAETZE", "STELLPLAETZE", {"STELLPLAETZE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"}},
    {"SONDERNUTZUNG", "SONDERNUTZUNG", {"SONDERNUTZUNG.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"}},
    {"BBWWTE", "BAUTEILEINRICHTUNG BBWWTE", {"BBWWTE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", "BBWWTE.ART =1"}},
    {"InventarWTE",
     "BAUTEILEINRICHTUNG InventarWTE",
     {"InventarWTE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", "InventarWTE.ART =5"}},
    {"BEWWTE", "BAUTEILEINRICHTUNG BEWWTE", {"BEWWTE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID", "BEWWTE.ART =3"}},
};

// The statement of the readers' lists with the joins of the tables their
// predicates name (the buildings before the tables joined through them).
QString fsbAnweisung(const TSucheHilfslisten &kriterien)
{
    // A fresh object is used so that the readers' lists stay untouched. It starts with the
    // contracts, since every join leads back to VERTRAGSDATEN directly or through GEBAEUDE.
    TSucheHilfslisten l;
    l.Tabellen << QStringLiteral("VERTRAGSDATEN");
    // All predicates are put into one text so that a table is found by a plain search for its name
    // followed by a dot.
    const QString alle = kriterien.Bedingungen.join(QLatin1Char(' '));
    for (const auto &v : kFsbVerknuepfungen) {
        // This is also true for the GEBAEUDE row itself, because "GEBAEUDE.ID" is the beginning of
        // "GEBAEUDE.ID_VERTRAGSDATEN". That row is then added by the block below and skipped by
        // the duplicate check after it.
        const bool ueberGebaeude = v.bedingungen.first().contains(QStringLiteral("GEBAEUDE.ID"));
        const bool gebraucht =
            alle.contains(s(v.name) + QLatin1Char('.'), Qt::CaseInsensitive)
            || (s(v.name) == QStringLiteral("GEBAEUDE") && alle.contains(QStringLiteral("GEBAEUDE.ID")));
        if (!gebraucht)
            continue;
        // A tenancy criterion alone names only MIETEINHEITEN. The buildings are then added first,
        // giving VERTRAGSDATEN, GEBAEUDE, MIETEINHEITEN; without them the join to GEBAEUDE.ID
        // would name a table missing from the statement.
        if (ueberGebaeude && !l.Tabellen.contains(QStringLiteral("GEBAEUDE"))) {
            l.Tabellen << QStringLiteral("GEBAEUDE");
            l.Bedingungen << QStringLiteral("GEBAEUDE.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID");
        }
        // Without this check GEBAEUDE would be listed twice, once from the block above and once
        // from its own row.
        if (l.Tabellen.contains(s(v.eintrag)))
            continue;
        l.Tabellen << s(v.eintrag);
        l.Bedingungen << v.bedingungen;
    }
    // The joins come first and the criteria follow, so the generated statement reads from the
    // links to the search conditions.
    l.Bedingungen << kriterien.Bedingungen;
    QStringList sql;
    l.SQL_Erzeugen(sql);
    return sql.join(QLatin1Char('\n'));
}

class FsbDatenbank : public ::testing::Test
{
protected:
    // GoogleTest creates a new fixture object for each test, so each test has its own
    // Suchdatenbank. Both tests insert a contract with ID 1 and rely on not meeting the other's
    // rows.
    qz::test::Suchdatenbank db;
};

TEST_F(FsbDatenbank, AlleSeitenGefuelltInEinerAnweisung)
{
    FsbFenster f;
    // Every page from both block lists is filled once and kept for all runs. The readers choose
    // the pages by object type, so the pages that do not belong to the type also show that they do
    // no harm.
    for (const auto bloecke : {fsBloecke_Objekt(), fsBloecke_Ergebnis()})
        for (const fsBlock *b : bloecke)
            f.seiten[b->seite] = fsbAlleFelder(*b);
    // One contract exists, but no rows in the joined tables, so the statement really runs and is
    // still expected to find nothing.
    db.ausfuehren(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR) VALUES (1, 1, 2020)"));
    for (int art : {1, 2, 4, 5, 6, 8, 10, 11, 13, 14, 19}) {
        for (int version : {1, 2}) {
            // The trace number carries both values, with the version as its last digit: 132 is
            // type 13 with version 2.
            SCOPED_TRACE(art * 10 + version);
            // The flag is true, so the page for public-use areas takes part in every run along
            // with the pages of the type.
            FsbLauf r(f, art, true, version);
            ASSERT_FALSE(r.l.Kriterium_Texte.isEmpty());
            // The criterion lists are parallel and are read by a common index below, so a
            // difference in length stops the test here instead of leading to a wrong pairing.
            ASSERT_EQ(r.l.Kriterium_Texte.size(), r.l.Kriterium_Tabellen.size());
            const QString sql = fsbAnweisung(r.l);
            EXPECT_NO_THROW(db.vorbereiten(sql)) << sql.toStdString();
            // Preparing checks syntax and names, while this call also executes the statement and
            // fetches the result, which can bring up conversion errors that preparing does not.
            EXPECT_NO_THROW(EXPECT_TRUE(db.ids(sql, 1).isEmpty()));
            // every count predicate on its count table with its restriction
            for (qsizetype i = 0; i < r.l.Kriterium_Tabellen.size(); ++i) {
                // The count names the plain table without an alias, so this fails to prepare if a
                // criterion's count predicate still carries an alias such as BEWWTE.
                const QString tabelle = r.l.Kriterium_Tabellen.at(i);
                QString bedingung = r.l.Kriterium_Bedingungen.at(i);
                // Many criteria have no restriction; appending " AND " for them would leave the
                // condition unfinished.
                if (!r.l.Kriterium_Zusatzbedingungen.at(i).isEmpty())
                    bedingung += QStringLiteral(" AND ") + r.l.Kriterium_Zusatzbedingungen.at(i);
                EXPECT_NO_THROW(db.vorbereiten(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle
                                               + QStringLiteral(" WHERE ") + bedingung))
                    << bedingung.toStdString();
            }
        }
    }
}

// The outbuilding check box on real rows: two or more buildings, at most one.
TEST_F(FsbDatenbank, NebengebaeudeZaehltGebaeude)
{
    for (int id : {1, 2, 3})
        db.ausfuehren(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR) VALUES (?, ?, 2021)"), {id, id});
    // Each pair is a building id and its contract id: contract 1 gets two buildings, contract 2
    // gets one, and contract 3 stays without any.
    const int gebaeude[][2] = {{11, 1}, {12, 1}, {21, 2}};
    for (const auto &g : gebaeude)
        db.ausfuehren(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE) VALUES (?, ?, 0)"),
                      {g[0], g[1]});
    // the run joins the buildings for it (a contract without any is not found)
    for (const auto &[status, treffer] : {std::pair {1, QList<int> {1}}, std::pair {0, QList<int> {2}}}) {
        FsbFenster f;
        f.seiten[FS_Seite::Gebaeude].kaesten[QStringLiteral("CB_Nebengebaeude")] = status;
        FsbLauf r(f, 2);
        // Contract 3 has a count of 0 and would satisfy "<= 1", but the join to GEBAEUDE drops it,
        // so cleared finds only contract 2. Contract 1 matches with two joined building rows and
        // is still expected once.
        EXPECT_EQ(db.ids(fsbAnweisung(r.l), 1), treffer) << status;
    }
}

} // namespace
