/*
 * Turns formula text into an expression tree, differentiates that tree by one name and writes the
 * result back as text. Symbolische_Ableitung normalises the input and then runs Leser, ableiten
 * and schreibe in this order; errors travel up as exceptions and end there as a message and false.
 * Nodes are shared and const once built, so a derivative may point into the tree of the formula
 * itself. The reader builds nodes unfolded with knoten, while ableiten goes through the folding
 * constructors. The precedence in rang has to match the grammar in Leser, or the written text
 * would be read back as another formula.
 */
#include "statistics/symbolische_ableitung.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// --- the expression tree ---------------------------------------------------------------

struct Knoten;
using Baum = std::shared_ptr<const Knoten>;

// One node of the tree. Negativ and Funktion use only a, the binary kinds use a and b, and Zahl
// and Name have neither, so code that walks down must expect null children.
struct Knoten {
    enum Art { Zahl, Name, Plus, Minus, Mal, Durch, Hoch, Negativ, Funktion } art;
    long double wert = 0; // Zahl
    QString text; // Zahl (as written), Name, Funktion
    Baum a, b;
};

// A number from the formula keeps its spelling through text; a computed one gets the fewest digits
// that read back to the same double. For 0.25 one digit fails and two fit. 17 significant digits
// are enough for every finite double, hence the end of the loop.
Baum zahl(long double w, const QString &text = QString())
{
    auto k = std::make_shared<Knoten>(Knoten {Knoten::Zahl, 0, {}, {}, {}});
    k->wert = w;
    if (!text.isEmpty())
        k->text = text;
    else {
        // shortest form that reads back; a whole number without a point
        QString t = QString::number(double(w), 'g', 17);
        for (int p = 1; p <= 17; ++p) {
            const QString kurz = QString::number(double(w), 'g', p);
            if (kurz.toDouble() == double(w)) {
                t = kurz;
                break;
            }
        }
        k->text = t;
    }
    return k;
}

bool istZahl(const Baum &k, long double w)
{
    return k->art == Knoten::Zahl && k->wert == w;
}

// Builds the node as given, without folding. The reader relies on this to keep the formula's own
// structure.
Baum knoten(Knoten::Art art, Baum a, Baum b = nullptr, const QString &text = QString())
{
    auto k = std::make_shared<Knoten>(Knoten {art, 0, {}, {}, {}});
    k->a = std::move(a);
    k->b = std::move(b);
    k->text = text;
    return k;
}

// The constructors fold the trivial cases, so that derivatives stay short.
Baum neg(const Baum &a)
{
    if (a->art == Knoten::Zahl)
        return zahl(-a->wert);
    // A double sign cancels by handing back the inner tree, which is shared and not copied.
    if (a->art == Knoten::Negativ)
        return a->a;
    return knoten(Knoten::Negativ, a);
}

// A zero is tested before two numbers are added, so the other operand survives with its spelling:
// 0 + 1.50 stays 1.50, while 1 + 1.50 is a new number written 2.5.
Baum plus(const Baum &a, const Baum &b)
{
    if (istZahl(a, 0))
        return b;
    if (istZahl(b, 0))
        return a;
    if (a->art == Knoten::Zahl && b->art == Knoten::Zahl)
        return zahl(a->wert + b->wert);
    return knoten(Knoten::Plus, a, b);
}

Baum minus(const Baum &a, const Baum &b)
{
    if (istZahl(b, 0))
        return a;
    if (istZahl(a, 0))
        return neg(b);
    if (a->art == Knoten::Zahl && b->art == Knoten::Zahl)
        return zahl(a->wert - b->wert);
    return knoten(Knoten::Minus, a, b);
}

// A factor 0 removes the other factor whatever its size. This clears away most of what the product
// rule leaves behind for constant factors.
Baum mal(const Baum &a, const Baum &b)
{
    if (istZahl(a, 0) || istZahl(b, 0))
        return zahl(0);
    if (istZahl(a, 1))
        return b;
    if (istZahl(b, 1))
        return a;
    if (a->art == Knoten::Zahl && b->art == Knoten::Zahl)
        return zahl(a->wert * b->wert);
    return knoten(Knoten::Mal, a, b);
}

// Two numbers are not divided here: 1/3 stays a quotient, so no rounded decimal enters the result.
Baum durch(const Baum &a, const Baum &b)
{
    if (istZahl(a, 0))
        return zahl(0);
    if (istZahl(b, 1))
        return a;
    return knoten(Knoten::Durch, a, b);
}

