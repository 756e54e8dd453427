// The factors of step 3 of the derivation: one case table per kind of
// computation, the index series, the protocol lines and the errors that end
// a run.

#include "core/qzexception.h"
#include "landvalues/ableitung/brwanpassungsfaktoren.h"
#include "lookup/nachschlagetabellen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <optional>

using namespace qz::brw;

namespace {

// The reference date of most tables here. The year counts in the cases and the step in the index
// lookup are both measured from it.
const QDate kStichtag(2010, 6, 15);

// Builds a selected setting with a source and a group, because an unselected row is ignored and a
// local lookup without a source yields no factor. Factor and percentage stay absent unless a case
// gives them.
TAnpassungseinstellung E(int Art, int Berechnung, std::optional<double> Faktor = {}, std::optional<double> Prozent = {})
{
    TAnpassungseinstellung e;
    e.Art = Art;
    e.Art_Berechnung = Berechnung;
    e.Auswahl = 1;
    e.Faktor = Faktor;
    e.Prozent = Prozent;
    e.Quelle = QStringLiteral("Q");
    e.Gruppe = QStringLiteral("G");
    return e;
}

// The flag decides which columns are read and how messages are worded, so the same setting can
// behave differently for a sale and for a previous value.
TAnpassungsobjekt Vertrag(QVariantMap Spalten)
{
    TAnpassungsobjekt o;
    o.Vertrag = true;
    o.Spalten = std::move(Spalten);
    return o;
}

TAnpassungsobjekt BRW(QVariantMap Spalten)
{
    TAnpassungsobjekt o = Vertrag(std::move(Spalten));
    o.Vertrag = false;
    return o;
}

// Lookups that answer with fixed tables and remember their keys.
struct Nachschlag {
    // Keys in the order they were asked for, which lets a test check the sequence of lookups as
    // well as their result.
    QList<double> Schluessel;
    TAnpassungsnachschlag n;
    // The coefficient lookup captures this, so the object must be used where it was built; a
    // copy's lookup would still write its keys into the original.
    Nachschlag()
    {
        // 100 before the reference date and 110 from that day on, so an earlier sale gets 110 /
        // 100 = 1.10.
        n.Index = [](const QString &, const QString &, const QDate &d) { return d < kStichtag ? 100.0 : 110.0; };
        n.Koeffizient = [this](const QString &, const QString &, const QString &, double w) {
            Schluessel << w;
            // With the key returned unchanged, a factor from coefficients is simply target over
            // source, for example 30 / 40 = 0.75.
            return w; // the key as coefficient
        };
        // Three outcomes: a value, an empty cell and a missing column. The computation treats the
        // last two differently: an empty cell leaves the factor out, a missing column ends the
        // run.
        n.Tabellenwert = [](const QString &, const QString &, const QString &, const QString &Spalte,
                            const QString &Zeile) -> double {
            if (Spalte == QLatin1String("WA") && Zeile == QLatin1String("MI"))
                return 0.876;
            if (Spalte == QLatin1String("WA"))
                throw ENachschlaglisteLeer(QStringLiteral("leer"));
            throw EIndexErmittlung(QStringLiteral("Spalte fehlt"));
        };
    }
};

struct Fall {
    const char *name;
    TAnpassungseinstellung einstellung;
    TBRWDefinition definition;
    TAnpassungsobjekt objekt;
    // Read just when a factor is expected; in the other cases the name has no effect, because the
    // whole result must be empty.
    const char *spalte;
    std::optional<double> faktor;
    QStringList protokoll;
};

// Runs each case with one setting and fresh lookups. The result may hold no column besides the
// expected one, and the protocol must match line by line, so an additional message fails a case as
// surely as a missing one.
void Pruefe(const QList<Fall> &faelle)
{
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Nachschlag n;
        QStringList prot;
        const TFaktorspalten s =
            Berechne_Anpassungsfaktoren({f.einstellung}, f.definition, kStichtag, f.objekt, n.n, prot);
        if (f.faktor) {
            // A failure here leaves the helper, and the remaining cases of the table are not run.
            ASSERT_TRUE(s.contains(QString::fromLatin1(f.spalte)));
            EXPECT_DOUBLE_EQ(s.value(QString::fromLatin1(f.spalte)), *f.faktor);
            EXPECT_EQ(s.size(), 1);
        } else {
            EXPECT_TRUE(s.isEmpty());
        }
        EXPECT_EQ(prot, f.protokoll);
    }
}

