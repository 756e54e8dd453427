// The criteria language: criteria texts and the predicates they give, each
// predicate also prepared by Firebird on a fresh database; the refused texts
// with their messages; register-number ranges; the collation of version-2
// servers.

#include "core/elisterror.h"
#include "core/qzexception.h"
#include "search/criteria/eungueltigebereichssuche.h"
#include "search/criteria/suchkriterien.h"
#include "tests/search/suchdatenbank.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

// Selects the conversion that Praedikat calls, so that one table and one test body can serve all
// five kinds of criteria.
enum class Art { Text, Dezimal, Ganzzahl, Datum, Schluessel };

// The pick list of the lookup criteria: texts and their keys.
const QStringList kKreise {QStringLiteral("Kreis A"), QStringLiteral("Kreis B")};
// Paired with kKreise by position: "Kreis B" at index 1 has the key 7. Both lists need the same
// length, and the keys must be whole numbers.
const QStringList kKreisSchluessel {QStringLiteral("1"), QStringLiteral("7")};

// The common way into the conversions for the predicate table and the table of refused texts.
// Exceptions pass through unchanged, which the refusal tests depend on.
QString Praedikat(Art art, const QString &spalte, const QString &text)
{
    switch (art) {
    case Art::Text: return Suchtext_zu_SQL_String(spalte, text);
    case Art::Dezimal: return Suchtext_zu_SQL_Float(spalte, text);
    case Art::Ganzzahl: return Suchtext_zu_SQL_Integer(spalte, text);
    case Art::Datum: return Suchtext_zu_SQL_Datum(spalte, text);
    case Art::Schluessel: return Suchtext_zu_SQL_Schluessel(spalte, text, kKreise, kKreisSchluessel);
    }
    // Each enumerator returns above. One added without a case would end here with an empty
    // predicate.
    return QString();
}

// The column does more than fill in a name: "MEMOFELDER.TEXT" gives a "containing" comparison, the
// place name column a "like".
struct Fall {
    Art art;
    const char *spalte;
    const char *text;
    const char *praedikat;
};

// "@" in the expected predicate stands for the column.
QString Erwartet(const Fall &f)
{
    // Replaces every "@", so a search text with an "@" of its own could not be written in this
    // table.
    return QString::fromUtf8(f.praedikat).replace(QLatin1Char('@'), QString::fromUtf8(f.spalte));
}

void PrintTo(const Fall &f, std::ostream *os)
{
    *os << f.spalte << " \"" << f.text << '"';
}

// Macros, because the preprocessor can join them with neighbouring literals inside QStringLiteral,
// as the date and collation tests do with DATUM and ORT.
#define ORT "VERTRAGSDATEN.GR_ORTSNAME"
#define PREIS "VERTRAGSDATEN.KAUFPREIS"
#define JAHR "VERTRAGSDATEN.REG_JAHR"
#define DATUM "VERTRAGSDATEN.VERTRAGSDATUM"
#define GAA "VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG"