// The power rule depends on these two cases: for X^2 the new exponent is 2 - 1 = 1, so the power
// folds to X and the derivative becomes 2*X.
Baum hoch(const Baum &a, const Baum &b)
{
    if (istZahl(b, 1))
        return a;
    if (istZahl(b, 0))
        return zahl(1);
    return knoten(Knoten::Hoch, a, b);
}

Baum funktion(const QString &name, const Baum &a)
{
    return knoten(Knoten::Funktion, a, nullptr, name);
}

// --- reading a formula (the grammar of the formula language) ---------------------------------

bool istBuchstabe(QChar c)
{
    // grossAscii leaves umlauts alone, so they arrive in either case, and two names that differ
    // only in the case of an umlaut are different names.
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == 0x00C4 || u == 0x00D6 || u == 0x00DC
           || u == 0x00E4 || u == 0x00F6 || u == 0x00FC || u == 0x00DF;
}

bool istZiffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Leser compares the whole name, so the order does not matter, although SQR is the start of SQRT.
// These names cannot serve as variables, because an opening parenthesis must follow. A function
// added here also needs a branch in ableiten.
const char *const kFunktionen[] = {"ABS", "ATAN", "COS", "EXP", "LN", "ROUND", "SIN", "SQRT", "SQR", "TRUNC"};

struct Fehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Recursive descent with one method per level of precedence, from ausdruck (weakest) down to
// primaer. The position p only moves forward, so an object reads its text once.
class Leser
{
public:
    explicit Leser(const QString &text)
        : s(text)
    { }

    Baum lies()
    {
        Baum b = ausdruck();
        // Whatever is left after a complete expression is an error: in "2 X" the expression ends
        // after 2 and the X is rejected.
        leer();
        if (p < s.size())
            throw Fehler("Unerwartetes Zeichen in der Formel.");
        return b;
    }

private:
    void leer()
    {
        while (p < s.size() && s.at(p) == QLatin1Char(' '))
            ++p;
    }
    // Skips blanks and consumes the character only if it matches, so callers can try one operator
    // after the other.
    bool zeichen(char c)
    {
        leer();
        if (p < s.size() && s.at(p) == QLatin1Char(c)) {
            ++p;
            return true;
        }
        return false;
    }
    // The loop hangs the tree built so far on the left, which makes 8-3-2 into (8-3)-2 = 3. term
    // does the same for products and quotients.
    Baum ausdruck()
    {
        Baum links = term();
        for (;;) {
            if (zeichen('+'))
                links = knoten(Knoten::Plus, links, term());
            else if (zeichen('-'))
                links = knoten(Knoten::Minus, links, term());
            else
                return links;
        }
    }
    Baum term()
    {
        Baum links = faktor();
        for (;;) {
            if (zeichen('*'))
                links = knoten(Knoten::Mal, links, faktor());
            else if (zeichen('/'))
                links = knoten(Knoten::Durch, links, faktor());
            else
                return links;
        }
    }
    // The recursion on the right makes powers group from the right: 2^3^2 is 2^(3^2) = 512. As the
    // exponent is a faktor again, it may carry a sign, as in X^-1.
    Baum faktor()
    {
        Baum basis = vorzeichen();
        if (zeichen('^'))
            return knoten(Knoten::Hoch, basis, faktor());
        return basis;
    }
    // Takes at most one sign. "--X" fails because primaer cannot start with a minus, but "-(-X)"
    // is read.
    Baum vorzeichen()
    {
        if (zeichen('-'))
            return knoten(Knoten::Negativ, primaer());
        return primaer();
    }
    Baum primaer()
    {
        leer();
        if (p >= s.size())
            throw Fehler("Operand erwartet.");
        const QChar c = s.at(p);
        // Parentheses leave no node; the shape of the tree carries the grouping, and schreibe puts
        // them back where needed.
        if (zeichen('(')) {
            Baum b = ausdruck();
            if (!zeichen(')'))
                throw Fehler("Schließende Klammer erwartet.");
            return b;
        }
        if (istZiffer(c) || c == QLatin1Char('.'))
            return nummer();
        if (istBuchstabe(c)) {
            const int start = p;
            while (p < s.size() && (istBuchstabe(s.at(p)) || istZiffer(s.at(p))))
                ++p;
            const QString name = s.mid(start, p - start);
            for (const char *f : kFunktionen)
                if (name == QLatin1String(f)) {
                    if (!zeichen('('))
                        throw Fehler("Öffnende Klammer erwartet.");
                    Baum arg = ausdruck();
                    if (!zeichen(')'))
                        throw Fehler("Schließende Klammer erwartet.");
                    return funktion(name, arg);
                }
            auto k = std::make_shared<Knoten>(Knoten {Knoten::Name, 0, {}, {}, {}});
            k->text = name;
            return k;
        }
        throw Fehler("Operand erwartet.");
    }
    Baum nummer()
    {
        const int start = p;
        bool punkt = false;
        // Only one point is taken. "1.2.3" stops before the second one, and lies then rejects the
        // rest.
        while (p < s.size() && (istZiffer(s.at(p)) || (s.at(p) == QLatin1Char('.') && !punkt))) {
            punkt = punkt || s.at(p) == QLatin1Char('.');
            ++p;
        }
        // An E directly after the digits belongs to the number, so 2E3 is 2000. Only the capital
        // letter is tested, as the formula arrives upper-cased.
        if (p < s.size() && s.at(p) == QLatin1Char('E')) {
            ++p;
            if (p < s.size() && (s.at(p) == QLatin1Char('+') || s.at(p) == QLatin1Char('-')))
                ++p;
            while (p < s.size() && istZiffer(s.at(p)))
                ++p;
        }
        QString text = s.mid(start, p - start);
        bool ok = false;
        // The leading 0 helps the conversion only; the node keeps ".5" as it was written.
        const double w = (text.startsWith(QLatin1Char('.')) ? QLatin1String("0") + text : text).toDouble(&ok);
        if (!ok)
            throw Fehler("Ungültige Zahl in der Formel.");
        return zahl(w, text);
    }

