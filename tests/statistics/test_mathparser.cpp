/*
 * Checks the formula parser by its result, its failure flag and the error code it reports. The
 * helper evaluate sets the text, parses it and gathers these into an Outcome; tables of formulas
 * then cover values, calculation failures and syntax errors. The two kinds of failure are kept
 * apart: a syntax error calls OnParseError once with a code, while a failed calculation such as
 * 1/0 sets ParseFailed without a call. The remaining tests measure the limits of number text and
 * parse stack, follow the requests for variables, and reuse one parser to show that nothing
 * carries over.
 */
#include "statistics/tmathparser.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// Expected values such as 0.1L and 1e4932L assume a long double with a 64-bit mantissa. On a
// platform with another format the build stops here instead of leaving numbers that are slightly
// off.
static_assert(std::numeric_limits<long double>::digits == 64);

namespace {

// Stands for no report and must stay apart from the codes the parser does report, which are 1 and
// 3 to 6 in these tests.
constexpr int kNoCode = 0;

struct Outcome {
    bool failed = false;
    int code = kNoCode; // reported through OnParseError
    // Counted besides the code, because a second report would just overwrite the code and go
    // unnoticed.
    int reports = 0; // how often OnParseError was called
    long double value = 0;
};

Outcome evaluate(TMathParser &parser, const QString &formula)
{
    Outcome out;
    // The handler writes into the Outcome of this call, so a parser used again gets a new one on
    // each call of evaluate. OnGetVar is left as the caller set it.
    parser.OnParseError = [&out](QObject *, int code) {
        out.code = code;
        ++out.reports;
    };
    parser.SetParseString(formula);
    parser.Parse();
    out.failed = parser.ParseFailed;
    out.value = parser.ParseResult;
    return out;
}

Outcome evaluate(const QString &formula)
{
    // A new parser each time, without OnGetVar: a name in the formula can't be resolved on this
    // way.
    TMathParser parser;
    return evaluate(parser, formula);
}

// Nests the middle n times, e.g. ((7)) for n = 2. With an empty right part it builds a chain such
// as 1^1^1.
QString repeated(const QString &left, const QString &middle, const QString &right, int n)
{
    return left.repeated(n) + middle + right.repeated(n);
}

} // namespace

// --- values ------------------------------------------------------------------

struct ValueCase {
    const char *formula;
    long double expected;
    long double tolerance; // 0: exact; powers are e^(ln(a)*b), exact only up to the last digits
};

// GoogleTest finds this function through the type of its argument and shows the formula in its
// messages. Without it, it would print the raw bytes of the case.
void PrintTo(const ValueCase &c, std::ostream *os)
{
    *os << c.formula;
}

class ParserValue : public ::testing::TestWithParam<ValueCase>
{ };

TEST_P(ParserValue, Evaluates)
{
    const ValueCase &c = GetParam();
    const Outcome o = evaluate(QString::fromUtf8(c.formula));
    // A failed parse ends the test here, with its code in the message, instead of adding a
    // misleading difference in the value.
    ASSERT_FALSE(o.failed) << "code " << o.code;
    EXPECT_EQ(o.reports, 0);
    // Tolerance 0 takes the branch with ==, so the result must match the long double constant in
    // each bit of its value.
    if (c.tolerance == 0) {
        EXPECT_EQ(o.value, c.expected) << static_cast<double>(o.value);
    } else {
        EXPECT_LE(std::fabs(o.value - c.expected), c.tolerance) << static_cast<double>(o.value);
    }
}

