#include "statistics/tmathparser.h"

#include "core/qzexception.h"
#include "platform/text/numberformat.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include <QStringList>

// The parser is a shift-reduce parser over the grammar of the header. Its
// states (what stands on top of the stack):
//
//   0 start                 9 function name          18 function "("
//   1 Expression            10 Expression "+"        19 function "(" Expression
//   2 Term                  11 Expression "-"        20 function "(" Expression ")"
//   3 Factor                12 Term "*"              21 Expression "+" Term
//   4 Signed                13 Term "/"              22 Expression "-" Term
//   5 unary "-"             14 Signed "^"            23 Term "*" Factor
//   6 Primary               15 "-" Primary           24 Term "/" Factor
//   7 number                16 "(" Expression        25 Signed "^" Factor
//   8 "("                   17 "(" Expression ")"
//
// Productions: 1 E+T, 2 E-T, 3 T, 4 T*F, 5 T/F, 6 F, 7 S^F, 8 S, 9 -P,
// 10 P, 11 number (a variable is read as a number), 13 (E), 14 func(E).

namespace {

// Bounds of the arguments (all inclusive).
constexpr long double kMaxExpArgument = 11356.0L; // EXP and the exponent of a power
constexpr long double kMaxTrigArgument = 9e18L; // SIN, COS
constexpr long double kMaxRoundArgument = 1e9L; // ROUND, TRUNC
constexpr long double kMaxSqrArgument = 1e2466L; // SQR

constexpr int kMaxNumberLength = 80;
constexpr int kMaxExponentDigits = 4;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Letters of an identifier: A-Z, a-z, "_" and the German umlauts and ß.
bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_')
        return true;
    switch (u) {
    case 0x00C4: // Ä
    case 0x00D6: // Ö
    case 0x00DC: // Ü
    case 0x00E4: // ä
    case 0x00F6: // ö
    case 0x00FC: // ü
    case 0x00DF: // ß
        return true;
    default: return false;
    }
}

// Upper case of a to z only.
QString upperAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return out;
}

bool isFunctionName(const QString &upper)
{
    static const QStringList names {
        QStringLiteral("ABS"), QStringLiteral("ATAN"),  QStringLiteral("COS"), QStringLiteral("EXP"),
        QStringLiteral("LN"),  QStringLiteral("ROUND"), QStringLiteral("SIN"), QStringLiteral("SQRT"),
        QStringLiteral("SQR"), QStringLiteral("TRUNC"),
    };
    return names.contains(upper);
}

// The states in which a Signed (and so an operand) begins: the start, after
// "(", after each binary operator and after a function's "(". They expect an
// operand; a Signed read there goes to state 4, a Primary to state 6.
bool beginsSigned(int state)
{
    switch (state) {
    case 0:
    case 8:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 18: return true;
    default: return false;
    }
}

// Decimal text to extended, independent of the process locale. False when
// the whole text is no number or its value lies beyond the extended range.
bool convertNumber(const QString &text, long double &value)
{
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    const QByteArray bytes = text.toLatin1();
    char *end = nullptr;
    errno = 0;
    const long double v = strtold_l(bytes.constData(), &end, cLocale);
    if (bytes.isEmpty() || end != bytes.constData() + bytes.size() || !std::isfinite(v))
        return false;
    value = v; // an underflow gives 0 or a denormal number, which is a value
    return true;
}

// Nearest whole number, halves to the even neighbour, whatever the
// rounding mode of the unit.
long double roundHalfEven(long double x)
{
    long double r = std::floor(x);
    const long double d = x - r;
    if (d > 0.5L || (d == 0.5L && std::fmod(r, 2.0L) != 0))
        r += 1;
    return r;
}

} // namespace

TMathParser::TMathParser(QObject *AOwner)
    : QObject(AOwner)
{ }

