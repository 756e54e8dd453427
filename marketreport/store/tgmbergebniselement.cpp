/*
 * Stores a cell's value as text and turns it into a number only when it is read, guided by the
 * kind. The typed setters end in one of the setze overloads, which replace kind and text together,
 * while Set_Text keeps the kind and checks the new text against it. Get_Wert and Get_Anzeigetext
 * read the text back through Zahlwert and scale areas and money.
 */
#include "marketreport/store/tgmbergebniselement.h"

#include "core/calcrout.h"
#include "core/qzexception.h"
#include "platform/text/numberformat.h"

#include <cmath>

namespace {

const QString kGruppiert = QStringLiteral("###,###,###,##0");
const QString kZweiStellen = QStringLiteral("###,###,###,##0.00");

} // namespace

TGMBErgebnisElement::TGMBErgebnisElement()
{
    // m_leer still starts as false, so Leeren does not return early and really sets the empty,
    // text-only and changed marks.
    Leeren();
}

void TGMBErgebnisElement::Leeren()
{
    if (m_leer)
        return;
    m_nurText = true;
    m_text.clear();
    m_leer = true;
    m_geaendert = true;
}

void TGMBErgebnisElement::setze(int Art, const QString &Text)
{
    m_art = static_cast<qint16>(Art);
    m_nurText = false;
    m_text = Text;
    m_leer = false;
    m_geaendert = true;
}

void TGMBErgebnisElement::setze(int Art, double Wert)
{
    setze(Art, qz::text::floatToStr(Wert));
}

void TGMBErgebnisElement::Set_Zahl(int Art, double Wert)
{
    // Counts are rounded to a whole number first, because Zahlwert reads kind 1 as an integer
    // text. In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    if (Art == 1)
        Set_Anzahl(static_cast<qint64>(std::nearbyint(Wert)));
    else
        setze(Art, Wert);
}

void TGMBErgebnisElement::Anzahl_Addieren(qint64 Schritt)
{
    // Text-only cells also count from 0, and the result is a count (kind 1) whatever the kind was
    // before.
    Set_Anzahl(Get_Ganzzahl() + Schritt);
}

void TGMBErgebnisElement::Set_Text(const QString &Text)
{
    // Also keeps an empty cell empty when it is given an empty text.
    if (Text == m_text)
        return;
    if (!m_leer && m_art >= 2) {
        double d = 0;
        if (!qz::text::strToFloat(Text, d))
            throw qz::EConvertError(QStringLiteral("Eintrag (%1) ist kein nummerischer Wert.").arg(Text));
    } else if (!m_leer && m_art == 1) {
        qint64 i = 0;
        if (!qz::text::strToInt(Text, i))
            throw qz::EConvertError(QStringLiteral("Eintrag (%1) ist kein ganzzahliger Wert.").arg(Text));
    }
    m_text = Text;
    m_leer = false;
    m_geaendert = true;
}

double TGMBErgebnisElement::Get_Zahl() const
{
    if (m_leer || m_nurText)
        return 0;
    return static_cast<double>(Betrag_aus_Text(m_text));
}

qint64 TGMBErgebnisElement::Get_Ganzzahl() const
{
    return static_cast<qint64>(std::nearbyint(Get_Zahl()));
}

double TGMBErgebnisElement::Zahlwert() const
{
    if (m_art == 1) {
        qint64 i = 0;
        if (!qz::text::strToInt(m_text, i))
            throw qz::EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(m_text));
        return static_cast<double>(i);
    }
    return qz::StrToFloat(m_text);
}

double TGMBErgebnisElement::Get_Wert() const
{
    if (m_leer)
        return 0;
    // 25000 m² give 2.5 ha, and 3500000 € give 3.5 million.
    switch (m_art) {
    case 2: return Zahlwert() / 10000.0;
    case 4: return Zahlwert() / 1000000.0;
    default: return Zahlwert();
    }
}

QString TGMBErgebnisElement::Get_Anzeigetext() const
{
    if (m_leer)
        return QString();
    switch (m_art) {
    case 0: return m_text;
    case 1: return qz::text::formatFloat(kGruppiert, Zahlwert());
    case 2:
    case 4: return qz::text::formatFloat(kZweiStellen, Get_Wert());
    case 8:
        return qz::text::formatFloat(QStringLiteral("+ ") + kGruppiert + QStringLiteral(";- ") + kGruppiert + u';',
                                     Zahlwert());
    case 10: return qz::text::formatFloat(QStringLiteral("0"), Zahlwert());
    default: return qz::text::formatFloat(kZweiStellen, Zahlwert());
    }
}
