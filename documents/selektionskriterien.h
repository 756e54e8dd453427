#pragma once

#include <QString>
#include <QStringList>

namespace qz::documents {

// The stated criteria of a search as the documents show them: per
// criterion its caption in bold ("\b " caption "\b0 "), a blank and its
// text, the criteria joined by "; ".
class Selektionskriterien
{
public:
    // For RTF documents: caption and text escaped (the NOT sign "\" shows
    // as one backslash in the document). Empty without criteria.
    static QString Ausgabe_der_Selektionskriterien(const QStringList &bezeichnungen, const QStringList &kriterien);
    // For plain outputs: the texts as they are.
    static QString Ausgabe_der_Selektionskriterien_KeinRTF(const QStringList &bezeichnungen,
                                                           const QStringList &kriterien);
    // The fixed explanation of the criteria operators.
    static QString Ausgabe_der_Logischen_Operatoren();
    static QString Ausgabe_der_Logischen_Operatoren_KeinRTF();
    // What the documents put into "@SELEKTIONSKRITERIEN@": the criteria,
    // two paragraphs and the operators.
    static QString Kriterien_und_Operatoren(const QStringList &bezeichnungen, const QStringList &kriterien);
};

} // namespace qz::documents