// 2^3^2 is 2^(3^2) = 2^9 = 512, whereas minus and division group from the left: 10-4-3 = 3 and
// 64/4/2 = 8. One sign is allowed before an operand, even right after an operator, so 2--3 is 5.
INSTANTIATE_TEST_SUITE_P(
    Precedence, ParserValue,
    ::testing::Values(ValueCase {"1+2*3", 7, 0}, ValueCase {"2^3^2", 512, 1e-15L}, // "^" groups from the right
                      ValueCase {"1 + 2 * (3 - 4) / 5", 0.6L, 1e-18L}, ValueCase {"8^(1/3)", 2, 1e-17L},
                      ValueCase {"10-4-3", 3, 0}, ValueCase {"64/4/2", 8, 0}, ValueCase {"2*3^2", 18, 1e-16L},
                      ValueCase {"-3*2", -6, 0}, ValueCase {"-(2)", -2, 0}, ValueCase {"2--3", 5, 0},
                      ValueCase {"2*-3", -6, 0}, ValueCase {"2^-2", 0.25L, 1e-19L}, ValueCase {"2-(-3)", 5, 0},
                      ValueCase {"(((1)))", 1, 0}, ValueCase {"  7  ", 7, 0}));

// ROUND takes a half to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Several
// arguments sit just inside a limit and have a counterpart among the failures: COS(9E18) against
// 9.1E18, and ROUND(1E9) against 1E10.
INSTANTIATE_TEST_SUITE_P(
    Functions, ParserValue,
    ::testing::Values(ValueCase {"ROUND(2.5)", 2, 0}, ValueCase {"ROUND(3.5)", 4, 0}, ValueCase {"ROUND(-2.5)", -2, 0},
                      ValueCase {"ROUND(2.51)", 3, 0}, ValueCase {"ROUND(1E9)", 1e9L, 0},
                      ValueCase {"TRUNC(-2.7)", -2, 0}, ValueCase {"TRUNC(2.7)", 2, 0}, ValueCase {"sqrt(4)", 2, 0},
                      ValueCase {"Sqrt(4)", 2, 0}, ValueCase {"SQR(-3)", 9, 0}, ValueCase {"abs(-2.5)", 2.5L, 0},
                      ValueCase {"ATAN(1)*4", 3.14159265358979323846L, 1e-18L}, ValueCase {"LN(EXP(1))", 1, 1e-18L},
                      ValueCase {"SIN(0)+COS(0)", 1, 0}, ValueCase {"COS(9E18)", std::cos(9e18L), 0},
                      ValueCase {"EXP(-11356)", std::exp(-11356.0L), 0}, ValueCase {"2^0.5", std::sqrt(2.0L), 1e-18L},
                      ValueCase {"-SQRT(4)", -2, 0}));

// Digits may be missing on one side of the point. 1E4932 is close to the largest extended value,
// about 1.19E4932, and 1E4933 is listed among the failures.
INSTANTIATE_TEST_SUITE_P(Numbers, ParserValue,
                         ::testing::Values(ValueCase {"1e3", 1000, 0}, ValueCase {"1E+3", 1000, 0},
                                           ValueCase {"1E-3", 0.001L, 0}, ValueCase {".5+1", 1.5L, 0},
                                           ValueCase {"5.", 5, 0}, ValueCase {"1E4932", 1e4932L, 0},
                                           ValueCase {"0.1", 0.1L, 0})); // the decimal text converted in extended

// --- failures and syntax errors ----------------------------------------------

struct FailureCase {
    const char *formula;
    int code; // kNoCode: a calculation failure, OnParseError not called
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << '"' << c.formula << '"';
}

class ParserFailure : public ::testing::TestWithParam<FailureCase>
{ };

TEST_P(ParserFailure, FailsWithItsCode)
{
    const FailureCase &c = GetParam();
    const Outcome o = evaluate(QString::fromUtf8(c.formula));
    EXPECT_TRUE(o.failed);
    // A failed parse leaves 0 in ParseResult, so the flag has to be read to tell it from a true 0.
    EXPECT_EQ(o.value, 0);
    EXPECT_EQ(o.code, c.code);
    EXPECT_EQ(o.reports, c.code == kNoCode ? 0 : 1);
}

