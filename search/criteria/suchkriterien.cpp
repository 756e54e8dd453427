/*
 * Turns a criteria text typed for one column into a SQL predicate for that column. The
 * Suchtext_zu_SQL routines mostly work through Kriterium, which splits the text, asks a callback
 * for the predicate of each element and joins the results. Flags, values, predicates and additions
 * travel as lists that belong together by index. Numbers and dates pass through Vergleich_Lesen
 * and a literal function that converts before it writes. SQL_Like_Collate_Einfuegen works on
 * finished predicates and depends on the exact spelling and case they were built with.
 */
#include "search/criteria/suchkriterien.h"

#include "core/elisterror.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "platform/firebird/sqlscan.h"
#include "platform/text/dateformat.h"
#include "search/criteria/eungueltigebereichssuche.h"
#include "widgets/controls/searchcriteria.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

const QString kNot = QStringLiteral("NOT");
const QChar kAusschluss = QLatin1Char('\\');

bool Ist_Leerer_Eintrag(const QString &Wert)
{
    return Wert.trimmed().compare(qz::SearchCriteria::leererEintrag(), Qt::CaseInsensitive) == 0;
}

// --- elements with a range or a comparison ----------------------------------------

enum class Vergleichsart { Bereich, Gleich, KleinerGleich, Kleiner, GroesserGleich, Groesser };

struct Vergleich {
    Vergleichsart art = Vergleichsart::Gleich;
    QString von; // the value, or the lower end of a range
    QString bis; // the upper end of a range
};

// The comparison operators in the order an element is tested for them; each
// must stand at the start of the element.
struct Vergleichsoperator {
    const char *zeichen;
    Vergleichsart art;
};
constexpr Vergleichsoperator kKleinerGleich {"<=", Vergleichsart::KleinerGleich};
constexpr Vergleichsoperator kKleiner {"<", Vergleichsart::Kleiner};
constexpr Vergleichsoperator kGroesserGleich {">=", Vergleichsart::GroesserGleich};
constexpr Vergleichsoperator kGroesser {">", Vergleichsart::Groesser};

QString Operatorzeichen(Vergleichsart art)
{
    for (const Vergleichsoperator &o : {kKleinerGleich, kKleiner, kGroesserGleich, kGroesser})
        if (o.art == art)
            return QString::fromLatin1(o.zeichen);
    return QStringLiteral("=");
}

// Reads a trimmed element: a range "a:b" (at the first ":"), a comparison
// or a single value.
Vergleich Vergleich_Lesen(const QString &Element)
{
    // The colon is looked for first and wins over the comparison signs: ">=5:10" is read as a
    // range from ">=5" to "10", not as a comparison. Later colons stay in the upper end, "1:2:3"
    // giving "1" and "2:3".
    const qsizetype doppelpunkt = Element.indexOf(QLatin1Char(':'));
    if (doppelpunkt >= 0)
        return {Vergleichsart::Bereich, Element.left(doppelpunkt).trimmed(), Element.mid(doppelpunkt + 1).trimmed()};
    // An operator found somewhere in the element but not at its start raises, so "5<" does not
    // pass as the value 5.
    auto amAnfang = [&Element](const Vergleichsoperator &o) -> Vergleich {
        const QString zeichen = QString::fromLatin1(o.zeichen);
        if (!Element.startsWith(zeichen))
            throw EUngueltigeBereichssuche(Element);
        return {o.art, Element.mid(zeichen.size()).trimmed(), QString()};
    };
    // The two-character form has to be tested before the single sign, since "<=5" also starts with
    // "<" and would leave "=5" as the value.
    if (Element.contains(QLatin1Char('<')))
        return amAnfang(Element.contains(QLatin1String("<=")) ? kKleinerGleich : kKleiner);
    if (!Element.contains(QLatin1Char('>')))
        return {Vergleichsart::Gleich, Element, QString()};
    return amAnfang(Element.contains(QLatin1String(">=")) ? kGroesserGleich : kGroesser);
}