// The GFZ sits in the second slot behind a measure of code 2, so code that took the first slot
// without checking its code would compute with 0.3.
QVariantMap Gfz(double g)
{
    return {{"MASS_1", 2}, {"MASS_TATS_1", 0.3}, {"MASS_2", 1}, {"MASS_TATS_2", g}};
}

} // namespace

TEST(BRWAnpassungsfaktoren, OwnFactorsAreReciprocals)
{
    // The sale's own factor is divided out: 1 / 1.10 = 0.91 after rounding, 1 / 0.8 = 1.25. Zero
    // gives no factor instead of a division by zero. Object type 3 has no Lage factor, and a
    // previous value none for Hängigkeit; both are passed over without a message.
    Pruefe({
        {"Lage, object type 1",
         E(2, 1),
         {},
         Vertrag({{"ART", 1}, {"LAGE_RELATIV_FAKT", 1.10}}),
         "FAKTOR_LAGE",
         0.91,
         {}},
        {"Lage, object type 3", E(2, 1), {}, Vertrag({{"ART", 3}, {"LAGE_RELATIV_FAKT", 1.10}}), "FAKTOR_LAGE", {}, {}},
        {"Zuschnitt zero", E(6, 1), {}, Vertrag({{"GRDST_ZUSCHNITT_FAKT", 0.0}}), "", {}, {}},
        {"Waldrand 0.8", E(22, 1), {}, Vertrag({{"LAGE_WALDRAND_FAKT", 0.8}}), "FAKTOR_WALDRAND", 1.25, {}},
        {"Hängigkeit of a previous value", E(24, 1), {}, BRW({{"GRDST_HAENGIGKEIT_FAKT", 0.8}}), "", {}, {}},
    });
}

TEST(BRWAnpassungsfaktoren, LinearAndMeasures)
{
    // The factor is target over source: 30 / 40 = 0.75, 0.35 / 0.7 = 0.5, and 2 / 2.5 = 0.8 for
    // the BMZ. Target texts may carry a decimal comma and blanks around the number. A target that
    // is missing, undefined or no number yields no factor but a message, and the measures word
    // theirs differently from Tiefe.
    Pruefe({
        {"Tiefe 40 to 30", E(4, 2), {{4, "30"}}, Vertrag({{"GRDST_TIEFE", 40}}), "FAKTOR_TIEFE", 0.75, {}},
        {"GRZ written with a blank",
         E(8, 2),
         {{8, "0,35 "}},
         Vertrag({{"MASS_1", 2}, {"MASS_TATS_1", 0.7}}),
         "FAKTOR_GRZ",
         0.5,
         {}},
        {"GRZ no number",
         E(8, 2),
         {{8, "ca. 0,4"}},
         Vertrag({{"MASS_1", 2}, {"MASS_TATS_1", 0.7}}),
         "",
         {},
         {"Ungültige Angabe für GRZ bei Def. des BRW: ca. 0,4"}},
        {"GRZ empty",
         E(8, 2),
         {{8, ""}},
         Vertrag({{"MASS_1", 2}, {"MASS_TATS_1", 0.7}}),
         "",
         {},
         {"Keine Angabe für neue GRZ bei Def. des BRW."}},
        {"Tiefe not defined",
         E(4, 2),
         {{4, QString()}},
         Vertrag({{"GRDST_TIEFE", 40}}),
         "",
         {},
         {"Merkmal Tiefe [m] wurde für neuen BRW nicht definiert."}},
        {"Tiefe no row",
         E(4, 2),
         {},
         Vertrag({{"GRDST_TIEFE", 40}}),
         "",
         {},
         {"Keine Angabe für Tiefe [m] bei Def. des BRW."}},
        {"Tiefe bad value",
         E(4, 2),
         {{4, "x"}},
         Vertrag({{"GRDST_TIEFE", 40}}),
         "",
         {},
         {"Ungültiger Wert (x) für Tiefe [m] bei Def. des BRW."}},
        {"BMZ of a previous value, second slot",
         E(9, 2),
         {{9, "2"}},
         BRW({{"MASS_TEXT", "1"}, {"MASS_FAKT", 0.8}, {"MASS_TEXT_2", "3"}, {"MASS_FAKT_2", 2.5}}),
         "FAKTOR_BMZ",
         0.8,
         {}},
        {"GFZ missing in the previous value",
         E(7, 2),
         {{7, "1"}},
         BRW({{"MASS_TEXT", "2"}, {"MASS_FAKT", 0.4}}),
         "",
         {},
         {"Keine Angabe für GFZ im Bodenrichtwert!"}},
        {"GFZ missing in the sale", E(7, 2), {{7, "1"}}, Vertrag({}), "", {}, {"Keine Angabe für GFZ im Vertrag!"}},
    });
}

