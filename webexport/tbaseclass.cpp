/*
 * Holds the field values of one export record and cleans and translates texts on their way in. The
 * static mapping of the record's kind gives each field an index, and m_werte keeps pairs of index
 * and text sorted by it, so that only fields with a value take up space. Setze_Wert takes plain
 * texts and Setze_Feldwert database fields; both ask the key tables first and store through Setze.
 */
#include "webexport/tbaseclass.h"

#include "platform/data/field.h"
#include "platform/text/numberformat.h"
#include "webexport/tzkps_schluesseltabellen.h"

#include <algorithm>

namespace qz::webexport {

namespace {

// texts that stand for "no value" in the database
bool Ist_Leerwert(const QString &v)
{
    return v.isEmpty() || v == QLatin1String("-") || v == QLatin1String("x") || v == QLatin1String("?");
}

} // namespace

TBaseClass::TBaseClass(Satzart art, const TZKPS_Schluesseltabellen &tabellen)
    : m_art(art)
    , m_beschreibung(Beschreibung(art))
    , m_tabellen(tabellen)
{ }

QString TBaseClass::Listenname() const
{
    return QString::fromLatin1(m_beschreibung.Listenname);
}

const char *TBaseClass::Feldname(int index) const
{
    return m_beschreibung.Felder[size_t(index)].Feldname;
}

int TBaseClass::Feldart(int index) const
{
    return m_beschreibung.Felder[size_t(index)].Feldart;
}

int TBaseClass::Index(const QString &feldname) const
{
    // the mapping names its fields in lower case already: the lower-case
    // copy only for a name written otherwise
    const auto it = m_beschreibung.Index.constFind(feldname);
    if (it != m_beschreibung.Index.cend())
        return *it;
    // -1 marks a name the record does not have; callers must test for it before using the index.
    return m_beschreibung.Index.value(feldname.toLower(), -1);
}

const QString &TBaseClass::Wert(int index) const
{
    // Gives the returned reference something lasting to point to when the field has no value.
    static const QString leer;
    const auto it = std::lower_bound(m_werte.cbegin(), m_werte.cend(), index,
                                     [](const std::pair<int, QString> &w, int i) { return w.first < i; });
    return it != m_werte.cend() && it->first == index ? it->second : leer;
}

QString TBaseClass::Wert(const QString &feldname) const
{
    const int i = Index(feldname);
    return i < 0 ? QString() : Wert(i);
}

bool TBaseClass::Hat_Werte() const
{
    return std::any_of(m_werte.cbegin(), m_werte.cend(), [](const auto &w) { return !w.second.isEmpty(); });
}

void TBaseClass::Setze(int i, const QString &wert)
{
    // Inserting at the lower bound keeps the pairs sorted, which the binary search in Wert()
    // needs.
    const auto it = std::lower_bound(m_werte.begin(), m_werte.end(), i,
                                     [](const std::pair<int, QString> &w, int j) { return w.first < j; });
    if (it != m_werte.end() && it->first == i)
        it->second = wert;
    else if (!wert.isEmpty())
        m_werte.emplace(it, i, wert);
}

QString TBaseClass::Uebersetze_Schluessel(const QString &feldname, const QString &schluessel) const
{
    return m_tabellen.Uebersetze_Schluessel(feldname, schluessel);
}

QString TBaseClass::Lese_Steuerung_Besonderheit(const QString &bezeichnung) const
{
    return m_tabellen.Lese_Steuerung_Besonderheit(bezeichnung);
}

QString TBaseClass::Formatiere_Zahl(int n, double x)
{
    // the C form: a point, no grouping, whatever the process locale
    return QString::number(x, 'f', qMax(0, n));
}

bool TBaseClass::Ist_Zahl(const QString &text)
{
    double d = 0;
    return qz::text::strToFloat(text, d);
}

bool TBaseClass::Setze_Wert(const QString &feldname, const QString &text)
{
    // a name the record does not have sets nothing
    const int i = feldname.isEmpty() ? -1 : Index(feldname);
    if (i < 0)
        return true;
    // Three outcomes: an empty result means no translation and keeps the text, Kein_Wert
    // suppresses the field, and anything else replaces the text.
    const QString t = Uebersetze_Schluessel(feldname, text.trimmed());
    QString v = text;
    if (!t.isEmpty()) {
        v = t;
        if (t != TZKPS_Schluesseltabellen::Kein_Wert)
            Setze(i, v);
    }
    // A placeholder such as "-" leaves an earlier value of the field untouched.
    if (Ist_Leerwert(v))
        return true;
    if (Ist_Zahl(v))
        v.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t != TZKPS_Schluesseltabellen::Kein_Wert)
        Setze(i, v);
    else if (feldname == QLatin1String("l_verkaufsumstand") && text == QLatin1String("Erbbaurechtsaufhebung"))
        // the web edition knows this circumstance by its own name
        Setze(i, text);
    return true;
}

bool TBaseClass::Setze_Feldwert(const QString &feldname, const qz::data::Field &feld)
{
    const int i = feldname.isEmpty() ? -1 : Index(feldname);
    if (i < 0)
        return true;
    const QString anzeige = feld.displayText();
    const QString t = Uebersetze_Schluessel(feldname, anzeige.trimmed());
    if (t.isEmpty()) {
        QString v = anzeige;
        // Only a fraction is formatted: with three decimals "1234,5" becomes "1234.500", while
        // "1234" has no comma and stays.
        if (feld.dataType() == qz::data::FieldType::Float && anzeige.contains(QLatin1Char(',')))
            v = Formatiere_Zahl(m_tabellen.Nachkommastellen, feld.asFloat());
        if (Ist_Leerwert(v))
            return true;
        if (Ist_Zahl(v))
            v.replace(QLatin1Char(','), QLatin1Char('.'));
        Setze(i, v);
    } else if (t != TZKPS_Schluesseltabellen::Kein_Wert) {
        // A key text is stored as the table gives it, without the number handling above.
        Setze(i, t);
    }
    return true;
}

} // namespace qz::webexport