// The SQL form of one operand; a decimal number is moved by the margin
// first, the other kinds ignore it.
using Literal = QString (*)(const QString &Wert, double Verschiebung);

// Four decimals; a number with more than the 18 digits the database reads
// in that form goes in exponent form.
QString Dezimal_Literal(const QString &Wert, double Verschiebung)
{
    const double zahl = qz::StrToFloat(Wert) + Verschiebung;
    const QString fest = QString::number(zahl, 'f', 4);
    // Only digits count, not sign or point. Fourteen digits before the point give 18 and keep the
    // fixed form; fifteen give 19 and go out with 17 significant digits, enough to identify a
    // double.
    const auto ziffern = std::count_if(fest.cbegin(), fest.cend(), [](QChar c) { return c.isDigit(); });
    return ziffern > 18 ? QString::number(zahl, 'E', 16) : fest;
}

QString Ganzzahl_Literal(const QString &Wert, double)
{
    return QString::number(qz::StrToInt(Wert));
}

// A date as typed when it has the plain form day.month.four-digit year,
// which the database reads as this program does; any other form the
// program reads (two-digit year, no year, blanks) is written in that plain
// form, so that the database compares with the date that was checked.
QString Datum_Literal(const QString &Wert, double)
{
    static const QRegularExpression einfach(QStringLiteral("^\\d{1,2}\\.\\d{1,2}\\.\\d{4}$"));
    const QString text = Wert.trimmed();
    QDate datum;
    if (!qz::text::strToDate(text, datum))
        throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiges Datum.").arg(text));
    return SQL_Text_Literal(einfach.match(text).hasMatch() ? text : datum.toString(QStringLiteral("dd.MM.yyyy")));
}

QString Bereichsregel(const QString &Spalte, const QString &Op_Von, const QString &Von, const QString &Op_Bis,
                      const QString &Bis)
{
    return QLatin1Char('(') + Spalte + Op_Von + Von + QStringLiteral(") AND (") + Spalte + Op_Bis + Bis
           + QLatin1Char(')');
}

// The rule of one element; with a margin (decimal numbers) a range and a
// single value become an open range widened by it on both sides.
QString Vergleichsregel(const QString &Spalte, const Vergleich &v, Literal literal, double Rand)
{
    // A decimal equality is written as a range because floating-point values need not equal the
    // typed number exactly; comparisons such as ">5" take no margin.
    const bool bereich = v.art == Vergleichsart::Bereich || (v.art == Vergleichsart::Gleich && Rand > 0);
    if (!bereich)
        return QLatin1Char('(') + Spalte + Operatorzeichen(v.art) + literal(v.von, 0) + QLatin1Char(')');
    const QString &bisText = v.art == Vergleichsart::Bereich ? v.bis : v.von;
    const QString von = literal(v.von, -Rand);
    const QString bis = literal(bisText, Rand);
    // With the margin 0.0001 the range "1:2" becomes (X>0.9999) AND (X<2.0001), without it (X>=1)
    // AND (X<=2). The ends are not exchanged: "2:1" selects no row.
    return Rand > 0 ? Bereichsregel(Spalte, QStringLiteral(">"), von, QStringLiteral("<"), bis)
                    : Bereichsregel(Spalte, QStringLiteral(">="), von, QStringLiteral("<="), bis);
}

// The column is captured by value because the returned function outlives the call and its
// reference parameters.
std::function<QString(const QString &)> Vergleichselement(const QString &Spalte, Literal literal, double Rand)
{
    return [Spalte, literal, Rand](const QString &Wert) {
        return QLatin1Char('(') + Vergleichsregel(Spalte, Vergleich_Lesen(Wert.trimmed()), literal, Rand)
               + QLatin1Char(')');
    };
}

// --- one criterion -------------------------------------------------------------------