TEST(BRWAnpassungsfaktoren, CurvesRoundInTheirOrder)
{
    // The same GFZ step from 0.8 to 1.0 gives 1.12 by computation 9 and 1.11 by 5, so the two are
    // not interchangeable. With both sides missing, both are reported: 5 names the target first, 9
    // the source. For the areas, going from 1000 to 600 raises the value, by 1.10 or 1.17, where a
    // linear ratio would give 0.6.
    Pruefe({
        {"Bundesdurchschnitt", E(7, 9), {{7, "1,0"}}, Vertrag(Gfz(0.8)), "FAKTOR_GFZ", 1.12, {}},
        {"WertR", E(7, 5), {{7, "1,0"}}, Vertrag(Gfz(0.8)), "FAKTOR_GFZ", 1.11, {}},
        {"WertR on another characteristic", E(8, 5), {{7, "1,0"}}, Vertrag(Gfz(0.8)), "", {}, {}},
        {"WertR without target",
         E(7, 5),
         {},
         Vertrag({}),
         "",
         {},
         {"Keine Angabe für GFZ bei Def. des BRW.", "Keine Angabe für GFZ im Vertrag!"}},
        {"Bundesdurchschnitt reads the source first",
         E(7, 9),
         {},
         Vertrag({}),
         "",
         {},
         {"Keine Angabe für GFZ im Vertrag!", "Keine Angabe für GFZ bei Def. des BRW."}},
        {"GFZ bereinigt",
         E(3, 7),
         {{3, "600"}},
         Vertrag({{"GRUNDSTUECKSFLAECHE_BEREINIGT", 1000}}),
         "FAKTOR_FLAECHE",
         1.10,
         {}},
        {"nicht GFZ bereinigt",
         E(3, 8),
         {{3, "600"}},
         Vertrag({{"GRUNDSTUECKSFLAECHE_BEREINIGT", 1000}}),
         "FAKTOR_FLAECHE",
         1.17,
         {}},
        {"area of a previous value", E(3, 8), {{3, "600"}}, BRW({{"FLAECHE", 1000}}), "FAKTOR_FLAECHE", 1.17, {}},
    });
}