// "|" separates alternatives joined by OR; a backslash starts an exclusion, which moves to the
// front and is joined by AND. An excluded value carries "OR (@ is NULL)", since NOT over a NULL
// comparison is unknown in SQL and would drop rows without a value. Blanks are trimmed around the
// parts of a list, but a single text keeps them. An empty part in the middle stays, as in "a||b",
// while the one behind "a|" is dropped.
const Fall kFaelle[] = {
    // texts
    {Art::Text, ORT, "Meier|Schulze", R"((((Upper(@) like ("MEIER"))OR (Upper(@) like ("SCHULZE")))))"},
    {Art::Text, ORT, " Meier | Schulze ", R"((((Upper(@) like ("MEIER"))OR (Upper(@) like ("SCHULZE")))))"},
    {Art::Text, ORT, "Mei%\\Meier",
     R"((((NOT (Upper(@) like ("MEIER")) OR (@ is NULL))) AND ((Upper(@) like ("MEI%")))))"},
    {Art::Text, ORT, "abc\\", R"(((NOT (@ is NULL)) AND ((Upper(@) like ("ABC")))))"},
    {Art::Text, ORT, "(leerer eintrag)", R"(((((@ IS NULL) OR (@ = "")))))"},
    {Art::Text, ORT, "\\(LEERER EINTRAG)", R"(((NOT ((@ IS NULL) OR (@ = "")))))"},
    {Art::Text, ORT, "Meier|(Leerer Eintrag)", R"((((Upper(@) like ("MEIER"))OR ((@ IS NULL) OR (@ = "")))))"},
    {Art::Text, ORT, "  Meier  ", R"((((Upper(@) like ("  MEIER  ")))))"},
    {Art::Text, ORT, "a\\b|c",
     R"((((NOT (Upper(@) like ("B")) OR (@ is NULL))) AND ((Upper(@) like ("A"))OR (Upper(@) like ("C")))))"},
    {Art::Text, ORT, "a||b", R"((((Upper(@) like ("A"))OR (Upper(@) like (""))OR (Upper(@) like ("B")))))"},
    {Art::Text, ORT, "a|", R"((((Upper(@) like ("A")))))"},
    {Art::Text, ORT, "Müller|Straße|œuvre",
     R"((((Upper(@) like ("MÜLLER"))OR (Upper(@) like ("STRAßE"))OR (Upper(@) like ("ŒUVRE")))))"},
    {Art::Text, ORT, "50%_", R"((((Upper(@) like ("50%_")))))"},
    {Art::Text, "MEMOFELDER.TEXT", "Keller", R"((((Upper(@) containing ("KELLER")))))"},
    // values that try to leave their literal stay inside it
    {Art::Text, ORT, "O\"Brien", R"((((Upper(@) like ("O""BRIEN")))))"},
    {Art::Text, ORT, "\")) OR ((1=1", R"((((Upper(@) like (""")) OR ((1=1")))))"},
    {Art::Text, ORT, "x; DROP TABLE VERTRAGSDATEN --", R"((((Upper(@) like ("X; DROP TABLE VERTRAGSDATEN --")))))"},
    {Art::Text, ORT, "\\\")", R"~((((NOT (Upper(@) like (""")")) OR (@ is NULL)))))~"},
    // decimal numbers: a single value within 0.001, a value of a list within 0.0001
    {Art::Dezimal, PREIS, "0,5", "(@>0.4990) AND (@<0.5010)"},
    {Art::Dezimal, PREIS, "0,5|2", "(((((@>0.4999) AND (@<0.5001)))OR (((@>1.9999) AND (@<2.0001)))))"},
    {Art::Dezimal, PREIS, "<=50000", "(((((@<=50000.0000)))))"},
    {Art::Dezimal, PREIS, "<7", "(((((@<7.0000)))))"},
    {Art::Dezimal, PREIS, ">=1,5", "(((((@>=1.5000)))))"},
    {Art::Dezimal, PREIS, ">7", "(((((@>7.0000)))))"},
    {Art::Dezimal, PREIS, "100000 : 200000", "(((((@>99999.9999) AND (@<200000.0001)))))"},
    {Art::Dezimal, PREIS, "1\\2",
     "(((NOT (((@>1.9999) AND (@<2.0001))) OR (@ is NULL))) AND ((((@>0.9999) AND (@<1.0001)))))"},
    {Art::Dezimal, PREIS, "(LEERER EINTRAG)", "(@ IS NULL)"},
    {Art::Dezimal, PREIS, "1|(leerer eintrag)", "(((((@>0.9999) AND (@<1.0001)))OR ((@ IS NULL))))"},
    {Art::Dezimal, PREIS, "-2,5", "(@>-2.5010) AND (@<-2.4990)"},
    // beyond 18 digits the database reads numbers only in exponent form
    {Art::Dezimal, PREIS, "<99999999999999", "(((((@<99999999999999.0000)))))"},
    {Art::Dezimal, PREIS, "<1E20", "(((((@<1.0000000000000000E+20)))))"},
    {Art::Dezimal, PREIS, "-1E15", "(@>-1.0000000000000000E+15) AND (@<-1.0000000000000000E+15)"},
    // whole numbers
    {Art::Ganzzahl, JAHR, "2020", "(@=2020)"},
    {Art::Ganzzahl, JAHR, "2018:2020\\2019", "(((NOT (((@=2019))) OR (@ is NULL))) AND ((((@>=2018) AND (@<=2020)))))"},
    {Art::Ganzzahl, JAHR, "2020:2018", "(((((@>=2020) AND (@<=2018)))))"},
    {Art::Ganzzahl, JAHR, "<2000|>2020", "(((((@<2000)))OR (((@>2020)))))"},
    {Art::Ganzzahl, JAHR, "<=2000|>=2020", "(((((@<=2000)))OR (((@>=2020)))))"},
    {Art::Ganzzahl, JAHR, "(LEERER EINTRAG)", "((@ IS NULL))"},
    {Art::Ganzzahl, JAHR, "\\(leerer eintrag)", "((NOT ((@ IS NULL))))"},
    // dates
    {Art::Datum, DATUM, "01.01.2000:31.12.2000", R"((((((@>="01.01.2000") AND (@<="31.12.2000"))))))"},
    {Art::Datum, DATUM, "1.1.2000", R"((((((@="1.1.2000"))))))"},
    {Art::Datum, DATUM, ">=01.06.2020", R"((((((@>="01.06.2020"))))))"},
    {Art::Datum, DATUM, "<01.06.2020|(LEERER EINTRAG)", R"((((((@<"01.06.2020")))OR ((@ IS NULL)))))"},
    {Art::Datum, DATUM, "29.02.2024\\29.02.2024",
     R"((((NOT (((@="29.02.2024"))) OR (@ is NULL))) AND ((((@="29.02.2024"))))))"},
    // keys: an unknown text gives -1 and matches nothing
    {Art::Schluessel, GAA, "Kreis A|Kreis B|Kreis C", "(((@=1)OR (@=7)OR (@=-1)))"},
    {Art::Schluessel, GAA, "Kreis B", "(((@=7)))"},
    {Art::Schluessel, GAA, "kreis b", "(((@=-1)))"},
    {Art::Schluessel, GAA, "\\Kreis A", "(((NOT (@=1) OR (@ is NULL))))"},
    {Art::Schluessel, GAA, "(LEERER EINTRAG)", "((((@ IS NULL))))"},
};