// Splits the text, turns every element into its predicate and joins them:
// the empty field gives Leer_Bedingung, an exclusion also keeps the rows
// without a value.
QString Kriterium(const QString &Spalte, const QString &Suchtext, const QString &Leer_Bedingung,
                  const std::function<QString(const QString &)> &Elementregel)
{
    QStringList flags, werte, bedingungen, zusatz;
    Suchtext_Zerlegen(Suchtext, flags, werte);
    for (qsizetype i = 0; i < werte.size(); ++i) {
        if (Ist_Leerer_Eintrag(werte[i])) {
            bedingungen << Leer_Bedingung;
            // No addition here: for an excluded empty field, NOT (X IS NULL) joined by OR with "X
            // is NULL" would be true for every row.
            zusatz << QString();
            continue;
        }
        bedingungen << Elementregel(werte[i]);
        // In SQL, NOT over a comparison with NULL is unknown and drops the row, hence the
        // addition. Its lower-case "is" matters to SQL_Like_Collate_Einfuegen, which tells it
        // apart from "IS NULL".
        zusatz << (flags[i] == kNot ? Spalte + QStringLiteral(" is NULL") : QString());
    }
    return QLatin1Char('(') + Suchbedingung_Zusammensetzen(flags, bedingungen, zusatz) + QLatin1Char(')');
}

QString Ist_Null(const QString &Spalte)
{
    return QLatin1Char('(') + Spalte + QStringLiteral(" IS NULL)");
}

} // namespace

bool Enthaelt_Suchoperator(const QString &Suchtext)
{
    return qz::SearchCriteria::containsOperator(Suchtext);
}

void Suchtext_Zerlegen(const QString &Suchtext, QStringList &Flags, QStringList &Werte)
{
    Flags.clear();
    Werte.clear();
    // 1. alternatives
    QStringList teile;
    QString rest = Suchtext;
    // Blank pieces before a bar are kept, a blank rest is not: "|a" gives "" and "a", while "a|"
    // gives just "a".
    for (qsizetype strich = rest.indexOf(QLatin1Char('|')); strich >= 0; strich = rest.indexOf(QLatin1Char('|'))) {
        teile << rest.left(strich).trimmed();
        rest = rest.mid(strich + 1).trimmed();
    }
    if (!rest.isEmpty())
        teile << rest;
    // 2. exclusions written behind an element move to the end
    const qsizetype anzahl = teile.size();
    // The count was taken before the loop, so the exclusions appended below are not split again.
    for (qsizetype i = 0; i < anzahl; ++i) {
        // Searching from index 1 leaves a leading "\" in place, which marks the element itself as
        // an exclusion. The parts "a\b" and "c" leave this step as "a", "c" and "\b".
        const qsizetype schraeg = teile[i].indexOf(kAusschluss, 1);
        if (schraeg < 0)
            continue;
        const QString ausschluesse = teile[i].mid(schraeg).trimmed();
        teile[i] = teile[i].left(schraeg).trimmed();
        qsizetype anfang = 0;
        // Cuts a chain of exclusions at each further "\": "\Meier\Meister" adds "\Meier" in the
        // loop and "\Meister" after it. Each piece keeps its "\" for the flag step.
        for (qsizetype naechster = ausschluesse.indexOf(kAusschluss, 1); naechster >= 0;
             naechster = ausschluesse.indexOf(kAusschluss, naechster + 1)) {
            teile << ausschluesse.mid(anfang, naechster - anfang).trimmed();
            anfang = naechster;
        }
        const QString letzter = ausschluesse.mid(anfang).trimmed();
        if (!letzter.isEmpty())
            teile << letzter;
    }
    // 3. flags
    for (const QString &teil : std::as_const(teile)) {
        const qsizetype schraeg = teil.indexOf(kAusschluss);
        Flags << (schraeg >= 0 ? kNot : QString());
        Werte << (schraeg >= 0 ? teil.mid(schraeg + 1).trimmed() : teil);
    }
}