void TMathParser::SetParseString(const QString &text)
{
    // trim everything up to the blank at both ends, as the classic Trim does
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && text.at(first).unicode() <= ' ')
        ++first;
    while (last >= first && text.at(last).unicode() <= ' ')
        --last;
    QString s = text.mid(first, last - first + 1);
    s.replace(qz::text::kDecimalSeparator, QLatin1Char('.'));
    m_parseString = s;
}

void TMathParser::Parse()
{
    m_position = 0;
    m_stackTop = 0;
    m_tokenError = 0;
    m_mathError = false;
    m_currToken = TokenRec();
    ParseFailed = false;
    ParseResult = 0;

    bool accepted = false;
    long double result = 0;
    Push(TokenRec());
    m_tokenType = NextToken();

    // operand expected: a number, a function, "(" and (where allowed) one "-"
    auto operand = [&](bool minusAllowed) {
        switch (m_tokenType) {
        case NUM: Shift(7); break;
        case FUNC: Shift(9); break;
        case OPAREN: Shift(8); break;
        case ERR: // the failure mark
            Fail();
            accepted = true;
            break;
        default:
            if (m_tokenType == MINUS && minusAllowed)
                Shift(5);
            else
                SyntaxError(ErrOperandExpected);
        }
    };
    // after a complete expression inside parentheses
    auto closing = [&](int closeState) {
        if (m_tokenType == PLUS)
            Shift(10);
        else if (m_tokenType == MINUS)
            Shift(11);
        else if (m_tokenType == CPAREN)
            Shift(closeState);
        else
            SyntaxError(ErrOpCloseParenExpected);
    };
    // after a term: "*" and "/" continue it, anything else completes it
    auto term = [&](int production) {
        if (m_tokenType == TIMES)
            Shift(12);
        else if (m_tokenType == DIVIDE)
            Shift(13);
        else
            Reduce(production);
    };

    while (!accepted && m_tokenError == 0) {
        const int state = m_stack[m_stackTop - 1].State;
        if (beginsSigned(state)) {
            operand(true);
            continue;
        }
        switch (state) {
        case 5: operand(false); break;
        case 1:
            if (m_tokenType == EOL) {
                accepted = true;
                result = m_stack[m_stackTop - 1].Value;
            } else if (m_tokenType == PLUS) {
                Shift(10);
            } else if (m_tokenType == MINUS) {
                Shift(11);
            } else {
                SyntaxError(ErrOperatorExpected);
            }
            break;
        case 2: term(3); break;
        case 3: Reduce(6); break;
        case 4:
            if (m_tokenType == EXPO)
                Shift(14);
            else
                Reduce(8);
            break;
        case 6: Reduce(10); break;
        case 7: Reduce(11); break;
        case 9:
            if (m_tokenType == OPAREN)
                Shift(18);
            else
                SyntaxError(ErrOpenParenExpected);
            break;
        case 15: Reduce(9); break;
        case 16: closing(17); break;
        case 17: Reduce(13); break;
        case 19: closing(20); break;
        case 20: Reduce(14); break;
        case 21: term(1); break;
        case 22: term(2); break;
        case 23: Reduce(4); break;
        case 24: Reduce(5); break;
        case 25: Reduce(7); break;
        default: throw qz::Exception(QStringLiteral("Bad token state"));
        }
    }

    if (m_tokenError != 0 && OnParseError)
        OnParseError(this, m_tokenError);
    ParseFailed = m_tokenError != 0 || m_mathError;
    ParseResult = ParseFailed ? 0 : result;
}

TMathParser::TokenTypes TMathParser::NextToken()
{
    const QString &s = m_parseString;
    while (m_position < s.size() && s.at(m_position) == QLatin1Char(' '))
        ++m_position;
    if (m_position >= s.size())
        return EOL;
    const QChar c = s.at(m_position);
    if (c == QLatin1Char('!'))
        return ERR; // the position stays
    if (isAsciiDigit(c) || c == QLatin1Char('.'))
        return ReadNumber();
    if (isLetter(c))
        return ReadIdentifier();
    TokenTypes type;
    switch (c.unicode()) {
    case '+': type = PLUS; break;
    case '-': type = MINUS; break;
    case '*': type = TIMES; break;
    case '/': type = DIVIDE; break;
    case '^': type = EXPO; break;
    case '(': type = OPAREN; break;
    case ')': type = CPAREN; break;
    default: return BAD; // the position stays
    }
    ++m_position;
    return type;
}