// Serves the table rows, which run under the name Tabelle/Kriterien. The plain TEST cases named
// Kriterien form a separate suite and do not use this class.
class Kriterien : public ::testing::TestWithParam<Fall>
{ };

// Compares the full text, including parentheses and the missing blank before "OR".
// SQL_Like_Collate_Einfuegen later works on this same text, so a change of form here can affect it
// too.
TEST_P(Kriterien, GibtDasPraedikat)
{
    const Fall &f = GetParam();
    EXPECT_EQ(Praedikat(f.art, QString::fromUtf8(f.spalte), QString::fromUtf8(f.text)), Erwartet(f));
}

// Every predicate of the table prepared by Firebird, on one database.
TEST(Kriterien, JedesPraedikatDerTabelleIstFuerFirebirdGueltig)
{
    // One database serves the whole loop; as a parameterised test this would open one for each
    // row.
    qz::test::Suchdatenbank db;
    for (const Fall &f : kFaelle) {
        const QString spalte = QString::fromUtf8(f.spalte);
        const QString praedikat = Praedikat(f.art, spalte, QString::fromUtf8(f.text));
        // The predicate is added to the failure text because the loop gives no row number, and it
        // continues after a failure.
        EXPECT_NO_THROW(db.vorbereiten(qz::test::Suchdatenbank::abfrage(spalte, praedikat))) << praedikat.toStdString();
    }
    // the check itself: a literal cut short is refused
    EXPECT_ANY_THROW(db.vorbereiten(QStringLiteral("SELECT ID FROM VERTRAGSDATEN WHERE GR_ORTSNAME like (\"O\"B\")")));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Kriterien, ::testing::ValuesIn(kFaelle));

// A date read with a two-digit year, without a year or with blanks goes to
// the database in the plain form, as the date that was checked.
TEST(Kriterien, DatumInAndererSchreibweiseGehtAlsGelesenesDatum)
{
    // A date without a year is taken to lie in the current one, so the expected text has to follow
    // the clock.
    const int jahr = QDate::currentDate().year();
    // In 2031 the text would be "15.06.31" and the predicate must hold 15.06.2031.
    EXPECT_EQ(Suchtext_zu_SQL_Datum(QStringLiteral(DATUM), QStringLiteral("15.06.") + QString::number(jahr % 100)),
              QStringLiteral("(((((" DATUM "=\"15.06.%1\")))))").arg(jahr));
    // The month is padded to 06 here, whereas "1.1.2000" in the table, typed with its full year,
    // reaches the predicate unchanged.
    EXPECT_EQ(Suchtext_zu_SQL_Datum(QStringLiteral(DATUM), QStringLiteral("15.6.")),
              QStringLiteral("(((((" DATUM "=\"15.06.%1\")))))").arg(jahr));
}