TEST(BRWAnpassungsfaktoren, IndividualAndPercentPerYear)
{
    // A given factor is rounded to 1.23 for a sale but kept at 1.234 for a previous value; as an
    // own factor it is inverted, 1 / 1.25 = 0.8. Two percent a year gives 1.06 for three years
    // before the reference date and 0.94 for three years after. On the date itself no column is
    // written, not a factor of 1.
    Pruefe({
        {"individuell sale", E(3, 4, 1.234), {}, Vertrag({}), "FAKTOR_FLAECHE", 1.23, {}},
        {"individuell own factor", E(2, 4, 1.25), {}, Vertrag({}), "FAKTOR_LAGE", 0.8, {}},
        {"individuell zero own factor", E(2, 4, 0.0), {}, Vertrag({}), "", {}, {}},
        {"individuell previous value", E(3, 4, 1.234), {}, BRW({}), "FAKTOR_FLAECHE", 1.234, {}},
        {"three years before",
         E(1, 3, {}, 2.0),
         {},
         Vertrag({{"VERTRAGSDATUM", QDate(2007, 6, 15)}}),
         "FAKTOR_WERTVERHAELTNISSE",
         1.06,
         {}},
        {"on the reference date", E(1, 3, {}, 2.0), {}, Vertrag({{"VERTRAGSDATUM", kStichtag}}), "", {}, {}},
        {"three years after is lowered",
         E(1, 3, {}, 2.0),
         {},
         Vertrag({{"VERTRAGSDATUM", QDate(2013, 6, 15)}}),
         "FAKTOR_WERTVERHAELTNISSE",
         0.94,
         {}},
        {"previous value, any row's characteristic",
         E(3, 3, {}, 2.0),
         {},
         BRW({{"STICHTAG", QDate(2008, 6, 15)}}),
         "FAKTOR_WERTVERHAELTNISSE",
         1.04,
         {}},
        {"no date", E(1, 3, {}, 2.0), {}, Vertrag({}), "", {}, {}},
    });
}

TEST(BRWAnpassungsfaktoren, LocalLookups)
{
    // The setting is complete apart from its source, so the missing factor can have no other
    // cause.
    TAnpassungseinstellung ohneQuelle = E(4, 1);
    ohneQuelle.Quelle.clear();
    // For text tables the target "WA" picks the column and the sale's text the row; " MI " is
    // found because it is trimmed, and 0.876 is rounded to 0.88. The "o" row meets the empty cell,
    // which is dropped without a message.
    Pruefe({
        {"index", E(1, 1), {}, Vertrag({{"VERTRAGSDATUM", QDate(2008, 1, 1)}}), "FAKTOR_WERTVERHAELTNISSE", 1.10, {}},
        {"coefficient", E(4, 1), {{4, "30"}}, Vertrag({{"GRDST_TIEFE", 40}}), "FAKTOR_TIEFE", 0.75, {}},
        {"without source", ohneQuelle, {{4, "30"}}, Vertrag({{"GRDST_TIEFE", 40}}), "", {}, {}},
        {"text table",
         E(10, 1),
         {{10, "WA"}},
         Vertrag({{"BAUW_ART_NUTZUNG_TXT", " MI "}}),
         "FAKTOR_ART_BAUL_NUTZUNG",
         0.88,
         {}},
        {"empty cell", E(12, 1), {{12, "WA"}}, BRW({{"BAUWEISE_TXT", "o"}}), "", {}, {}},
        {"text without row",
         E(16, 1),
         {},
         Vertrag({{"UEBERW_NUTZUNGSART", "W"}}),
         "",
         {},
         {"Keine Angabe für Überw. Nutzungsart bei Def. des BRW."}},
        {"Wartezeit of a previous value", E(27, 1), {{27, "3"}}, BRW({{"WBAUL_WARTEZEIT", 5}}), "", {}, {}},
    });
}

TEST(BRWAnpassungsfaktoren, SeveralAckerzahlenTakeTheBonitaet)
{
    Nachschlag n;
    TAnpassungsobjekt v = Vertrag({});
    // Two figures leave it open which one applies, so neither is used, nor their mean of 50; the
    // rating takes their place.
    v.Ackerzahlen = {45, 55};
    v.Bonitaet = 49.6;
    QStringList prot;
    const TFaktorspalten s = Berechne_Anpassungsfaktoren({E(25, 1)}, {{25, "62"}}, kStichtag, v, n.n, prot);
    // The source is looked up before the target, and with the unrounded rating: 62 / 49.6 = 1.25,
    // whereas the 50 shown in the message would give 1.24.
    EXPECT_EQ(n.Schluessel, (QList<double> {49.6, 62}));
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("FAKTOR_ACKERZAHL")), 1.25);
    EXPECT_EQ(prot, QStringList {QStringLiteral(
                        "Es existieren mehrere Ackerzahlen. Die Anpassungen erfolgte mit Vertragsbonität=50.")});
}