QString Suchbedingung_Zusammensetzen(const QStringList &Flags, const QStringList &Bedingungen,
                                     const QStringList &Zusatz)
{
    // the term of an exclusion with nothing behind its "\" in a text
    // criterion; a literal with doubled quotes never looks like it
    static const QString leererAusschluss = QStringLiteral("like (\"\")");
    QString alternativen, ausschluesse;
    for (qsizetype i = 0; i < Flags.size(); ++i) {
        const QString &zusatz = Zusatz.value(i);
        QString term;
        if (Flags[i] != kNot) {
            term = QLatin1Char('(') + Bedingungen.value(i) + QLatin1Char(')');
            if (!zusatz.isEmpty())
                term = QLatin1Char('(') + term + QStringLiteral(" OR (") + zusatz + QStringLiteral("))");
            alternativen = alternativen.isEmpty() ? term : alternativen + QStringLiteral("OR ") + term;
            continue;
        }
        term = QStringLiteral("NOT (") + Bedingungen.value(i) + QLatin1Char(')');
        if (!zusatz.isEmpty()) {
            // The match is by exact text, so the constant and the ") like (" written by
            // Suchtext_zu_SQL_String have to stay in step. For "\" alone, NOT (Upper(X) like (""))
            // turns into NOT (X is NULL).
            if (term.contains(leererAusschluss))
                term = QStringLiteral("NOT (") + zusatz + QLatin1Char(')');
            else
                term = QLatin1Char('(') + term + QStringLiteral(" OR (") + zusatz + QStringLiteral("))");
        }
        ausschluesse = ausschluesse.isEmpty() ? term : ausschluesse + QStringLiteral("AND ") + term;
    }
    // AND binds tighter than OR, so both groups are bracketed. Predicate A as alternative and B as
    // exclusion with addition Z give ((NOT (B) OR (Z))) AND ((A)).
    if (!ausschluesse.isEmpty() && !alternativen.isEmpty())
        return QLatin1Char('(') + ausschluesse + QStringLiteral(") AND (") + alternativen + QLatin1Char(')');
    if (!ausschluesse.isEmpty())
        return QLatin1Char('(') + ausschluesse + QLatin1Char(')');
    if (!alternativen.isEmpty())
        return QLatin1Char('(') + alternativen + QLatin1Char(')');
    return QString();
}

// The callback takes each element whole, without Vergleich_Lesen, so ":" and "<" in a text
// criterion are ordinary characters, while "|" and "\" still split.
QString Suchtext_zu_SQL_String(const QString &Spalte, const QString &Suchtext)
{
    // CONTAINING finds a substring and knows no wildcards, so "%" in a memo criterion is searched
    // as a character.
    const QString vergleich = Spalte.toUpper() == QLatin1String("MEMOFELDER.TEXT") ? QStringLiteral(") containing (")
                                                                                   : QStringLiteral(") like (");
    // Empty means NULL or a zero-length text. The OR stands unbracketed, relying on the brackets
    // that Suchbedingung_Zusammensetzen puts around each predicate.
    const QString leer = Ist_Null(Spalte) + QStringLiteral(" OR (") + Spalte + QStringLiteral(" = \"\")");
    return Kriterium(Spalte, Suchtext, leer, [&](const QString &Wert) {
        return QStringLiteral("Upper(") + Spalte + vergleich + SQL_Text_Literal(Ansi_Grossbuchstaben(Wert))
               + QLatin1Char(')');
    });
}

QString Suchtext_zu_SQL_Float(const QString &Spalte, const QString &Suchtext)
{
    if (Enthaelt_Suchoperator(Suchtext))
        return Kriterium(Spalte, Suchtext, Ist_Null(Spalte), Vergleichselement(Spalte, &Dezimal_Literal, 0.0001));
    if (Ist_Leerer_Eintrag(Suchtext))
        return Ist_Null(Spalte);
    // a single value matches within a wider margin than a value of a list
    const QString von = Dezimal_Literal(Suchtext, -0.001);
    const QString bis = Dezimal_Literal(Suchtext, 0.001);
    // A lone 100 ends up as (X>99.9990) AND (X<100.0010), while 100 in the list "100|200" is
    // looked for between 99.9999 and 100.0001.
    return Bereichsregel(Spalte, QStringLiteral(">"), von, QStringLiteral("<"), bis);
}