// --- refused texts -----------------------------------------------------------------

struct Fehlerfall {
    Art art;
    const char *text;
    // Decides which handler of the test may receive the exception; with the message alone, a wrong
    // exception type would go unnoticed.
    bool bereich; // EUngueltigeBereichssuche, else a conversion error
    const char *meldung;
};

// The kind is not printed, so the three "5<" rows look alike and are told apart by their row
// number.
void PrintTo(const Fehlerfall &f, std::ostream *os)
{
    *os << '"' << f.text << '"';
}

// The message quotes the part that failed, not the whole input: "1|5>" names "5>", and " x>=2 |1"
// names "x>=2" without its blank. An operator has to stand before its value. "5:" fails on the
// empty upper end, and "1\" on the empty exclusion, which text criteria do accept. 99999999999 is
// beyond a 32-bit integer, and 29.02.2023 fails because 2023 is no leap year.
const Fehlerfall kFehler[] = {
    {Art::Dezimal, "5<", true, "\"5<\" ist keine gültige Bereichssuche."},
    {Art::Ganzzahl, "5<", true, "\"5<\" ist keine gültige Bereichssuche."},
    {Art::Datum, "5<", true, "\"5<\" ist keine gültige Bereichssuche."},
    {Art::Ganzzahl, "1|1<=3", true, "\"1<=3\" ist keine gültige Bereichssuche."},
    {Art::Dezimal, " x>=2 |1", true, "\"x>=2\" ist keine gültige Bereichssuche."},
    {Art::Ganzzahl, "1|5>", true, "\"5>\" ist keine gültige Bereichssuche."},
    {Art::Dezimal, "abc", false, "'abc' ist kein gültiger Gleitkommawert."},
    {Art::Dezimal, "1|abc", false, "'abc' ist kein gültiger Gleitkommawert."},
    {Art::Dezimal, "1.000,5", false, "'1.000,5' ist kein gültiger Gleitkommawert."},
    {Art::Ganzzahl, "5:", false, "'' ist kein gültiger Integerwert."},
    {Art::Ganzzahl, "12a", false, "'12a' ist kein gültiger Integerwert."},
    {Art::Ganzzahl, "1\\", false, "'' ist kein gültiger Integerwert."},
    {Art::Ganzzahl, "1|99999999999", false, "'99999999999' ist kein gültiger Integerwert."},
    {Art::Datum, "31.02.2000", false, "'31.02.2000' ist kein gültiges Datum."},
    {Art::Datum, "29.02.2023", false, "'29.02.2023' ist kein gültiges Datum."},
    {Art::Datum, "01.01.2000\\", false, "'' ist kein gültiges Datum."},
    {Art::Datum, "01.01.2000\") OR (1=1", false, "'01.01.2000\") OR (1=1' ist kein gültiges Datum."},
};

class Fehler : public ::testing::TestWithParam<Fehlerfall>
{ };

TEST_P(Fehler, WirdMitMeldungAbgelehnt)
{
    const Fehlerfall &f = GetParam();
    // FAIL ends the test when nothing is thrown. An exception of a type not caught here leaves the
    // body and is reported by GoogleTest as a failure.
    try {
        // The column is a mere placeholder: no database takes part, and the returned predicate is
        // dropped because the exception is what counts.
        Praedikat(f.art, QStringLiteral("T.F"), QString::fromUtf8(f.text));
        FAIL() << "angenommen";
    } catch (const EUngueltigeBereichssuche &e) {
        EXPECT_TRUE(f.bereich);
        EXPECT_EQ(e.message(), QString::fromUtf8(f.meldung));
    } catch (const qz::EConvertError &e) {
        EXPECT_FALSE(f.bereich);
        EXPECT_EQ(e.message(), QString::fromUtf8(f.meldung));
    }
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Fehler, ::testing::ValuesIn(kFehler));