    QString s;
    int p = 0;
};

// --- the derivative --------------------------------------------------------------------------

bool enthaelt(const Baum &k, const QString &v)
{
    // Ends the descent below leaves and at the unused second child. Function names are not
    // compared, only Name nodes.
    if (!k)
        return false;
    if (k->art == Knoten::Name)
        return k->text == v;
    return enthaelt(k->a, v) || enthaelt(k->b, v);
}

// A tree without v is 0 at once, whatever it contains. Therefore ROUND(Z) differentiated by X
// gives 0 and no error, and a Name that reaches the switch must be v itself.
Baum ableiten(const Baum &k, const QString &v)
{
    if (!enthaelt(k, v))
        return zahl(0);
    switch (k->art) {
    case Knoten::Zahl: return zahl(0);
    case Knoten::Name: return zahl(1);
    case Knoten::Plus: return plus(ableiten(k->a, v), ableiten(k->b, v));
    case Knoten::Minus: return minus(ableiten(k->a, v), ableiten(k->b, v));
    case Knoten::Negativ: return neg(ableiten(k->a, v));
    case Knoten::Mal: return plus(mal(ableiten(k->a, v), k->b), mal(k->a, ableiten(k->b, v)));
    case Knoten::Durch:
        // A divisor without v needs no quotient rule: X/4 gives 1/4. The full rule turns 1/X into
        // (-1)/X^2.
        if (!enthaelt(k->b, v))
            return durch(ableiten(k->a, v), k->b);
        return durch(minus(mal(ableiten(k->a, v), k->b), mal(k->a, ableiten(k->b, v))), hoch(k->b, zahl(2)));
    case Knoten::Hoch:
        // The constant exponent is tested first because this form needs no LN(u), which has no
        // real value for a negative u. X^3 gives 3*X^2.
        if (!enthaelt(k->b, v)) // u^c: c * u^(c - 1) * u'
            return mal(mal(k->b, hoch(k->a, minus(k->b, zahl(1)))), ableiten(k->a, v));
        if (!enthaelt(k->a, v)) // c^w: c^w * ln(c) * w'
            return mal(mal(k, funktion(QStringLiteral("LN"), k->a)), ableiten(k->b, v));
        // u^w: u^w * (w' * ln(u) + w * u' / u)
        return mal(k, plus(mal(ableiten(k->b, v), funktion(QStringLiteral("LN"), k->a)),
                           durch(mal(k->b, ableiten(k->a, v)), k->a)));
    // Chain rule: aussen is the outer derivative and is multiplied by du at the end. Where the
    // outer derivative is a fraction with numerator 1, the branch returns du over its divisor
    // directly, so LN(2*X) gives 2/(2*X).
    case Knoten::Funktion: {
        const Baum &u = k->a;
        const Baum du = ableiten(u, v);
        const QString &f = k->text;
        Baum aussen;
        if (f == QLatin1String("SIN"))
            aussen = funktion(QStringLiteral("COS"), u);
        else if (f == QLatin1String("COS"))
            aussen = neg(funktion(QStringLiteral("SIN"), u));
        else if (f == QLatin1String("EXP"))
            aussen = k;
        else if (f == QLatin1String("LN"))
            return durch(du, u);
        else if (f == QLatin1String("SQRT"))
            return durch(du, mal(zahl(2), k));
        else if (f == QLatin1String("SQR"))
            aussen = mal(zahl(2), u);
        else if (f == QLatin1String("ATAN"))
            return durch(du, plus(zahl(1), hoch(u, zahl(2))));
        else if (f == QLatin1String("ABS"))
            aussen = durch(u, k);
        else // ROUND and TRUNC are steps
            throw Fehler(QStringLiteral("Die Funktion %1 ist nicht differenzierbar.").arg(f).toStdString());
        return mal(aussen, du);
    }
    }
    return zahl(0);
}