QString Suchtext_zu_SQL_Integer(const QString &Spalte, const QString &Suchtext)
{
    if (Enthaelt_Suchoperator(Suchtext))
        return Kriterium(Spalte, Suchtext, Ist_Null(Spalte), Vergleichselement(Spalte, &Ganzzahl_Literal, 0));
    if (Ist_Leerer_Eintrag(Suchtext))
        return QLatin1Char('(') + Ist_Null(Spalte) + QLatin1Char(')');
    return QLatin1Char('(') + Spalte + QLatin1Char('=') + Ganzzahl_Literal(Suchtext.trimmed(), 0) + QLatin1Char(')');
}

QString Suchtext_zu_SQL_Datum(const QString &Spalte, const QString &Suchtext)
{
    return Kriterium(Spalte, Suchtext, Ist_Null(Spalte), Vergleichselement(Spalte, &Datum_Literal, 0));
}

QString Suchtext_zu_SQL_Schluessel(const QString &Spalte, const QString &Suchtext, const QStringList &Texte,
                                   const QStringList &Schluessel)
{
    // Elements are looked up as they stand, so a pick-list text with ":" is no range. An excluded
    // unknown text gives NOT (X=-1) and therefore removes nothing.
    return Kriterium(Spalte, Suchtext, Ist_Null(Spalte), [&](const QString &Wert) {
        return Spalte + QLatin1Char('=') + QString::number(Text_zu_Schluessel(Wert, Texte, Schluessel));
    });
}

QString Zu_Langes_Suchelement(const QString &Suchtext, int Laenge)
{
    if (Laenge <= 0)
        return QString();
    QStringList flags, werte;
    Suchtext_Zerlegen(Suchtext, flags, werte);
    // "%" may stand for nothing and is not counted, "_" stands for one character and is: "Mei%"
    // fits a length of 3, "Mei_" does not. Excluded elements are checked too.
    for (const QString &wert : werte)
        if (!Ist_Leerer_Eintrag(wert) && wert.size() - wert.count(QLatin1Char('%')) > Laenge)
            return wert;
    return QString();
}

int Text_zu_Schluessel(const QString &Text, const QStringList &Texte, const QStringList &Schluessel)
{
    const qsizetype index = Texte.indexOf(Text);
    if (index < 0)
        return -1;
    if (index >= Schluessel.size())
        throw qz::EListError(index);
    return qz::StrToInt(Schluessel[index]);
}