// Here a text that is no whole number gives false instead of an exception. Lists, ranges and
// exclusions are judged by their parts: "10:12|\11" passes, "\12a" does not.
TEST(Kriterien, HausnummerMitBuchstabeIstKeinGanzzahlkriterium)
{
    EXPECT_FALSE(Ist_Ganzzahl_Suchtext(QStringLiteral("12a")));
    EXPECT_FALSE(Ist_Ganzzahl_Suchtext(QStringLiteral("\\12a")));
    EXPECT_TRUE(Ist_Ganzzahl_Suchtext(QStringLiteral("12")));
    EXPECT_TRUE(Ist_Ganzzahl_Suchtext(QStringLiteral("10:12|\\11")));
}

// --- splitting and joining ------------------------------------------------------------

TEST(Kriterien, ZerlegenStelltAusschluesseAnsEnde)
{
    // Parallel lists: the flag at an index belongs to the value at the same index.
    QStringList flags, werte;
    // The exclusions b and c stand before d and e in the text but are moved behind them, keeping
    // their own order; " d " loses its blanks.
    Suchtext_Zerlegen(QStringLiteral("a\\b\\c| d |e"), flags, werte);
    EXPECT_EQ(werte, (QStringList {"a", "d", "e", "b", "c"}));
    EXPECT_EQ(flags, (QStringList {"", "", "", "NOT", "NOT"}));
    // Joining nothing must give an empty text, not a pair of empty parentheses.
    EXPECT_TRUE(Suchbedingung_Zusammensetzen({}, {}, {}).isEmpty());
}

TEST(Kriterien, SchluesselNurBeiGleichemText)
{
    EXPECT_EQ(Text_zu_Schluessel(QStringLiteral("Kreis B"), kKreise, kKreisSchluessel), 7);
    // The comparison neither trims nor ignores case; one trailing blank is enough for -1, the key
    // that stands for an unknown text.
    EXPECT_EQ(Text_zu_Schluessel(QStringLiteral("Kreis B "), kKreise, kKreisSchluessel), -1);
    // "Kreis B" is found at index 1, but the key list ends at index 0.
    EXPECT_THROW(Text_zu_Schluessel(QStringLiteral("Kreis B"), kKreise, {QStringLiteral("1")}), qz::EListError);
    // The text is found here, but its key "x" cannot be read as a number.
    EXPECT_THROW(Text_zu_Schluessel(QStringLiteral("Kreis A"), kKreise, {QStringLiteral("x")}), qz::EConvertError);
    EXPECT_TRUE(Enthaelt_Suchoperator(QStringLiteral("a\\b")));
    // "%" is a wildcard handed on to "like", so it does not count as an operator.
    EXPECT_FALSE(Enthaelt_Suchoperator(QStringLiteral("a%b")));
}

// --- register numbers ---------------------------------------------------------------------

struct RegNrFall {
    // Both ends as typed, number before year. "0" for number and year leaves that end of the range
    // open.
    const char *nrVon, *jahrVon, *nrBis, *jahrBis;
    const char *praedikat; // #N number column, #J year column
};

void PrintTo(const RegNrFall &f, std::ostream *os)
{
    *os << f.nrVon << '/' << f.jahrVon << " - " << f.nrBis << '/' << f.jahrBis;
}

// A number counts within its year, so a range over several years falls into parts. From 5/2019 to
// 3/2021 these are the numbers from 5 on in 2019, the whole of 2020, and the numbers up to 3 in
// 2021. Between neighbouring years the middle part is left out. Ends given in reverse are swapped:
// 9999/2020 to 1/2020 gives the same predicate as the other way round.
const RegNrFall kRegNr[] = {
    {"1", "2020", "9999", "2020", "((#N>=1) AND (#N<=9999) AND (#J=2020))"},
    {"9999", "2020", "1", "2020", "((#N>=1) AND (#N<=9999) AND (#J=2020))"},
    {"5", "2019", "3", "2021", "(((#N>=5) AND (#J=2019))OR ((#J>2019) AND (#J<2021))OR ((#N<=3) AND (#J=2021)))"},
    {"3", "2021", "5", "2019", "(((#N>=5) AND (#J=2019))OR ((#J>2019) AND (#J<2021))OR ((#N<=3) AND (#J=2021)))"},
    {"5", "2020", "3", "2021", "(((#N>=5) AND (#J=2020))OR ((#N<=3) AND (#J=2021)))"},
    {"5", "2020", "0", "0", "(((#N>=5) AND (#J=2020))OR (#J>2020))"},
    {"0", "0", "3", "2021", "(((#N<=3) AND (#J=2021))OR (#J<2021))"},
};