// Powers go through the logarithm of the base, so a base of 0 or below fails even where the power
// itself exists, as in 0^2. The minus in -2^2 belongs to the 2. 10^5000 fails because 5000 *
// ln(10) is about 11513, above 11356. TRUNC(-1000000000.5) shows that the limit applies to the
// argument, since the truncated value -1000000000 would be within it.
INSTANTIATE_TEST_SUITE_P(
    Calculation, ParserFailure,
    ::testing::Values(FailureCase {"-2^2", kNoCode}, // the power of -2
                      FailureCase {"(-2)^2", kNoCode}, FailureCase {"0^2", kNoCode}, FailureCase {"1/0", kNoCode},
                      FailureCase {"1/(2-2)", kNoCode}, FailureCase {"LN(0)", kNoCode},
                      FailureCase {"SQRT(-1)", kNoCode}, FailureCase {"EXP(11357)", kNoCode},
                      FailureCase {"ROUND(1E10)", kNoCode}, FailureCase {"TRUNC(-1000000000.5)", kNoCode},
                      FailureCase {"COS(9.1E18)", kNoCode}, FailureCase {"SIN(-9.1E18)", kNoCode},
                      FailureCase {"SQR(2E2466)", kNoCode}, FailureCase {"10^5000", kNoCode}, // ln(a)*b beyond 11356
                      FailureCase {"1E4000*1E4000", kNoCode}, // beyond the extended range
                      FailureCase {"1E4933", kNoCode}, FailureCase {"1E", kNoCode}, FailureCase {"2E+", kNoCode},
                      FailureCase {"!", kNoCode}, FailureCase {"1+!", kNoCode}, FailureCase {"2*(!", kNoCode},
                      FailureCase {"-!", kNoCode}, FailureCase {"1/0+2", kNoCode}));

// Code 3 marks a place where an operand is missing or unknown, 4 text left over after a complete
// formula, 5 a function name without its opening bracket and 6 a missing closing bracket. In
// 1E12345 the exponent ends after four digits, so the 5 is left over and gives code 4.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ParserFailure,
    ::testing::Values(FailureCase {"", 3}, FailureCase {"   ", 3}, FailureCase {"+2", 3}, FailureCase {"--2", 3},
                      FailureCase {"2*--3", 3}, FailureCase {"2*", 3}, FailureCase {".", 3}, FailureCase {"x", 3},
                      FailureCase {"ABSX", 3}, FailureCase {"2\t+3", 4}, FailureCase {"\xC2\xA7", 3},
                      FailureCase {"1/0+(", 3}, // the calculation failure does not hide the syntax error
                      FailureCase {"()", 3}, FailureCase {"2 3", 4}, FailureCase {"1+2)", 4}, FailureCase {"1.2.3", 4},
                      FailureCase {"2EXP(1)", 4}, // the E is the exponent mark of 2
                      FailureCase {"1E12345", 4}, FailureCase {"2!", 4}, FailureCase {"2(3)", 4},
                      FailureCase {"ABS 2", 5}, FailureCase {"SQR+1", 5}, FailureCase {"(1+2", 6},
                      FailureCase {"2*(3", 6}, FailureCase {"SQRT(4", 6}, FailureCase {"(1 2)", 6}));

TEST(Parser, NumberTextHoldsAtMostEightyCharacters)
{
    // 80 digits are the longest number text accepted; the next check adds one more.
    EXPECT_FALSE(evaluate(QString(80, QLatin1Char('1'))).failed);
    const Outcome o = evaluate(QString(81, QLatin1Char('1')));
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.code, 4); // the 81st digit is a second number
}

// --- the parse stack of 15 entries --------------------------------------------

struct StackCase {
    QString formula;
    bool accepted;
};