TMathParser::TokenTypes TMathParser::ReadNumber()
{
    const QString &s = m_parseString;
    const int start = m_position;
    QString text;
    auto room = [&] { return m_position < s.size() && text.size() < kMaxNumberLength; };

    bool point = false;
    while (room()) {
        const QChar c = s.at(m_position);
        if (isAsciiDigit(c)) {
            text += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            text += c;
        } else {
            break;
        }
        ++m_position;
    }
    if (text == QLatin1String(".")) {
        m_position = start;
        return BAD;
    }
    if (room() && (s.at(m_position) == QLatin1Char('E') || s.at(m_position) == QLatin1Char('e'))) {
        text += s.at(m_position++);
        if (room() && (s.at(m_position) == QLatin1Char('+') || s.at(m_position) == QLatin1Char('-')))
            text += s.at(m_position++);
        for (int digits = 0; digits < kMaxExponentDigits && room() && isAsciiDigit(s.at(m_position)); ++digits)
            text += s.at(m_position++);
    }
    if (text.startsWith(QLatin1Char('.')))
        text.prepend(QLatin1Char('0'));
    long double value = 0;
    if (!convertNumber(text, value))
        Fail(); // still a number token: the formula goes on being checked
    m_currToken.Value = value;
    return NUM;
}

TMathParser::TokenTypes TMathParser::ReadIdentifier()
{
    const QString &s = m_parseString;
    const int start = m_position;
    while (m_position < s.size() && (isLetter(s.at(m_position)) || isAsciiDigit(s.at(m_position))))
        ++m_position;
    const QString name = s.mid(start, m_position - start);
    const QString upper = upperAscii(name);
    if (isFunctionName(upper)) {
        m_currToken.FuncName = upper;
        return FUNC;
    }
    long double value = m_currToken.Value;
    bool found = false;
    if (OnGetVar)
        OnGetVar(this, name, value, found);
    if (!found)
        return BAD;
    m_currToken.Value = Checked(value);
    return NUM;
}

void TMathParser::Push(const TokenRec &token)
{
    if (m_stackTop == ParserStackSize) {
        m_tokenError = ErrStackFull;
        return;
    }
    m_stack[m_stackTop++] = token;
}

TMathParser::TokenRec TMathParser::Pop()
{
    return m_stack[--m_stackTop];
}

void TMathParser::Shift(int state)
{
    m_currToken.State = state;
    Push(m_currToken);
    if (m_tokenError == 0)
        m_tokenType = NextToken();
}

void TMathParser::SyntaxError(int code)
{
    m_tokenError = code;
}

void TMathParser::Fail()
{
    m_mathError = true;
}

long double TMathParser::Checked(long double value)
{
    if (std::isfinite(value))
        return value;
    Fail();
    return 0;
}

long double TMathParser::Potenz(long double basis, long double exponent)
{
    if (basis <= 0) {
        Fail();
        return 0;
    }
    const long double p = std::log(basis) * exponent;
    if (!(p >= -kMaxExpArgument && p <= kMaxExpArgument)) {
        Fail();
        return 0;
    }
    return Checked(std::exp(p));
}