// --- writing the tree back --------------------------------------------------------------------

int rang(const Baum &k)
{
    // Negativ ranks above Hoch because faktor reads the sign before it looks for a power. Rank 5
    // is what primaer reads as one piece; negative numbers get their parentheses in schreibe.
    switch (k->art) {
    case Knoten::Plus:
    case Knoten::Minus: return 1;
    case Knoten::Mal:
    case Knoten::Durch: return 2;
    case Knoten::Hoch: return 3;
    case Knoten::Negativ: return 4;
    default: return 5;
    }
}

QString schreibe(const Baum &k);

QString geklammert(const Baum &k, bool klammern)
{
    return klammern ? QLatin1Char('(') + schreibe(k) + QLatin1Char(')') : schreibe(k);
}

QString schreibe(const Baum &k)
{
    switch (k->art) {
    case Knoten::Zahl:
        // a negative number only as an operand in parentheses
        return k->wert < 0 ? QStringLiteral("(%1)").arg(k->text) : k->text;
    case Knoten::Name: return k->text;
    case Knoten::Funktion: return k->text + QLatin1Char('(') + schreibe(k->a) + QLatin1Char(')');
    // After a sign the reader takes a single primary, so everything else is enclosed: -(X^2),
    // -(A+B).
    case Knoten::Negativ: return QLatin1Char('-') + geklammert(k->a, rang(k->a) < 5);
    case Knoten::Hoch:
        // the sign binds tighter than the power: -x^2 is (-x)^2
        return geklammert(k->a, rang(k->a) < 5) + QLatin1Char('^') + geklammert(k->b, rang(k->b) < 5);
    default: {
        const int r = rang(k);
        // The reader groups from the left, so an equal rank on the left needs no parentheses:
        // (A-B)-C is written A-B-C. On the right A-(B-C) and A+(B-C) keep them, while A+(B+C)
        // becomes A+B+C.
        const bool links = rang(k->a) < r;
        // a sum or product on the right stays flat (they do not nest on
        // the parser's stack), a difference or quotient is enclosed
        const bool rechts =
            rang(k->b) < r
            || (rang(k->b) == r && (k->art == Knoten::Minus || k->art == Knoten::Durch || k->b->art != k->art));
        const char op = k->art == Knoten::Plus    ? '+'
                        : k->art == Knoten::Minus ? '-'
                        : k->art == Knoten::Mal   ? '*'
                                                  : '/';
        return geklammert(k->a, links) + QLatin1Char(op) + geklammert(k->b, rechts);
    }
    }
}

// Formula and variable both pass through here, so the exact comparison in enthaelt is enough.
QString grossAscii(const QString &text)
{
    QString t = text;
    for (QChar &c : t)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return t;
}

} // namespace

bool Symbolische_Ableitung(const QString &formel, const QString &variable, QString &ableitung, QString &fehler)
{
    const QString f = grossAscii(formel.trimmed());
    const QString v = grossAscii(variable.trimmed());
    if (f.isEmpty() || v.isEmpty()) {
        fehler = QStringLiteral("Formel oder Variable fehlt.");
        return false;
    }
    try {
        QString text = f;
        // A decimal comma is read as a point, so "1,5" is 1.5 and appears as 1.5 in the result.
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        // The assignment comes last, after all steps that can throw, which keeps ableitung
        // unchanged on failure.
        ableitung = schreibe(ableiten(Leser(text).lies(), v));
        return true;
    } catch (const std::exception &e) {
        fehler = QString::fromUtf8(e.what());
        return false;
    }
}