TEST(BRWAnpassungsfaktoren, ErrorsEndTheRun)
{
    Nachschlag n;
    QStringList prot;
    const auto lauf = [&](TAnpassungseinstellung e, TBRWDefinition d, TAnpassungsobjekt o) {
        Berechne_Anpassungsfaktoren({e}, d, kStichtag, o, n.n, prot);
    };
    // No column "GE" exists in the table, and this error must reach the caller; swallowing it like
    // an empty cell would hide a wrong definition.
    EXPECT_THROW(lauf(E(10, 1), {{10, "GE"}}, Vertrag({{"BAUW_ART_NUTZUNG_TXT", "MI"}})), EIndexErmittlung);
    EXPECT_THROW(lauf(E(34, 1), {}, Vertrag({})), qz::Exception);
    EXPECT_THROW(lauf(E(3, 10), {}, Vertrag({})), qz::Exception);
    try {
        lauf(E(17, 1), {}, Vertrag({}));
        // FAIL records the failure and returns without throwing, so the catch below cannot mistake
        // it for the expected exception.
        FAIL();
    } catch (const qz::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ungültiger Übergabeparamter für function GetVertragFaktorField"));
    }
    try {
        // Characteristic 2 has a factor column for sales but none for previous values, so an
        // individual factor for it is an error here.
        lauf(E(2, 4, 1.0), {}, BRW({}));
        FAIL();
    } catch (const qz::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Ungültiger Übergabeparamter für function GetBRWFaktorField"));
    }
    // an unselected row is ignored whatever it holds
    TAnpassungseinstellung aus = E(34, 10);
    // Selected rows with 34 or with 10 both threw above, so the selection has to be tested before
    // either number is looked at.
    aus.Auswahl = 0;
    EXPECT_NO_THROW(lauf(aus, {}, Vertrag({})));
}

TEST(BRWAnpassungsfaktoren, ContributionChoice)
{
    TAnpassungseinstellung kp = E(31, 1), brw = E(32, 1);
    // The row for 32 is present but not selected, which shows that the choice depends on the
    // selection and not on the row's existence.
    brw.Auswahl = 0;
    EXPECT_TRUE(Ist_Beitrag_Kaufpreis_gewaehlt({kp, brw}));
    EXPECT_FALSE(Ist_Beitrag_BRW_gewaehlt({kp, brw}));
    // Starts with the opposite of the first expected answer, so the function has to write false
    // itself for the check to pass.
    bool eigen = true;
    EXPECT_EQ(GetVertragFaktorField(1, eigen), QStringLiteral("FAKTOR_WERTVERHAELTNISSE"));
    EXPECT_FALSE(eigen);
    EXPECT_EQ(GetVertragFaktorField(29, eigen), QStringLiteral("FAKTOR_ERSCHLIESSUNGSSYSTEM"));
    EXPECT_TRUE(eigen);
    EXPECT_THROW(GetBRWFaktorField(2), qz::Exception);
}