QString Suchtext_zu_SQL_RegNr_Bereich(const QString &Nr_Spalte, const QString &Jahr_Spalte, const QString &Nr_Von,
                                      const QString &Jahr_Von, const QString &Nr_Bis, const QString &Jahr_Bis)
{
    int nrVon = qz::StrToInt(Nr_Von);
    int jahrVon = qz::StrToInt(Jahr_Von);
    int nrBis = qz::StrToInt(Nr_Bis);
    int jahrBis = qz::StrToInt(Jahr_Bis);
    // Number and year are exchanged together, and only when both years are positive, since a year
    // of 0 or less is an open end and no reversed range. Within one year the numbers are put in
    // order further down by min and max.
    if (0 < jahrBis && jahrBis < jahrVon) {
        std::swap(nrVon, nrBis);
        std::swap(jahrVon, jahrBis);
    }
    auto vergleich = [](const QString &spalte, const char *op, int wert) {
        return QLatin1Char('(') + spalte + QLatin1String(op) + QString::number(wert) + QLatin1Char(')');
    };
    auto und = [](const QString &a, const QString &b) { return a + QStringLiteral(" AND ") + b; };
    QString bedingung;
    // One missing part, number or year, opens the whole upper end. From 100/2018 this gives
    // numbers from 100 in 2018 or any number of a later year. Being tested first, the case also
    // serves when both ends are open.
    if (jahrBis <= 0 || nrBis <= 0)
        bedingung = QLatin1Char('(') + und(vergleich(Nr_Spalte, ">=", nrVon), vergleich(Jahr_Spalte, "=", jahrVon))
                    + QStringLiteral(")OR ") + vergleich(Jahr_Spalte, ">", jahrVon);
    else if (jahrVon <= 0 || nrVon <= 0)
        bedingung = QLatin1Char('(') + und(vergleich(Nr_Spalte, "<=", nrBis), vergleich(Jahr_Spalte, "=", jahrBis))
                    + QStringLiteral(")OR ") + vergleich(Jahr_Spalte, "<", jahrBis);
    else if (jahrVon == jahrBis)
        bedingung = und(
            und(vergleich(Nr_Spalte, ">=", std::min(nrVon, nrBis)), vergleich(Nr_Spalte, "<=", std::max(nrVon, nrBis))),
            vergleich(Jahr_Spalte, "=", jahrBis));
    else {
        // The number limits hold only in the first and last year: 100/2018 to 50/2020 takes
        // numbers from 100 in 2018, all of 2019 and numbers up to 50 in 2020.
        bedingung = QLatin1Char('(') + und(vergleich(Nr_Spalte, ">=", nrVon), vergleich(Jahr_Spalte, "=", jahrVon))
                    + QLatin1Char(')');
        if (jahrBis - jahrVon > 1)
            bedingung += QStringLiteral("OR (")
                         + und(vergleich(Jahr_Spalte, ">", jahrVon), vergleich(Jahr_Spalte, "<", jahrBis))
                         + QLatin1Char(')');
        bedingung += QStringLiteral("OR (")
                     + und(vergleich(Nr_Spalte, "<=", nrBis), vergleich(Jahr_Spalte, "=", jahrBis)) + QLatin1Char(')');
    }
    return QLatin1Char('(') + bedingung + QLatin1Char(')');
}

QString SQL_Like_Collate_Einfuegen(const QString &Bedingung)
{
    using qz::fb::SqlPieceKind;
    const qz::fb::SqlSyntax syntax {.comments = false, .parameters = false};
    // only the text outside the literals counts
    QString aussen;
    for (const qz::fb::SqlPiece &p : qz::fb::sqlPieces(Bedingung, syntax))
        if (p.kind == SqlPieceKind::Text)
            aussen += QStringView(Bedingung).mid(p.start, p.length());
    // A typed word such as "like" inside a literal has no say here. Case matters too: the "is
    // NULL" added by an exclusion does not stop the rewriting, the "IS NULL" of the empty field
    // does.
    if (aussen.contains(QLatin1String("IS NULL")) || !aussen.contains(QLatin1String("like")))
        return Bedingung;

    static const QString kUpper = QStringLiteral("Upper(");
    static const QString kLike = QStringLiteral(") like (");
    static const QString kCrLf = QStringLiteral("\r\n");
    const qsizetype n = Bedingung.size();
    QString ergebnis, zeile;
    qsizetype pos = 0;
    // Each pass either rewrites one whole comparison, from "Upper(" to the bracket behind its
    // pattern, or copies one piece unchanged; pos then moves past what was taken.
    while (pos < n) {
        const qz::fb::SqlPiece stueck = qz::fb::sqlPieceAt(Bedingung, pos, syntax);
        if (stueck.kind == SqlPieceKind::Text && QStringView(Bedingung).mid(pos).startsWith(kUpper)) {
            const qsizetype like = Bedingung.indexOf(kLike, pos);
            const qsizetype literal = like + kLike.size();
            if (like >= 0 && literal < n && Bedingung[literal] == QLatin1Char('"')) {
                const qz::fb::SqlPiece muster = qz::fb::sqlPieceAt(Bedingung, literal, syntax);
                if (muster.end < n && Bedingung[muster.end] == QLatin1Char(')')) {
                    // the pattern is in upper case already: as a plain
                    // literal it lets the engine use the expression index
                    // on the upper-case column
                    zeile += Bedingung.mid(pos, like - pos) + QStringLiteral(" COLLATE PXW_INTL ) like (")
                             + Bedingung.mid(literal, muster.length()) + QStringLiteral(")");
                    pos = muster.end + 1;
                    // Closing brackets behind the comparison stay on its line, so that the next
                    // line starts with whatever joins the next term.
                    while (pos < n && Bedingung[pos] == QLatin1Char(')'))
                        zeile += Bedingung[pos++];
                    ergebnis += zeile + kCrLf;
                    zeile.clear();
                    continue;
                }
            }
        }
        zeile += QStringView(Bedingung).mid(stueck.start, stueck.length());
        pos = stueck.end;
    }
    if (!zeile.isEmpty())
        ergebnis += zeile + kCrLf;
    return ergebnis;
}

