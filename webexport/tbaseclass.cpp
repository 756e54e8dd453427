#include "webexport/tbaseclass.h"

#include "platform/data/field.h"
#include "platform/text/numberformat.h"
#include "webexport/tzkps_schluesseltabellen.h"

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
{
    m_werte.resize(qsizetype(m_beschreibung.Felder.size()));
}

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
    return m_beschreibung.Index.value(feldname.toLower(), -1);
}

QString TBaseClass::Wert(const QString &feldname) const
{
    const int i = Index(feldname);
    return i < 0 ? QString() : m_werte.at(i);
}

bool TBaseClass::Hat_Werte() const
{
    for (const QString &w : m_werte)
        if (!w.isEmpty())
            return true;
    return false;
}

void TBaseClass::Setze(const QString &feldname, const QString &wert)
{
    const int i = Index(feldname);
    if (i >= 0)
        m_werte[i] = wert;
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
    const QString t = Uebersetze_Schluessel(feldname, text.trimmed());
    QString v = text;
    if (!t.isEmpty()) {
        v = t;
        if (t != TZKPS_Schluesseltabellen::Kein_Wert)
            Setze(feldname, v);
    }
    if (feldname.isEmpty() || Ist_Leerwert(v) || !Hat_Feld(feldname))
        return true;
    if (Ist_Zahl(v))
        v.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t != TZKPS_Schluesseltabellen::Kein_Wert)
        Setze(feldname, v);
    else if (feldname == QLatin1String("l_verkaufsumstand") && text == QLatin1String("Erbbaurechtsaufhebung"))
        // the web edition knows this circumstance by its own name
        Setze(feldname, text);
    return true;
}

bool TBaseClass::Setze_Feldwert(const QString &feldname, const qz::data::Field &feld)
{
    const QString anzeige = feld.displayText();
    const QString t = Uebersetze_Schluessel(feldname, anzeige.trimmed());
    if (t.isEmpty()) {
        QString v = anzeige;
        if (feld.dataType() == qz::data::FieldType::Float && anzeige.contains(QLatin1Char(',')))
            v = Formatiere_Zahl(m_tabellen.Nachkommastellen, feld.asFloat());
        if (feldname.isEmpty() || Ist_Leerwert(v) || !Hat_Feld(feldname))
            return true;
        if (Ist_Zahl(v))
            v.replace(QLatin1Char(','), QLatin1Char('.'));
        Setze(feldname, v);
    } else if (t != TZKPS_Schluesseltabellen::Kein_Wert) {
        Setze(feldname, t);
    }
    return true;
}

} // namespace qz::webexport