TEST(BRWAnpassungsfaktoren, IndexSeries)
{
    // The two rows lie 730 days apart. 2007-01-01 is 365 days in, half the way, hence 1.10. Beyond
    // the last row the yearly rate multiplies the last index: 1.20 * 1.0662 = 1.28, where adding
    // the rate would give 1.27.
    const QVector<TStichtagsindex> reihe {{QDate(2006, 1, 1), 1.00}, {QDate(2008, 1, 1), 1.20}};
    struct {
        QDate datum;
        std::optional<double> wert;
    } const faelle[] = {
        {QDate(2008, 1, 1), 1.20},         {QDate(2006, 1, 1), 1.00},
        {QDate(2007, 1, 1), 1.10},         {QDate(2008, 12, 31), 1.28}, // 6.62 % a year past the last row
        {QDate(2005, 6, 1), std::nullopt},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.datum.toString().toStdString());
        double w = 0;
        QStringList prot;
        EXPECT_EQ(Ermittle_Stichtagsindex(reihe, f.datum, w, prot), f.wert.has_value());
        if (f.wert) {
            EXPECT_DOUBLE_EQ(w, *f.wert);
            EXPECT_TRUE(prot.isEmpty());
        } else {
            EXPECT_EQ(prot,
                      QStringList {QStringLiteral("Eine automatische Stichtagsanpassung ist nicht möglich, da "
                                                  "für den Stichtag (01.06.2005) kein Index zur Verfügung steht.")});
        }
    }
    double w = 0;
    QStringList prot;
    // An empty series also gives no index but stays silent, unlike a date before the first row,
    // which is reported.
    EXPECT_FALSE(Ermittle_Stichtagsindex({}, QDate(2008, 1, 1), w, prot));
    EXPECT_TRUE(prot.isEmpty());

    // "Baureifes Land (BRD)": reference date over the sale's date
    Nachschlag n;
    // This computation reads the series and not the index function, which would answer 100 for
    // both dates and so give a ratio of 1.
    n.n.Stichtagsreihe = reihe;
    const TFaktorspalten s = Berechne_Anpassungsfaktoren({E(3, 6)}, {}, QDate(2008, 1, 1),
                                                         Vertrag({{"VERTRAGSDATUM", QDate(2006, 1, 1)}}), n.n, prot);
    EXPECT_EQ(s, (TFaktorspalten {{QStringLiteral("FAKTOR_WERTVERHAELTNISSE"), 1.20}}));
    // A sale before the first row gets no factor, and the check below expects exactly one line in
    // the protocol from both computations together.
    EXPECT_TRUE(Berechne_Anpassungsfaktoren({E(1, 6)}, {}, QDate(2008, 1, 1),
                                            Vertrag({{"VERTRAGSDATUM", QDate(2005, 1, 1)}}), n.n, prot)
                    .isEmpty());
    EXPECT_EQ(prot.size(), 1);
}

TEST(BRWAnpassungsfaktoren, LookupFilesAreReadOncePerKey)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Tiefe-Umrechnungskoeffizienten_1"));
    {
        // The inner block destroys the QFile and so flushes and closes it before the lookup opens
        // the same path.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Row 0 is the heading and counts towards the three rows. Depth 30 has the coefficient
        // 1,2, which the lookup returns as 1.2.
        f.write("[Tabelle]\r\nTabellenart=Tiefe-Umrechnungskoeffizienten\r\nQuelle=Q\r\nUpdate=0\r\n"
                "[Gruppe_G]\r\nDimSpalten=2\r\nDimZeilen=3\r\nDimFixedZeilen=1\r\n"
                "0=|Tiefe|Koeffizient\r\n1=|30|1,2\r\n2=|40|0,9\r\n");
    }
    const TAnpassungsnachschlag n = Nachschlag_im_Ordner(ordner.path(), {});
    const QString tabelle = QStringLiteral("Tiefe-Umrechnungskoeffizienten");
    EXPECT_DOUBLE_EQ(n.Koeffizient(tabelle, QStringLiteral("Q"), QStringLiteral("G"), 30), 1.2);
    ASSERT_TRUE(QFile::remove(datei));
    EXPECT_DOUBLE_EQ(n.Koeffizient(tabelle, QStringLiteral("Q"), QStringLiteral("G"), 30), 1.2);
    // Depth 40 was in the file too, but it had not been asked for before the file was removed.
    // What is remembered is the answer to a key, not the whole table, so a new key needs the file
    // again.
    EXPECT_THROW(n.Koeffizient(tabelle, QStringLiteral("Q"), QStringLiteral("G"), 40), EIndexErmittlung);
}