QString Zeichensatz_Meldung(const QString &Suchtext)
{
    for (qsizetype i = 0; i < Suchtext.size(); ++i) {
        const QChar c = Suchtext.at(i);
        if (c.unicode() == 0)
            return QStringLiteral("Das Suchkriterium enthält ein Nullzeichen und kann nicht gesucht werden.");
        // the five bytes that code page 1252 leaves undefined are no
        // characters of the database either
        const int b = qz::win1252Byte(c);
        // The code point is tested as well as the byte: "€" has byte 0x80 but code point U+20AC
        // and passes, while U+0081 lies below 0xA0 and is refused.
        if (b >= 0 && !(b >= 0x80 && b < 0xA0 && c.unicode() < 0xA0))
            continue;
        QString zeichen(c);
        char32_t punkt = c.unicode();
        if (c.isHighSurrogate() && i + 1 < Suchtext.size() && Suchtext.at(i + 1).isLowSurrogate()) {
            zeichen += Suchtext.at(i + 1);
            punkt = QChar::surrogateToUcs4(c, Suchtext.at(i + 1));
        }
        // A lone surrogate converts to the replacement character and differs from punkt, so only
        // its number is shown, as for unprintable characters.
        const bool sichtbar = QStringView(zeichen).toUcs4().value(0) == punkt && QChar::isPrint(punkt);
        return QStringLiteral("Das Suchkriterium enthält das Zeichen %1U+%2, das nicht zum Zeichensatz der Datenbank "
                              "(Windows-1252) gehört, und kann nicht gesucht werden.")
            .arg(sichtbar ? QStringLiteral("\"%1\" ").arg(zeichen) : QString(),
                 QString::number(punkt, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    return QString();
}

QString SQL_Text_Literal(const QString &Text)
{
    if (const QString meldung = Zeichensatz_Meldung(Text); !meldung.isEmpty())
        throw qz::EConvertError(meldung);
    QString literal = Text;
    literal.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + literal + QLatin1Char('"');
}

// Works character by character, so the length stays. Characters of the code page without a capital
// in it, such as "ƒ", are left alone, because toUpper is reached only for characters outside the
// code page.
QString Ansi_Grossbuchstaben(const QString &Text)
{
    QString gross = Text;
    for (QChar &c : gross) {
        const char16_t u = c.unicode();
        // Lower case lies 0x20 above upper case in these ranges: U+00E4 becomes U+00C4. U+00F7 is
        // the division sign and is left out; U+00DF lies below the range and stays.
        if ((u >= u'a' && u <= u'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
            c = QChar(static_cast<char16_t>(u - 0x20));
        else if (u == 0xFF)
            c = QChar(0x0178);
        else if (u == 0x0161 || u == 0x0153 || u == 0x017E) // š œ ž
            c = QChar(static_cast<char16_t>(u - 1));
        else if (u > 0x7F && qz::win1252Byte(c) < 0)
            c = c.toUpper();
    }
    return gross;
}

// Builds the predicate for a dummy column and discards it; the answer is whether a qz::Exception
// was raised. "5:10" and the empty-field marker therefore count as valid.
bool Ist_Ganzzahl_Suchtext(const QString &Suchtext)
{
    try {
        Suchtext_zu_SQL_Integer(QStringLiteral("SUCHQUERY.TEST"), Suchtext);
        return true;
    } catch (const qz::Exception &) {
        return false;
    }
}
