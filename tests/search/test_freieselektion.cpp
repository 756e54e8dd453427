// The free selection's run over its window, its sub-dialogs, the land pages
// and the comparison-value page: the tables it joins, the predicates and
// criterion entries it writes, and a statement with every one of those
// criteria stated that Firebird prepares and runs on a fresh main database.

#include "core/qzexception.h"
#include "search/criteria/suchkriterien.h"
#include "search/engine/freieselektion.h"
#include "search/engine/freieselektion_zeilen.h"
#include "search/engine/tsuchehilfslisten.h"
#include "tests/search/freieselektion_quelle.h"
#include "tests/search/suchdatenbank.h"

#include <gtest/gtest.h>

#include <span>

using namespace qz::search;
using qz::test::FS_Testquelle;
using qz::test::FS_Testseite;

namespace {

const QString kVD = QStringLiteral("VERTRAGSDATEN");

struct Lauf {
    TSucheHilfslisten l;
    FreieSelektion_Umgebung u;

    Lauf(int art = 0, int suchart = 201)
    {
        l.Setze_Server_Hauptversion(1);
        u.ART = art;
        u.Suchart = suchart;
    }
    Lauf &operator()(const FS_Testquelle &q)
    {
        Erfasse_FreieSelektion(l, q, u);
        EXPECT_EQ(l.Kriterium_Tabellen.size(), l.Kriterium_Texte.size());
        EXPECT_EQ(l.Kriterium_Bedingungen.size(), l.Kriterium_Beschriftungen.size());
        return *this;
    }
    QString sql() const
    {
        QStringList s;
        l.SQL_Erzeugen(s);
        return s.join(QLatin1Char('\n'));
    }
};

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

TEST(FreieSelektion, OhneKriterienNurVertragsdaten)
{
    FS_Testquelle q;
    Lauf leer;
    leer(q);
    EXPECT_EQ(leer.l.Tabellen, QStringList {kVD});
    EXPECT_TRUE(leer.l.Bedingungen.isEmpty());
    // every page exists, none states anything
    for (FS_Seite s :
         {FS_Seite::Fenster, FS_Seite::Besonderheiten, FS_Seite::UBBL, FS_Seite::BodenII, FS_Seite::WerdendesBauland,
          FS_Seite::FlLandForst, FS_Seite::Vergleichswert, FS_Seite::Erg_Bebaut})
        q[s];
    for (int art : {0, 1, 2, 3, 4, 5, 8, 19}) {
        Lauf r(art);
        r(q);
        EXPECT_EQ(r.l.Tabellen, QStringList {kVD}) << art;
        EXPECT_TRUE(r.l.Bedingungen.isEmpty()) << art;
        EXPECT_TRUE(r.l.Kriterium_Texte.isEmpty()) << art;
    }
}

TEST(FreieSelektion, IdVariante)
{
    FS_Testquelle q;
    q[FS_Seite::Fenster].texte[QStringLiteral("SE_Kaufpreis")] = QStringLiteral(">1000");
    struct Fall {
        const char *ids;
        const char *praedikat;
    };
    for (const Fall &f : {Fall {"", "VERTRAGSDATEN.ID is null"}, Fall {"12,15", "VERTRAGSDATEN.ID in (12,15)"},
                          Fall {" 7 , 9 ,", "VERTRAGSDATEN.ID in (7,9)"}}) {
        Lauf r;
        Erfasse_FreieSelektion_IDs(r.l, q, r.u, S(f.ids));
        ASSERT_EQ(r.l.Bedingungen.size(), 2) << f.ids;
        EXPECT_EQ(r.l.Bedingungen.first(), S(f.praedikat));
        EXPECT_EQ(r.l.Kriterium_Beschriftungen, QStringList {QStringLiteral("Kaufpreis")});
    }
    // anything but keys is refused before it could reach the statement
    for (const char *ids : {"12,15) OR (1=1", "12;15", "x"}) {
        Lauf r;
        EXPECT_THROW(Erfasse_FreieSelektion_IDs(r.l, q, r.u, S(ids)), qz::EConvertError) << ids;
    }
}

// The sub-market with the chosen object kind: kinds that cover a whole
// sub-market restrict by the sub-market, the others by the object type.
TEST(FreieSelektion, TeilmarktMitObjektart)
{
    struct Fall {
        int teilmarkt, objektart, art;
        const char *praedikat;
        const char *text;
    };
    const Fall faelle[] = {
        {3, 5, 0, "VERTRAGSDATEN.VIEW_TEILMARKT =3", "Erbbaurecht/alle"},
        {1, 0, 0, "VERTRAGSDATEN.VIEW_TEILMARKT =1", "unbebaut/alle"},
        {2, 12, 0, "VERTRAGSDATEN.VIEW_TEILMARKT =2", "bebaut/alle"},
        {2, 9, 2, "VERTRAGSDATEN.ART =2", "bebaut/alle"},
        {4, 20, 6, "VERTRAGSDATEN.ART =6", "WTE/alle"},
        // a key beyond the list: no designation before the "/"
        {7, 30, 19, "VERTRAGSDATEN.ART =19", "/alle"},
    };
    // a list without the empty row 0: the text of the chosen key, not of its position
    {
        FS_Testquelle q;
        FS_Testseite &w = q[FS_Seite::Fenster];
        w.tags[QStringLiteral("CB_Teilmarkt")] = 2;
        w.listen[QStringLiteral("CB_Teilmarkt")] = QStringList {QStringLiteral("unbebaut"), QStringLiteral("bebaut")};
        w.schluessel[QStringLiteral("CB_Teilmarkt")] = QStringList {QStringLiteral("1"), QStringLiteral("2")};
        Lauf r(0);
        r.u.Objektart_Bezeichnung = QStringLiteral("alle");
        r(q);
        EXPECT_EQ(r.l.Kriterium_Texte, QStringList {QStringLiteral("bebaut/alle")});
    }
    for (const Fall &f : faelle) {
        FS_Testquelle q;
        FS_Testseite &w = q[FS_Seite::Fenster];
        w.tags[QStringLiteral("CB_Teilmarkt")] = f.teilmarkt;
        w.tags[QStringLiteral("CB_Objektart")] = f.objektart;
        w.listen[QStringLiteral("CB_Teilmarkt")] =
            QStringList {QString(), QStringLiteral("unbebaut"), QStringLiteral("bebaut"), QStringLiteral("Erbbaurecht"),
                         QStringLiteral("WTE")};
        Lauf r(f.art);
        r.u.Objektart_Bezeichnung = QStringLiteral("alle");
        r(q);
        SCOPED_TRACE(f.praedikat);
        EXPECT_EQ(r.l.Bedingungen, QStringList {S(f.praedikat)});
        EXPECT_EQ(r.l.Kriterium_Bedingungen, QStringList {S(f.praedikat)});
        EXPECT_EQ(r.l.Kriterium_Tabellen, QStringList {kVD});
        EXPECT_EQ(r.l.Kriterium_Beschriftungen, QStringList {QStringLiteral("Teilmarkt/Objektart")});
        EXPECT_EQ(r.l.Kriterium_Texte, QStringList {S(f.text)});
    }
    // no sub-market: nothing, whatever the object kind
    FS_Testquelle q;
    q[FS_Seite::Fenster].tags[QStringLiteral("CB_Objektart")] = 9;
    Lauf r(2);
    r(q);
    EXPECT_TRUE(r.l.Bedingungen.isEmpty());
}

// The look-back of the standard-land-value derivation (kind 208 only):
// a predicate without a criterion entry, and the flag of how it was taken.
TEST(FreieSelektion, RueckschauDerAbleitung)
{
    struct Fall {
        QDate stichtag;
        int jahre;
        bool regjahr;
        const char *praedikat;
    };
    const Fall faelle[] = {
        {QDate(2024, 6, 15), 4, false,
         R"(((VERTRAGSDATEN.VERTRAGSDATUM>="16.06.2020") AND (VERTRAGSDATEN.VERTRAGSDATUM<="15.06.2024")))"},
        {QDate(2024, 6, 15), 4, true, "((VERTRAGSDATEN.REG_JAHR>=2021) AND (VERTRAGSDATEN.REG_JAHR<=2024))"},
        {QDate(2024, 1, 1), 4, true, "((VERTRAGSDATEN.REG_JAHR>=2020) AND (VERTRAGSDATEN.REG_JAHR<=2023))"},
        {QDate(2024, 1, 1), 2, false,
         R"(((VERTRAGSDATEN.VERTRAGSDATUM>="02.01.2022") AND (VERTRAGSDATEN.VERTRAGSDATUM<="01.01.2024")))"},
        // a 29 February without its day in the start year starts on 1 March
        {QDate(2024, 2, 29), 3, false,
         R"(((VERTRAGSDATEN.VERTRAGSDATUM>="01.03.2021") AND (VERTRAGSDATEN.VERTRAGSDATUM<="29.02.2024")))"},
        {QDate(2024, 2, 29), 4, false,
         R"(((VERTRAGSDATEN.VERTRAGSDATUM>="01.03.2020") AND (VERTRAGSDATEN.VERTRAGSDATUM<="29.02.2024")))"},
        {QDate(2024, 2, 29), 3, true, "((VERTRAGSDATEN.REG_JAHR>=2022) AND (VERTRAGSDATEN.REG_JAHR<=2024))"},
    };
    qz::test::Suchdatenbank db;
    for (const Fall &f : faelle) {
        FS_Testquelle q;
        q[FS_Seite::Fenster];
        Lauf r(1, 208);
        r.u.Stichtag = f.stichtag;
        r.u.BRWAbleitung_MaximaleRueckschau_KP = f.jahre;
        r.u.BRWAbleitung_RegJahr = f.regjahr;
        r.u.Ableitung_Nach_RegJahr = !f.regjahr;
        r(q);
        SCOPED_TRACE(f.praedikat);
        EXPECT_EQ(r.l.Bedingungen, QStringList {S(f.praedikat)});
        EXPECT_TRUE(r.l.Kriterium_Texte.isEmpty());
        EXPECT_EQ(r.u.Ableitung_Nach_RegJahr, f.regjahr);
        EXPECT_NO_THROW(db.vorbereiten(r.sql()));
    }
    // other kinds neither restrict nor touch the flag
    FS_Testquelle q;
    q[FS_Seite::Fenster];
    Lauf r(1, 209);
    r.u.BRWAbleitung_RegJahr = true;
    r(q);
    EXPECT_TRUE(r.l.Bedingungen.isEmpty());
    EXPECT_FALSE(r.u.Ableitung_Nach_RegJahr);
}

// Two pages whose criteria read the same table join it once.
TEST(FreieSelektion, TabelleEinmalAuchUeberZweiSeiten)
{
    FS_Testquelle q;
    q[FS_Seite::Vergleichswert].texte[QStringLiteral("SE_IRW_Wert")] = QStringLiteral("100:200");
    q[FS_Seite::Erg_Bebaut].texte[QStringLiteral("SE_Erg_IRW_angKP")] = QStringLiteral("50");
    q[FS_Seite::UBBL].texte[QStringLiteral("SE_BRW_Zone")] = QStringLiteral("12");
    q[FS_Seite::BodenII].texte[QStringLiteral("SE_Lagequalitaet")] = QStringLiteral("gut");
    Lauf r(2);
    r(q);
    EXPECT_EQ(r.l.Tabellen, (QStringList {kVD, QStringLiteral("VERGLEICHSWERT"), QStringLiteral("UNBEBAURLAND")}));
    EXPECT_EQ(r.l.Bedingungen.mid(0, 2),
              (QStringList {QStringLiteral("VERGLEICHSWERT.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID"),
                            QStringLiteral("UNBEBAURLAND.ID_VERTRAGSDATEN = VERTRAGSDATEN.ID")}));
    // the land pages in their order, then the result overview, the comparison value near the end
    EXPECT_EQ(r.l.Kriterium_Beschriftungen,
              (QStringList {QStringLiteral("BRW-Zone:"), QStringLiteral("Lagequalität"),
                            QStringLiteral("angepasster Kaufpreis"), QStringLiteral("IRW:")}));
    qz::test::Suchdatenbank db;
    EXPECT_NO_THROW(db.vorbereiten(r.sql()));
    // after a change of the object type the comparison page contributes nothing
    q.seiten.erase(FS_Seite::Erg_Bebaut);
    Lauf acht(8);
    acht(q);
    EXPECT_FALSE(acht.l.Tabellen.contains(QStringLiteral("VERGLEICHSWERT")));
    EXPECT_FALSE(acht.l.Kriterium_Beschriftungen.contains(QStringLiteral("IRW:")));
}

// The tables that rules of other pages join, named once and in their
// order; a table under the buildings comes after them.
TEST(FreieSelektion, TabellenDerSeitenregeln)
{
    struct Fall {
        FS_Seite seite;
        int art;
        const char *steuer;
        QStringList tabellen;
    };
    const QString geb = QStringLiteral("GEBAEUDE");
    const QString unb = QStringLiteral("UNBEBAURLAND");
    const Fall faelle[] = {
        {FS_Seite::Gebaeude, 2, "QZ_SearchEdit9", {kVD, geb, QStringLiteral("MIETEINHEITEN")}},
        {FS_Seite::Gebaeude, 5, "Ed_BesEinr", {kVD, geb, QStringLiteral("BAUTEILEINRICHTUNG BAUEIN1")}},
        {FS_Seite::Gebaeude, 2, "Ed_VorlSW", {kVD, QStringLiteral("SACHWERT")}},
        // the buildings page is not read for ART 11
        {FS_Seite::Gebaeude, 11, "Ed_VorlSW", {kVD}},
        {FS_Seite::Objekt, 5, "SE_Energiebedarf_Nach", {kVD, geb, QStringLiteral("MIETEINHEITEN")}},
        {FS_Seite::Objekt, 13, "FSS_BEW_QZ_SE_Einzel_BEZ", {kVD, QStringLiteral("BAUTEILEINRICHTUNG BEWWTE")}},
        {FS_Seite::Erbbaurecht, 7, "SE_HeimfallEinzel", {kVD, QStringLiteral("HEIMFALL")}},
        {FS_Seite::Erg_UnBebaut, 1, "SE_Erg_Anpassung", {kVD, unb}},
        {FS_Seite::Erg_FlaechenLandForst, 19, "SE_Nutzungsart", {kVD, unb}},
        // the page of a land type read for its own types only
        {FS_Seite::UBBL, 3, "SE_BRW_Zone", {kVD}},
        {FS_Seite::UBBL, 14, "QZ_SE_GENEHMIGUNG35", {kVD, unb}},
        {FS_Seite::FlLandForst, 4, "SE_Zuschnitt_Fakt", {kVD, unb}},
        {FS_Seite::FlLandForst, 19, "SE_Lage_Sonstige", {kVD, unb, QStringLiteral("LAGE_FL_SONSTIGE")}},
        {FS_Seite::BodenII, 3, "SE_Quartiercharakter1", {kVD, unb}},
        {FS_Seite::BodenII, 19, "SE_Quartiercharakter1", {kVD}},
        {FS_Seite::BodenII, 19, "SE_Nutzungsart_Unten", {kVD, unb}},
        {FS_Seite::Besonderheiten, 0, "SE_Bes_Wert_Nummer", {kVD, QStringLiteral("BESONDERHEITEN_WERT")}},
        {FS_Seite::Fenster, 0, "SE_Bemerkung", {kVD, QStringLiteral("MEMOFELDER")}},
        {FS_Seite::Fenster, 0, "QZ_SE_Frei_Zahl_8", {kVD, QStringLiteral("FREIE_DEFINITION")}},
        {FS_Seite::Fenster, 0, "SE_Kataster_Flur", {kVD, QStringLiteral("GRUNDBUCH"), QStringLiteral("FLURSTUECKE")}},
        {FS_Seite::Fenster, 0, "SE_Grundbuch_Blatt", {kVD, QStringLiteral("GRUNDBUCH")}},
        // the use rows of parcels for agricultural, forest and other areas only
        {FS_Seite::Fenster,
         4,
         "FSSNutzung_AZ",
         {kVD, QStringLiteral("GRUNDBUCH"), QStringLiteral("FLURSTUECKE"), QStringLiteral("NUTZUNGEN")}},
        {FS_Seite::Fenster, 2, "FSSNutzung_AZ", {kVD}},
        {FS_Seite::Fenster, 0, "SE_Arrondierung", {kVD, QStringLiteral("N_ARRONDIERUNG")}},
    };
    qz::test::Suchdatenbank db;
    for (const Fall &f : faelle) {
        FS_Testquelle q;
        q[f.seite].texte[S(f.steuer)] = QStringLiteral("1");
        Lauf r(f.art);
        r(q);
        EXPECT_EQ(r.l.Tabellen, f.tabellen) << f.steuer << " " << f.art;
        EXPECT_NO_THROW(db.vorbereiten(r.sql())) << f.steuer;
    }
    // the permanent public-use areas go by the window's test, not by ART
    FS_Testquelle q;
    q[FS_Seite::Erg_BleibendeGBF].texte[QStringLiteral("SE_Erg_KaufpreisQM")] = QStringLiteral("5");
    Lauf ohne(0);
    ohne(q);
    EXPECT_EQ(ohne.l.Tabellen, QStringList {kVD});
    Lauf mit(0);
    mit.u.Bleibende_Gemeinbedarfsflaeche = true;
    mit(q);
    EXPECT_EQ(mit.l.Tabellen, (QStringList {kVD, QStringLiteral("UNBEBAURLAND")}));
    // a check box left grayed and a radio button not selected state nothing
    FS_Testquelle r;
    r[FS_Seite::Erg_UnBebaut].kaesten[QStringLiteral("cb_Erg_Anpassung")] = 2;
    Lauf grau(1);
    grau(r);
    EXPECT_EQ(grau.l.Tabellen, QStringList {kVD});
    r[FS_Seite::Erg_UnBebaut].markiert << QStringLiteral("rb_Erg_Bodenrichtwert");
    Lauf radio(1);
    radio(r);
    EXPECT_EQ(radio.l.Tabellen, (QStringList {kVD, QStringLiteral("UNBEBAURLAND")}));
}

// The values the parties dialog stores: kinds without an address join the
// parties without any address criterion; the "\ " the dialog writes into
// the address values then states nothing.
TEST(FreieSelektion, GespeicherteParteiwerte)
{
    const char *adressen[] = {"FSSKaeufer_Vorname", "FSSKaeufer_Nachname", "FSSKaeufer_PLZ",  "FSSKaeufer_ORT",
                              "FSSKaeufer_STRASSE", "FSSKaeufer_HausNR",   "FSSKaeufer_Firma"};
    struct Fall {
        const char *art;
        QList<QPair<const char *, const char *>> werte;
        bool verbunden;
        QStringList beschriftungen;
        QStringList texte;
    };
    const QString art = QStringLiteral("Käuferart");
    const Fall faelle[] = {
        // all three kinds, no address
        {"\\ ", {}, true, {}, {}},
        // buyers only, no address
        {"0", {}, true, {art}, {QStringLiteral("0")}},
        // not the sellers, with a last name
        {"\\1",
         {{"FSSKaeufer_Nachname", "Meier"}},
         true,
         {art, QStringLiteral("Nachname")},
         {QStringLiteral("\\1"), QStringLiteral("Meier")}},
        // no kind ticked: the address criteria alone, trimmed
        {"",
         {{"FSSKaeufer_PLZ", " 12345 "}, {"FSSKaeufer_Firma", "Bau GmbH"}},
         true,
         {QStringLiteral("Firma"), QStringLiteral("Postleitzahl")},
         {QStringLiteral("Bau GmbH"), QStringLiteral("12345")}},
        // a house number with a "\" is a text criterion
        {"", {{"FSSKaeufer_HausNR", "\\12a"}}, true, {QStringLiteral("Haus-Nr.")}, {QStringLiteral("\\12a")}},
        {"", {{"FSSKaeufer_HausNR", "12"}}, true, {QStringLiteral("Haus-Nr.")}, {QStringLiteral("12")}},
        // blanks alone are no value
        {" ", {{"FSSKaeufer_Firma", "  "}}, false, {}, {}},
    };
    qz::test::Suchdatenbank db;
    for (const Fall &f : faelle) {
        FS_Testquelle q;
        FS_Testseite &w = q[FS_Seite::Fenster];
        w.texte[QStringLiteral("FSSKaeufer_ART")] = S(f.art);
        if (S(f.art).trimmed() == QLatin1String("\\") || S(f.art) == QLatin1String("0"))
            for (const char *a : adressen)
                w.texte[S(a)] = QStringLiteral("\\ ");
        for (const auto &[name, wert] : f.werte)
            w.texte[S(name)] = S(wert);
        Lauf r;
        r(q);
        SCOPED_TRACE(f.art);
        EXPECT_EQ(r.l.Tabellen.contains(QStringLiteral("KAEUFER_VERKAUEFER")), f.verbunden);
        EXPECT_EQ(r.l.Kriterium_Beschriftungen, f.beschriftungen);
        EXPECT_EQ(r.l.Kriterium_Texte, f.texte);
        EXPECT_EQ(r.l.Bedingungen.size(), (f.verbunden ? 1 : 0) + f.texte.size());
        EXPECT_NO_THROW(db.vorbereiten(r.sql()));
    }
    // a house number with letters and no "\" is refused as a whole number
    FS_Testquelle q;
    q[FS_Seite::Fenster].texte[QStringLiteral("FSSKaeufer_HausNR")] = QStringLiteral("12a");
    Lauf r;
    EXPECT_THROW(r(q), qz::EConvertError);
}

// Rows that depend on the window's settings and on their own page.
TEST(FreieSelektion, BedingteZeilen)
{
    FS_Testquelle q;
    FS_Testseite &w = q[FS_Seite::Fenster];
    w.texte[QStringLiteral("SE_Erfasst_Durch")] = QStringLiteral("meier");
    w.texte[QStringLiteral("SE_Erfasst_Am")] = QStringLiteral("01.02.2024");
    w.texte[QStringLiteral("SE_GAAKennung")] = QStringLiteral("Nord");
    w.liste(QStringLiteral("SC_GAAKennung"), {QStringLiteral("Nord")}, {QStringLiteral("4")});
    w.texte[QStringLiteral("SE_RegNr")] = QStringLiteral("7");
    w.texte[QStringLiteral("SE_RegJahr")] = QStringLiteral("2024");
    w.kaesten[QStringLiteral("CheckBox_Fotos")] = 1;
    Lauf offen;
    offen(q);
    EXPECT_EQ(offen.l.Kriterium_Beschriftungen,
              (QStringList {QStringLiteral("Reg.-Nr. (Nr.):"), QStringLiteral("Reg.-Nr. (Jahr):"),
                            QStringLiteral("Kaufvertrag erfasst am"), QStringLiteral("Kaufvertrag erfasst durch")}));
    EXPECT_EQ(offen.l.Bedingungen.last(),
              QStringLiteral("(select count(*) from zus_objekte where zus_objekte.id_vertragsdaten = "
                             "vertragsdaten.id) >= 1"));
    // data protection hides the users, several committees show the committee;
    // a changed label changes the captions
    w.beschriftungen[QStringLiteral("Label1")] = QStringLiteral("Registernr.:");
    w.kaesten[QStringLiteral("CheckBox_Fotos")] = 0;
    Lauf geschuetzt;
    geschuetzt.u.Datenschutz_Erfasser_Bearbeiter = true;
    geschuetzt.u.GAA_Kennung_Aktiv = true;
    geschuetzt(q);
    EXPECT_EQ(geschuetzt.l.Kriterium_Beschriftungen,
              (QStringList {QStringLiteral("Registernr. (Nr.):"), QStringLiteral("Registernr. (Jahr):"),
                            QStringLiteral("Kaufvertrag erfasst am"), QStringLiteral("Gutachterausschusskennung")}));
    EXPECT_TRUE(geschuetzt.l.Bedingungen.contains(QStringLiteral(
        "(select count(*) from zus_objekte where zus_objekte.id_vertragsdaten = vertragsdaten.id) < 1")));

    // a radius reads the derived ranges, without it the centre as typed
    FS_Testquelle k;
    FS_Testseite &kw = k[FS_Seite::Fenster];
    kw.texte[QStringLiteral("FSSGK_R")] = QStringLiteral("5000");
    kw.texte[QStringLiteral("FSSGK_R_Radius")] = QStringLiteral("4900:5100");
    Lauf ohneRadius;
    ohneRadius(k);
    EXPECT_EQ(ohneRadius.l.Kriterium_Texte, QStringList {QStringLiteral("5000")});
    kw.texte[QStringLiteral("FSSGK_Radius")] = QStringLiteral("100");
    Lauf mitRadius;
    mitRadius(k);
    EXPECT_EQ(mitRadius.l.Kriterium_Texte, QStringList {QStringLiteral("4900:5100")});
    EXPECT_EQ(mitRadius.l.Kriterium_Beschriftungen, QStringList {QStringLiteral("Rechtswert")});

    // the adjusted prices of the land page count only while it shows them
    FS_Testquelle u;
    u[FS_Seite::UBBL].texte[QStringLiteral("SE_AngKP")] = QStringLiteral("100");
    u[FS_Seite::UBBL].verborgen << QStringLiteral("SE_AngKP");
    Lauf verborgen(2);
    verborgen(u);
    EXPECT_EQ(verborgen.l.Tabellen, QStringList {kVD});
    u[FS_Seite::UBBL].verborgen.clear();
    Lauf sichtbar(1);
    sichtbar(u);
    EXPECT_EQ(sichtbar.l.Kriterium_Beschriftungen, QStringList {QStringLiteral("ang.Kaufpreis:[€/m²]")});
}

// The type of building use of the land page: "\" alone is land without a
// type, any other text searches the designations of the joined list.
TEST(FreieSelektion, BautypDerLandseite)
{
    const QString leer = QStringLiteral("((UNBEBAURLAND.BAUW_TYP = 1) OR (UNBEBAURLAND.BAUW_TYP IS NULL))");
    FS_Testquelle q;
    q[FS_Seite::UBBL].texte[QStringLiteral("SE_Bauweise_Typ")] = QStringLiteral("\\");
    Lauf ohne(1);
    ohne(q);
    EXPECT_EQ(ohne.l.Tabellen, (QStringList {kVD, QStringLiteral("UNBEBAURLAND")}));
    EXPECT_EQ(ohne.l.Bedingungen.last(), leer);
    EXPECT_TRUE(ohne.l.Kriterium_Texte.isEmpty());

    q[FS_Seite::UBBL].texte[QStringLiteral("SE_Bauweise_Typ")] = QStringLiteral("Reihenhaus");
    Lauf mit(1);
    mit(q);
    EXPECT_EQ(mit.l.Tabellen, (QStringList {kVD, QStringLiteral("UNBEBAURLAND"), QStringLiteral("N_TYP_BAUL_NUTZ")}));
    EXPECT_TRUE(mit.l.Bedingungen.contains(QStringLiteral("N_TYP_BAUL_NUTZ.ID = UNBEBAURLAND.BAUW_TYP")));
    EXPECT_EQ(mit.l.Kriterium_Tabellen, QStringList {QStringLiteral("N_TYP_BAUL_NUTZ")});
    EXPECT_EQ(mit.l.Kriterium_Beschriftungen, QStringList {QStringLiteral("Typ:")});

    // on the developing-land page the same edit is a plain key criterion
    FS_Testquelle w;
    w[FS_Seite::WerdendesBauland].texte[QStringLiteral("SE_Bauweise_Typ")] = QStringLiteral("Reihenhaus");
    w[FS_Seite::WerdendesBauland].liste(QStringLiteral("SC_Bauweise_Typ"), {QStringLiteral("Reihenhaus")},
                                        {QStringLiteral("3")});
    Lauf werdend(3);
    werdend(w);
    EXPECT_EQ(werdend.l.Tabellen, (QStringList {kVD, QStringLiteral("UNBEBAURLAND")}));
    EXPECT_EQ(
        werdend.l.Kriterium_Bedingungen,
        QStringList {Suchtext_zu_SQL_Schluessel(QStringLiteral("UNBEBAURLAND.BAUW_TYP"), QStringLiteral("Reihenhaus"),
                                                {QStringLiteral("Reihenhaus")}, {QStringLiteral("3")})});
    qz::test::Suchdatenbank db;
    for (const Lauf *r : {&ohne, &mit, &werdend})
        EXPECT_NO_THROW(db.vorbereiten(r->sql()));
}

// Captions come from the labels of the row's own page; a label the page
// does not know keeps the text it carries on the form.
TEST(FreieSelektion, BeschriftungenDerLandseiten)
{
    struct Fall {
        FS_Seite seite;
        int art;
        const char *steuer;
        const char *beschriftung;
    };
    const Fall faelle[] = {
        {FS_Seite::WerdendesBauland, 3, "SE_BRW_Lage", "Lage VG-G/BRW-G:[%]"},
        {FS_Seite::WerdendesBauland, 3, "SE_Wartezeit", "Wartezeit insgesamt:[Jahre]"},
        {FS_Seite::WerdendesBauland, 3, "SE_Risiken", "Risiken insgesamt:[%]"},
        {FS_Seite::WerdendesBauland, 3, "SE_Bodenordnung", "Bodenordnung Wertschöpfung in der Umlegung [%]"},
        {FS_Seite::WerdendesBauland, 3, "SE_Beitrag", "Beiträge:[€/m²]"},
        {FS_Seite::UBBL, 5, "SE_Beitrag", "Beiträge:"},
        {FS_Seite::UBBL, 5, "SE_Erschliessung", " Erschließung Wert [€/m²]"},
        {FS_Seite::FlLandForst, 19, "SE_Zuschnitt", "Zuschnitt:"},
        {FS_Seite::FlLandForst, 19, "SE_Zuschnitt_Fakt", "Zuschnitt:"},
        {FS_Seite::FlLandForst, 4, "SE_Erwerber", "Entfernung zum Grundstück des Erwerbers (m):"},
        {FS_Seite::Vergleichswert, 6, "SE_IRW_ANGKPIRW", "angep. Kaufpreis / IRW"},
        {FS_Seite::Besonderheiten, 0, "SE_Teilb_Wert_qm", "abweichende Teilbereiche: Wert/m²"},
        {FS_Seite::Fenster, 0, "SE_Kataster_Flaeche", "Fläche:[m²]"},
    };
    for (const Fall &f : faelle) {
        FS_Testquelle q;
        q[f.seite].texte[S(f.steuer)] = QStringLiteral("1");
        Lauf r(f.art);
        r(q);
        EXPECT_EQ(r.l.Kriterium_Beschriftungen, QStringList {S(f.beschriftung)}) << f.steuer;
    }
    // a changed label changes the caption of every row that shows it
    FS_Testquelle q;
    FS_Testseite &w = q[FS_Seite::WerdendesBauland];
    w.beschriftungen[QStringLiteral("Label8")] = QStringLiteral("Lage:");
    w.beschriftungen[QStringLiteral("Label9")] = QStringLiteral("v. H.");
    w.texte[QStringLiteral("SE_BRW_Lage")] = QStringLiteral("1");
    Lauf r(3);
    r(q);
    EXPECT_EQ(r.l.Kriterium_Beschriftungen, QStringList {QStringLiteral("Lage:[v. H.]")});
}

// The energy detail of a land page looks its text up in its own lists.
TEST(FreieSelektion, EnergiedetailMitEigenenSchluesseln)
{
    for (auto [seite, art] : {std::pair {FS_Seite::UBBL, 1}, std::pair {FS_Seite::WerdendesBauland, 3}}) {
        FS_Testquelle q;
        FS_Testseite &s = q[seite];
        s.liste(QStringLiteral("FSS_SE_ERSCHL_DETAIL_STRASSEN"), {QStringLiteral("ja")}, {QStringLiteral("7")});
        s.liste(QStringLiteral("FSS_SE_ERSCHL_DETAIL_ENERGIE"), {QStringLiteral("ja")}, {QStringLiteral("1")});
        s.texte[QStringLiteral("FSS_SE_ERSCHL_DETAIL_ENERGIE")] = QStringLiteral("ja");
        Lauf r(art);
        r(q);
        EXPECT_EQ(r.l.Kriterium_Bedingungen, QStringList {Suchtext_zu_SQL_Schluessel(
                                                 QStringLiteral("UNBEBAURLAND.ERSCHL_DETAIL_ENERGIE"),
                                                 QStringLiteral("ja"), {QStringLiteral("ja")}, {QStringLiteral("1")})});
    }
}

// A valid criteria text for every kind of row.
QString textFuer(fsArt art)
{
    switch (art) {
    case fsArt::Dezimal: return QStringLiteral("1:2000,5");
    case fsArt::Ganzzahl:
    case fsArt::Parteiart:
    case fsArt::Hausnummer: return QStringLiteral("\\3");
    case fsArt::Datum: return QStringLiteral("01.01.2020:31.12.2024");
    case fsArt::Schluessel: return QStringLiteral("zwei|\\eins");
    default: return QStringLiteral("Nord%|\"x\"");
    }
}

// Every row of every page of this side stated at once (with the pages of
// the other object types that the window keeps): one statement that
// Firebird prepares and runs, and a count of each criterion.
TEST(FreieSelektion, JedeSeiteGefuelltIstGueltigesSql)
{
    FS_Testquelle q;
    for (auto bloecke : {fsBloecke_Vertrag(), fsBloecke_Boden()}) {
        for (const fsBlock *b : bloecke) {
            FS_Testseite &seite = q[b->seite];
            for (const std::span<const fsZeile> &teil : b->teile)
                for (const fsZeile &z : teil) {
                    if (!z.steuer)
                        continue;
                    const QString name = QString::fromUtf8(z.steuer);
                    seite.texte[name] = textFuer(z.art);
                    seite.kaesten[name] = 1;
                    if (z.mit_radius)
                        seite.texte[QString::fromUtf8(z.mit_radius)] = QStringLiteral("100:200");
                    if (z.liste)
                        seite.liste(QString::fromUtf8(z.liste), {QStringLiteral("eins"), QStringLiteral("zwei")},
                                    {QStringLiteral("1"), QStringLiteral("2")});
                }
        }
    }
    FS_Testseite &w = q[FS_Seite::Fenster];
    w.texte[QStringLiteral("FSSGK_Radius")] = QStringLiteral("50");
    w.texte[QStringLiteral("FSSKaeufer_Firma")] = QStringLiteral("Bau\"GmbH");
    w.tags[QStringLiteral("CB_Teilmarkt")] = 2;
    w.tags[QStringLiteral("CB_Objektart")] = 9;
    w.kaesten[QStringLiteral("CheckBox_Besonderheiten")] = 0;
    q[FS_Seite::Erg_Bebaut].texte[QStringLiteral("SE_Erg_IRW_angKP")] = QStringLiteral("5");
    q[FS_Seite::Gebaeude].texte[QStringLiteral("QZ_SearchEdit_D_MOD")] = QStringLiteral("5");
    q[FS_Seite::Objekt].texte[QStringLiteral("FSS_BBW_QZ_SE_Einzel_BEZ")] = QStringLiteral("Sauna");

    qz::test::Suchdatenbank db;
    for (int art : {0, 1, 2, 3, 4, 5, 6, 8, 11, 13, 19}) {
        Lauf r(art, 208);
        r.u.GAA_Kennung_Aktiv = true;
        r(q);
        SCOPED_TRACE(art);
        EXPECT_GE(r.l.Kriterium_Texte.size(), 100);
        // every table once
        for (const QString &t : r.l.Tabellen)
            EXPECT_EQ(r.l.Tabellen.count(t), 1) << t.toStdString();
        for (const char *t :
             {"KAEUFER_VERKAUEFER", "MEMOFELDER", "FREIE_DEFINITION", "GRUNDBUCH", "FLURSTUECKE", "BESONDERHEITEN",
              "BESONDERHEITEN_WERT", "ABW_TEILBEREICHE", "VERHAELTNISSE", "N_ARRONDIERUNG"})
            EXPECT_TRUE(r.l.Tabellen.contains(S(t))) << t;
        EXPECT_EQ(r.l.Tabellen.contains(QStringLiteral("NUTZUNGEN")), art == 4 || art == 19);
        EXPECT_EQ(r.l.Tabellen.contains(QStringLiteral("UNBEBAURLAND")), art != 0);
        // the comparison page for 2, 5 and 6, the result page for 8
        EXPECT_EQ(r.l.Tabellen.contains(QStringLiteral("VERGLEICHSWERT")),
                  art == 2 || art == 5 || art == 6 || art == 8);
        EXPECT_NO_THROW(db.ids(r.sql(), 1));
        for (qsizetype i = 0; i < r.l.Kriterium_Tabellen.size(); ++i)
            EXPECT_NO_THROW(db.vorbereiten(QStringLiteral("SELECT COUNT(*) FROM ") + r.l.Kriterium_Tabellen[i]
                                           + QStringLiteral(" WHERE ") + r.l.Kriterium_Bedingungen[i]))
                << r.l.Kriterium_Beschriftungen[i].toStdString();
    }
    // on a server of major version 2 the text criteria compare in the collation
    Lauf zwei(1, 208);
    zwei.l.Setze_Server_Hauptversion(2);
    Erfasse_FreieSelektion(zwei.l, q, zwei.u);
    EXPECT_TRUE(zwei.sql().contains(QStringLiteral("PXW_INTL")));
}

// A contract found by the criteria of several pages, another one not.
TEST(FreieSelektion, FindetVertraege)
{
    qz::test::Suchdatenbank db;
    const QString vertrag =
        QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, KAUFPREIS) VALUES (?, ?, ?, ?, ?)");
    const QString land = QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BRW_ZONE) VALUES (?, ?)");
    db.ausfuehren(vertrag, {901, 1, 2024, 1, 150000.0});
    db.ausfuehren(vertrag, {902, 2, 2024, 1, 90000.0});
    db.ausfuehren(vertrag, {903, 3, 2024, 1, 190000.0});
    db.ausfuehren(land, {901, QStringLiteral("Z12")});
    db.ausfuehren(land, {902, QStringLiteral("Z12")});
    db.ausfuehren(land, {903, QStringLiteral("Z13")});
    db.ausfuehren(
        QStringLiteral("INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, ART, NACHNAME) VALUES (?, ?, ?, ?)"),
        {921, 902, 0, QStringLiteral("Meier")});
    db.ausfuehren(QStringLiteral("INSERT INTO KAEUFER_VERKAUEFER (ID, ID_VERTRAGSDATEN, ART) VALUES (?, ?, ?)"),
                  {922, 903, 1});
    // the contract key is the second column of the search
    const int id = 1;
    FS_Testquelle q;
    q[FS_Seite::Fenster].texte[QStringLiteral("SE_Kaufpreis")] = QStringLiteral(">100000");
    q[FS_Seite::UBBL].texte[QStringLiteral("SE_BRW_Zone")] = QStringLiteral("Z12");
    Lauf r(1);
    r(q);
    EXPECT_EQ(db.ids(r.sql(), id), QList<int> {901});
    // buyers without an address: the contracts with a buyer row, whatever
    // their address fields hold
    FS_Testquelle p;
    p[FS_Seite::Fenster].texte[QStringLiteral("FSSKaeufer_ART")] = QStringLiteral("0");
    for (const char *a : {"FSSKaeufer_Vorname", "FSSKaeufer_Nachname", "FSSKaeufer_PLZ", "FSSKaeufer_ORT",
                          "FSSKaeufer_STRASSE", "FSSKaeufer_HausNR", "FSSKaeufer_Firma"})
        p[FS_Seite::Fenster].texte[S(a)] = QStringLiteral("\\ ");
    Lauf k(1);
    k(p);
    EXPECT_EQ(db.ids(k.sql(), id), QList<int> {902});
    // all kinds: every contract with a party
    p[FS_Seite::Fenster].texte[QStringLiteral("FSSKaeufer_ART")] = QStringLiteral("\\ ");
    Lauf alle(1);
    alle(p);
    EXPECT_EQ(db.ids(alle.sql(), id), (QList<int> {902, 903}));
    // the ID variant restricts to the handed-over keys
    Lauf ids(1);
    Erfasse_FreieSelektion_IDs(ids.l, q, ids.u, QStringLiteral("902,903"));
    EXPECT_TRUE(db.ids(ids.sql(), id).isEmpty());
    Erfasse_FreieSelektion_IDs(ids.l, q, ids.u, QStringLiteral("901,903"));
    EXPECT_EQ(db.ids(ids.sql(), id), QList<int> {901});
}

} // namespace