class RegNr : public ::testing::TestWithParam<RegNrFall>
{ };

const QString kRegNrSpalte = QStringLiteral("VERTRAGSDATEN.REG_NR");
const QString kRegJahrSpalte = QStringLiteral("VERTRAGSDATEN.REG_JAHR");

// Used for both the text comparison and the Firebird check, so the two see the same predicate. All
// six arguments are strings, so the compiler would not notice a swapped number and year.
QString RegNr_Praedikat(const RegNrFall &f)
{
    return Suchtext_zu_SQL_RegNr_Bereich(kRegNrSpalte, kRegJahrSpalte, QString::fromUtf8(f.nrVon),
                                         QString::fromUtf8(f.jahrVon), QString::fromUtf8(f.nrBis),
                                         QString::fromUtf8(f.jahrBis));
}

TEST_P(RegNr, BereichInBeidenRichtungen)
{
    const RegNrFall &f = GetParam();
    EXPECT_EQ(RegNr_Praedikat(f), QString::fromUtf8(f.praedikat)
                                      .replace(QStringLiteral("#N"), kRegNrSpalte)
                                      .replace(QStringLiteral("#J"), kRegJahrSpalte));
}

// The query is built for the number column, while the predicate also names the year column of the
// same table.
TEST(RegNr, JedesPraedikatDerTabelleIstFuerFirebirdGueltig)
{
    qz::test::Suchdatenbank db;
    for (const RegNrFall &f : kRegNr)
        EXPECT_NO_THROW(db.vorbereiten(qz::test::Suchdatenbank::abfrage(kRegNrSpalte, RegNr_Praedikat(f))));
}

INSTANTIATE_TEST_SUITE_P(Tabelle, RegNr, ::testing::ValuesIn(kRegNr));

// One unreadable field is enough, even when the other three are valid; it is not taken as 0, which
// would mean an open end.
TEST(RegNr, KeineZahlIstEinUmwandlungsfehler)
{
    EXPECT_THROW(Suchtext_zu_SQL_RegNr_Bereich("N", "J", "1", "2020", "x", "2020"), qz::EConvertError);
}

// --- the collation of version-2 servers -------------------------------------------------------

TEST(Collation, JedeLikeZeileMitPxwIntl)
{
    const QString p = Suchtext_zu_SQL_String(QStringLiteral(ORT), QStringLiteral("Meier|Schulze"));
    // The collation goes behind the column, inside Upper, and every comparison ends its line with
    // CR LF. "OR" therefore starts the second line, where the plain predicate has it directly
    // behind the parentheses.
    EXPECT_EQ(SQL_Like_Collate_Einfuegen(p),
              QStringLiteral("(((Upper(" ORT " COLLATE PXW_INTL ) like (\"MEIER\"))\r\n"
                             "OR (Upper(" ORT " COLLATE PXW_INTL ) like (\"SCHULZE\"))))\r\n"));
}

// A predicate with an empty entry comes back as it was, including the "like" comparison for
// "Meier" beside it.
TEST(Collation, LeererEintragBleibtUnveraendert)
{
    for (const char *text : {"(leerer eintrag)", "Meier|(LEERER EINTRAG)"}) {
        const QString p = Suchtext_zu_SQL_String(QStringLiteral(ORT), QString::fromUtf8(text));
        EXPECT_EQ(SQL_Like_Collate_Einfuegen(p), p) << text;
    }
    // The searched word is itself "like". It must not be mistaken for the comparison, which is
    // "containing" for this column.
    const QString memo = Suchtext_zu_SQL_String(QStringLiteral("MEMOFELDER.TEXT"), QStringLiteral("like"));
    EXPECT_EQ(SQL_Like_Collate_Einfuegen(memo), memo);
}