TEST(Parser, StackHoldsFifteenEntries)
{
    const QString sums = QStringLiteral("1+(2+(3+(4+(5))))");
    // The tested limits fit a count of one entry for an open bracket, two for SQRT( or a pending
    // power, three for a pending sum with its bracket, and three for the innermost number. Twelve
    // brackets make 12 + 3 = 15 and pass, thirteen make 16. Six SQRT( make 2 * 6 + 3 = 15, seven
    // make 17.
    const QList<StackCase> cases {
        {repeated(QStringLiteral("("), QStringLiteral("7"), QStringLiteral(")"), 12), true},
        {repeated(QStringLiteral("("), QStringLiteral("7"), QStringLiteral(")"), 13), false},
        {sums, true},
        {QStringLiteral("1+(2+(3+(4+(5+(6)))))"), false},
        {repeated(QStringLiteral("SQRT("), QStringLiteral("4"), QStringLiteral(")"), 6), true},
        {repeated(QStringLiteral("SQRT("), QStringLiteral("4"), QStringLiteral(")"), 7), false},
        {repeated(QStringLiteral("1^"), QStringLiteral("1"), QString(), 6), true}, // pending powers
        {repeated(QStringLiteral("1^"), QStringLiteral("1"), QString(), 7), false},
        {QStringLiteral("1") + QStringLiteral("+1").repeated(500), true}, // a chain needs four entries
        {QStringLiteral("2") + QStringLiteral("*1").repeated(500), true},
    };
    for (const StackCase &c : cases) {
        const Outcome o = evaluate(c.formula);
        EXPECT_EQ(!o.failed, c.accepted) << c.formula.toStdString();
        // Code 1 reports the full stack, and the syntax of these formulas is otherwise correct.
        EXPECT_EQ(o.code, c.accepted ? kNoCode : 1) << c.formula.toStdString();
    }
    // Accepting the formula is not enough: 1 + 2 + 3 + 4 + 5 = 15 shows that the deepest nesting
    // allowed is also calculated in full.
    EXPECT_EQ(evaluate(sums).value, 15);
    EXPECT_EQ(evaluate(QStringLiteral("1") + QStringLiteral("+1").repeated(500)).value, 501);
}

// --- variables ----------------------------------------------------------------

TEST(Parser, AsksEveryVariableAsWrittenLeftToRight)
{
    TMathParser parser;
    QStringList asked;
    QObject *sender = nullptr;
    // Answers for preis in any case but for Fläche_m2 just as written. The parser passes names on
    // unchanged, so ignoring case is up to the handler. A name it doesn't know leaves found
    // untouched, which the parser takes as unknown.
    parser.OnGetVar = [&](QObject *s, const QString &name, long double &value, bool &found) {
        sender = s;
        asked << name;
        if (name.compare(QStringLiteral("preis"), Qt::CaseInsensitive) == 0) {
            value = 1000;
            found = true;
        } else if (name == QStringLiteral("Fläche_m2")) {
            value = 250;
            found = true;
        }
    };
    Outcome o = evaluate(parser, QStringLiteral("Preis/Fläche_m2 + PREIS*0"));
    EXPECT_FALSE(o.failed);
    // 1000 / 250 + 1000 * 0 = 4.
    EXPECT_EQ(o.value, 4);
    // Preis and PREIS are two requests: the parser asks at each place where a name stands and
    // keeps no value from an earlier one.
    EXPECT_EQ(asked, (QStringList {"Preis", "Fläche_m2", "PREIS"}));
    EXPECT_EQ(sender, &parser);

    // a calculation failure early in the text does not stop later requests
    asked.clear();
    o = evaluate(parser, QStringLiteral("LN(0)+Preis+preis"));
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.code, kNoCode);
    EXPECT_EQ(asked, (QStringList {"Preis", "preis"}));

    // an unknown name stops with code 3 at that name
    asked.clear();
    o = evaluate(parser, QStringLiteral("Preis+Unbekannt+Preis"));
    EXPECT_EQ(o.code, 3);
    // The third name is missing from the list because parsing ends at the unknown one.
    EXPECT_EQ(asked, (QStringList {"Preis", "Unbekannt"}));

    // function names are never asked for
    asked.clear();
    o = evaluate(parser, QStringLiteral("sqrt(preis*0+16)"));
    EXPECT_EQ(o.value, 4);
    EXPECT_EQ(asked, (QStringList {"preis"}));
}