long double TMathParser::Funktion(const QString &name, long double x)
{
    auto inRange = [&](long double low, long double high) {
        if (x >= low && x <= high)
            return true;
        Fail();
        return false;
    };
    if (name == QLatin1String("ABS"))
        return std::fabs(x);
    if (name == QLatin1String("ATAN"))
        return std::atan(x);
    if (name == QLatin1String("COS"))
        return inRange(-kMaxTrigArgument, kMaxTrigArgument) ? std::cos(x) : 0;
    if (name == QLatin1String("SIN"))
        return inRange(-kMaxTrigArgument, kMaxTrigArgument) ? std::sin(x) : 0;
    if (name == QLatin1String("EXP"))
        return inRange(-kMaxExpArgument, kMaxExpArgument) ? Checked(std::exp(x)) : 0;
    if (name == QLatin1String("LN")) {
        if (x > 0)
            return std::log(x);
        Fail();
        return 0;
    }
    if (name == QLatin1String("ROUND"))
        return inRange(-kMaxRoundArgument, kMaxRoundArgument) ? roundHalfEven(x) : 0;
    if (name == QLatin1String("TRUNC"))
        return inRange(-kMaxRoundArgument, kMaxRoundArgument) ? std::trunc(x) : 0;
    if (name == QLatin1String("SQRT"))
        return inRange(0, std::numeric_limits<long double>::max()) ? std::sqrt(x) : 0;
    if (name == QLatin1String("SQR"))
        return inRange(-kMaxSqrArgument, kMaxSqrArgument) ? Checked(x * x) : 0;
    throw qz::Exception(QStringLiteral("Invalid reduction"));
}

void TMathParser::Reduce(int reduction)
{
    // the operands of a binary production: the right one on top, then the
    // operator, then the left one
    auto operands = [&] {
        const TokenRec right = Pop();
        Pop();
        const TokenRec left = Pop();
        return std::pair {left.Value, right.Value};
    };
    TokenRec result;
    switch (reduction) {
    case 1: {
        const auto [left, right] = operands();
        result.Value = Checked(left + right);
        break;
    }
    case 2: {
        const auto [left, right] = operands();
        result.Value = Checked(left - right);
        break;
    }
    case 4: {
        const auto [left, right] = operands();
        result.Value = Checked(left * right);
        break;
    }
    case 5: {
        const auto [left, right] = operands();
        if (right == 0) {
            Fail();
            result.Value = 0;
        } else {
            result.Value = Checked(left / right);
        }
        break;
    }
    case 7: {
        const auto [basis, exponent] = operands();
        result.Value = Potenz(basis, exponent);
        break;
    }
    case 9: {
        const TokenRec operand = Pop();
        Pop();
        result.Value = -operand.Value;
        break;
    }
    case 3:
    case 6:
    case 8:
    case 10:
    case 11: result.Value = Pop().Value; break;
    case 13: {
        Pop();
        result.Value = Pop().Value;
        Pop();
        break;
    }
    case 14: {
        Pop();
        const TokenRec argument = Pop();
        Pop();
        const TokenRec function = Pop();
        result.Value = Funktion(function.FuncName, argument.Value);
        break;
    }
    default: throw qz::Exception(QStringLiteral("Invalid reduction"));
    }
    result.State = GotoState(reduction);
    Push(result);
}

int TMathParser::GotoState(int production) const
{
    const int state = m_stack[m_stackTop - 1].State;
    if (production <= 3) { // Expression
        switch (state) {
        case 0: return 1;
        case 8: return 16;
        case 18: return 19;
        }
    } else if (production <= 6) { // Term
        switch (state) {
        case 0:
        case 8:
        case 18: return 2;
        case 10: return 21;
        case 11: return 22;
        }
    } else if (production <= 8) { // Factor
        switch (state) {
        case 0:
        case 8:
        case 10:
        case 11:
        case 18: return 3;
        case 12: return 23;
        case 13: return 24;
        case 14: return 25;
        }
    } else if (production <= 10) { // Signed
        if (beginsSigned(state))
            return 4;
    } else { // Primary
        if (beginsSigned(state))
            return 6;
        if (state == 5)
            return 15;
    }
    throw qz::Exception(QStringLiteral("Bad token state"));
}