// Text between the comparisons stays; a literal that looks like SQL is
// taken whole; every form prepares on Firebird.
TEST(Collation, AusschluesseUndLiteraleMitAnfuehrungszeichen)
{
    qz::test::Suchdatenbank db;
    // In the second row the value holds a quotation mark, a parenthesis and the words "is NULL".
    // The mark is doubled inside the literal, so a scan that stopped at the first one would cut
    // the value after "O" and read the rest as SQL.
    struct {
        const char *text;
        const char *erwartet;
    } const faelle[] = {
        {"Mei%\\Meier", "(((NOT (Upper(@ COLLATE PXW_INTL ) like (\"MEIER\"))\r\n"
                        " OR (@ is NULL))) AND ((Upper(@ COLLATE PXW_INTL ) like (\"MEI%\"))))\r\n"},
        {"O\"B) is NULL|\")", "(((Upper(@ COLLATE PXW_INTL ) like (\"O\"\"B) IS NULL\"))\r\n"
                              "OR (Upper(@ COLLATE PXW_INTL ) like (\"\"\")\"))))\r\n"},
    };
    for (const auto &f : faelle) {
        const QString p =
            SQL_Like_Collate_Einfuegen(Suchtext_zu_SQL_String(QStringLiteral(ORT), QString::fromUtf8(f.text)));
        EXPECT_EQ(p, QString::fromUtf8(f.erwartet).replace(QLatin1Char('@'), QStringLiteral(ORT)));
        // Firebird also checks here that PXW_INTL fits the character set of the column, which a
        // text comparison cannot show.
        EXPECT_NO_THROW(db.vorbereiten(qz::test::Suchdatenbank::abfrage(QStringLiteral(ORT), p))) << f.text;
    }
}

// --- matching on Firebird ---------------------------------------------------------------------

class Treffer : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each TEST_F, so every test starts from these seven rows
    // whatever an earlier one did.
    Treffer()
    {
        const QVariant null;
        // Values in the order ID, place name, price, year, date. The price 0.5004 in row 6 lies
        // within 0.001 of 0.5 but not within 0.0001, which separates the two margins. Row 5 has
        // nothing but its ID.
        const QVariantList zeilen[] = {
            {1, QStringLiteral("Meier"), 100000.0, 2019, QDate(2019, 5, 1)},
            {2, QStringLiteral("O\"Brien"), 0.5, 2020, QDate(2020, 2, 29)},
            {3, QStringLiteral("x; DROP TABLE VERTRAGSDATEN --"), 2.0, 2020, QDate(2020, 12, 31)},
            {4, QStringLiteral("Meiersberg"), 50000.0, 2021, null},
            {5, null, null, null, null},
            {6, null, 0.5004, 2018, QDate(2000, 1, 1)},
            {7, QStringLiteral("\")) OR ((1=1"), 1.0, 2022, QDate(2022, 1, 1)},
        };
        // The values are bound to placeholders, so names with quotation marks get into the table
        // without the literal building that is under test.
        for (const QVariantList &z : zeilen)
            db.ausfuehren(
                QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, GR_ORTSNAME, KAUFPREIS, REG_JAHR, VERTRAGSDATUM) "
                               "VALUES (?, ?, ?, ?, ?)"),
                z);
        // Row 6 now has an empty name while row 5 keeps NULL; the tests for empty entries need
        // both.
        db.ausfuehren(QStringLiteral("UPDATE VERTRAGSDATEN SET GR_ORTSNAME = '' WHERE ID = 6"));
    }

    // Results are compared as ordered lists, so the tests count on the IDs arriving in ascending
    // order.
    QList<int> text(const QString &suchtext)
    {
        return db.treffer(QStringLiteral(ORT), Suchtext_zu_SQL_String(QStringLiteral(ORT), suchtext));
    }

    // Members are constructed before the constructor body runs, so the database is ready for the
    // inserts above.
    qz::test::Suchdatenbank db;
};

