#pragma once

// The formula language of the statistics module, the calculator, the
// comparison value and the complete recalculation. Formulas are stored as
// text in the database and evaluated again later, so what this parser
// accepts, rejects and computes is a stored format: do not change it.
//
//   Expression: Expression "+" Term | Expression "-" Term | Term
//   Term:       Term "*" Factor | Term "/" Factor | Factor
//   Factor:     Signed "^" Factor | Signed        ("^" groups from the right)
//   Signed:     "-" Primary | Primary             (one unary minus, binds
//                                                  tighter than "^")
//   Primary:    number | variable | "(" Expression ")"
//             | function "(" Expression ")"
//
// Functions (whole identifier, any case): ABS, ATAN, COS, EXP, LN, ROUND,
// SIN, SQRT, SQR, TRUNC. Numbers: digits with at most one ".", optionally
// an exponent "E"/"e", a sign and at most four digits. Every other
// identifier is a variable whose value the caller answers through
// OnGetVar. "!" where an operand is expected marks the formula as failed.
//
// Everything is computed in the 80-bit extended format. A syntax error
// stops the evaluation and is reported by its code through OnParseError; a
// calculation failure (division by zero, a power or function outside its
// domain, a number that does not convert, an overflow, the mark "!") only
// fails the result. Neither raises an exception: ParseFailed and
// ParseResult tell the outcome, and ParseResult is never an infinity or
// NaN.

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class TMathParser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ParseString READ ParseString WRITE SetParseString)

public:
    // Value arrives holding the value of the parser's current token (the
    // last number read in this evaluation, 0 before the first); Found
    // arrives false.
    using TGetVarEvent = std::function<void(QObject *Sender, const QString &VarName, long double &Value, bool &Found)>;
    using TParseErrorEvent = std::function<void(QObject *Sender, int ParseError)>;

    // Syntax error codes (2 and 7 do not occur).
    enum ParseErrorCode {
        ErrStackFull = 1, // an entry would be the 16th on the parse stack
        ErrOperandExpected = 3, // number, variable, function, "(" or one "-" expected
        ErrOperatorExpected = 4, // "+", "-" or the end expected
        ErrOpenParenExpected = 5, // a function name without "("
        ErrOpCloseParenExpected = 6 // "+", "-" or ")" expected inside parentheses
    };

    static constexpr int ParserStackSize = 15;

    explicit TMathParser(QObject *AOwner = nullptr);

    // The formula as stored: trimmed of blanks and control characters at
    // both ends, the decimal comma replaced by ".".
    QString ParseString() const { return m_parseString; }
    void SetParseString(const QString &text);

    // Evaluates the stored formula; sets ParseFailed and ParseResult.
    void Parse();

    TGetVarEvent OnGetVar;
    TParseErrorEvent OnParseError;

    // Outcome of the last evaluation.
    bool ParseFailed = false;
    long double ParseResult = 0;

private:
    enum TokenTypes { PLUS, MINUS, TIMES, DIVIDE, EXPO, OPAREN, CPAREN, NUM, FUNC, EOL, BAD, ERR };

    struct TokenRec {
        int State = 0;
        long double Value = 0;
        QString FuncName; // at most five characters
    };

    TokenTypes NextToken();
    TokenTypes ReadNumber();
    TokenTypes ReadIdentifier();
    void Push(const TokenRec &token);
    TokenRec Pop();
    void Shift(int state);
    void Reduce(int reduction);
    int GotoState(int production) const;
    void Fail(); // a calculation failure
    long double Checked(long double value);
    long double Funktion(const QString &name, long double x);
    long double Potenz(long double basis, long double exponent);
    void SyntaxError(int code);

    QString m_parseString;

    // state of one evaluation
    int m_position = 0; // 0-based index of the next character
    TokenTypes m_tokenType = EOL;
    TokenRec m_currToken;
    std::array<TokenRec, ParserStackSize> m_stack;
    int m_stackTop = 0; // number of entries
    int m_tokenError = 0;
    bool m_mathError = false;
};