TEST(Parser, VariableWithoutHandlerIsCode3)
{
    const Outcome o = evaluate(QStringLiteral("2*x"));
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.code, 3);
}

TEST(Parser, HandlerValueOutsideTheRangeFails)
{
    TMathParser parser;
    parser.OnGetVar = [](QObject *, const QString &, long double &value, bool &found) {
        // Infinity is refused as a calculation failure. The formula x-x makes sure of it, as a
        // parser that simply went on calculating would get no number out of infinity minus
        // infinity.
        value = std::numeric_limits<long double>::infinity();
        found = true;
    };
    const Outcome o = evaluate(parser, QStringLiteral("x-x"));
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.code, kNoCode);
    EXPECT_EQ(o.value, 0);
}

TEST(Parser, SameTextOncePerRow)
{
    TMathParser parser;
    long double x = 0;
    // Reads x by reference at the time of the request, so each Parse sees the value of its row.
    parser.OnGetVar = [&](QObject *, const QString &, long double &value, bool &found) {
        value = x;
        found = true;
    };
    // The text is set once, before the loop. Parse can be called again on the stored text and asks
    // for the variables anew.
    parser.SetParseString(QStringLiteral("100/x"));
    std::vector<long double> results; // (a QList compares the padding bytes too)
    QList<bool> failed;
    for (long double row : {4.0L, 0.0L, 8.0L}) {
        x = row;
        parser.Parse();
        results.push_back(parser.ParseResult);
        failed << parser.ParseFailed;
    }
    // 100/4 = 25, then the failed 100/0 with result 0, then 100/8 = 12.5: the failure in the
    // second row doesn't reach the third.
    EXPECT_EQ(results, (std::vector<long double> {25, 0, 12.5L}));
    EXPECT_EQ(failed, (QList<bool> {false, true, false}));
}

// --- the stored text ----------------------------------------------------------

TEST(Parser, StoresTheTextTrimmedWithThePoint)
{
    TMathParser parser;
    parser.SetParseString(QStringLiteral(" \t3,5*x.5\r\n"));
    // Tab, blank and line end are cut off at both ends, and the decimal comma becomes a point. The
    // stored text is therefore not always the one that was set.
    EXPECT_EQ(parser.ParseString(), QStringLiteral("3.5*x.5"));
    // The same text is read through the Qt property system, which finds the property by its name
    // at run time.
    EXPECT_EQ(parser.property("ParseString").toString(), QStringLiteral("3.5*x.5"));
    EXPECT_EQ(evaluate(QStringLiteral("3,5*2")).value, 7);
}

TEST(Parser, NothingOfAFailureRemains)
{
    TMathParser parser;
    EXPECT_EQ(evaluate(parser, QStringLiteral("(1+2")).code, 6);
    EXPECT_EQ(evaluate(parser, QStringLiteral("1/0")).failed, true);
    // The same parser as before, after one syntax error and one failed calculation: flag, code and
    // result must all start afresh.
    const Outcome o = evaluate(parser, QStringLiteral("1+2"));
    EXPECT_FALSE(o.failed);
    EXPECT_EQ(o.reports, 0);
    EXPECT_EQ(o.value, 3);
}

TEST(Parser, CreatedEmptyWithOwner)
{
    QObject owner;
    // The owner deletes the parser when it goes out of scope at the end of the test, as Qt parents
    // do with their children, so there is no delete here.
    auto *parser = new TMathParser(&owner);
    EXPECT_EQ(parser->parent(), &owner);
    EXPECT_TRUE(parser->ParseString().isEmpty());
    EXPECT_FALSE(parser->OnGetVar);
    EXPECT_FALSE(parser->OnParseError);
    // An empty text is a syntax error with code 3, so the parser has something to report and must
    // cope with OnParseError not being set.
    parser->Parse(); // the empty text without a handler
    EXPECT_TRUE(parser->ParseFailed);
}