TEST_F(Treffer, WertMitAnfuehrungszeichenOderSqlFindetNurSich)
{
    EXPECT_EQ(text(QStringLiteral("o\"brien")), (QList<int> {2}));
    EXPECT_EQ(text(QStringLiteral("x; DROP TABLE VERTRAGSDATEN --")), (QList<int> {3}));
    EXPECT_EQ(text(QStringLiteral("\")) OR ((1=1")), (QList<int> {7}));
    // Lower and upper case input must lead to the same statement after the collation step as well.
    EXPECT_EQ(SQL_Like_Collate_Einfuegen(Suchtext_zu_SQL_String(QStringLiteral(ORT), QStringLiteral("o\"brien"))),
              SQL_Like_Collate_Einfuegen(Suchtext_zu_SQL_String(QStringLiteral(ORT), QStringLiteral("O\"BRIEN"))));
    EXPECT_EQ(db.treffer(QStringLiteral(ORT), SQL_Like_Collate_Einfuegen(Suchtext_zu_SQL_String(
                                                  QStringLiteral(ORT), QStringLiteral("o\"brien|\")) OR ((1=1")))),
              (QList<int> {2, 7}));
    // The 7 is a row count here, not an ID: after the searches with SQL in their text the table
    // still has all its rows.
    EXPECT_EQ(db.ids(QStringLiteral("SELECT COUNT(*) FROM VERTRAGSDATEN")), (QList<int> {7}));
}

TEST_F(Treffer, AusschlussBehaeltZeilenOhneWert)
{
    // "Mei%" finds rows 1 and 4. Without a wildcard "Meier" has to match the whole name, so the
    // exclusion removes row 1 and leaves Meiersberg.
    EXPECT_EQ(text(QStringLiteral("Mei%\\Meier")), (QList<int> {4}));
    EXPECT_EQ(text(QStringLiteral("\\Meier")), (QList<int> {2, 3, 4, 5, 6, 7}));
    // A lone backslash excludes NULL but not the empty string: row 5 goes, row 6 stays.
    EXPECT_EQ(text(QStringLiteral("\\")), (QList<int> {1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(text(QStringLiteral("(leerer eintrag)")), (QList<int> {5, 6}));
    EXPECT_EQ(text(QStringLiteral("meier|(LEERER EINTRAG)")), (QList<int> {1, 5, 6}));
}

TEST_F(Treffer, ZahlenUndDaten)
{
    const QString preis = QStringLiteral(PREIS);
    // A single value searches from 0.4990 to 0.5010, which takes in 0.5004 of row 6.
    EXPECT_EQ(db.treffer(preis, Suchtext_zu_SQL_Float(preis, QStringLiteral("0,5"))), (QList<int> {2, 6}));
    // As part of a list the same 0,5 reaches from 0.4999 to 0.5001, so row 6 drops out and row 3
    // comes in through the 2.
    EXPECT_EQ(db.treffer(preis, Suchtext_zu_SQL_Float(preis, QStringLiteral("0,5|2"))), (QList<int> {2, 3}));
    // The exclusion also uses the narrow margin: it removes row 2 but not row 6. Row 5 passes the
    // exclusion through its NULL, yet fails the comparison with 50000.
    EXPECT_EQ(db.treffer(preis, Suchtext_zu_SQL_Float(preis, QStringLiteral("<=50000\\0,5"))),
              (QList<int> {3, 4, 6, 7}));
    const QString jahr = QStringLiteral(JAHR);
    EXPECT_EQ(db.treffer(jahr, Suchtext_zu_SQL_Integer(jahr, QStringLiteral("2018:2020\\2019"))),
              (QList<int> {2, 3, 6}));
    // Unlike the register numbers, a backwards range is not swapped; no year is both at least 2020
    // and at most 2018.
    EXPECT_TRUE(db.treffer(jahr, Suchtext_zu_SQL_Integer(jahr, QStringLiteral("2020:2018"))).isEmpty());
    const QString datum = QStringLiteral(DATUM);
    // Both ends belong to the range: row 3 lies exactly on 31.12.2020.
    EXPECT_EQ(db.treffer(datum, Suchtext_zu_SQL_Datum(datum, QStringLiteral("01.01.2020:31.12.2020"))),
              (QList<int> {2, 3}));
    // Row 2 matches the date, rows 4 and 5 have none.
    EXPECT_EQ(db.treffer(datum, Suchtext_zu_SQL_Datum(datum, QStringLiteral("29.2.2020|(leerer eintrag)"))),
              (QList<int> {2, 4, 5}));
}

} // namespace
