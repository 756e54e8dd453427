#pragma once

#include <QList>
#include <QString>

namespace qz::documents {

// One replacement of the template engine: every occurrence of Platzhalter
// in a template line becomes Wert. A value taken from the data (Text) is
// written as RTF-escaped plain text and is never searched again by later
// pairs; a fragment the generator builds itself (RTF) is inserted unchanged
// and may hold placeholders that later pairs fill.
struct TauschObjekt {
    QString Platzhalter;
    QString Wert;
    bool Roh = false;

    static TauschObjekt Text(const QString &platzhalter, const QString &wert) { return {platzhalter, wert, false}; }
    static TauschObjekt RTF(const QString &platzhalter, const QString &fragment)
    {
        return {platzhalter, fragment, true};
    }
};

using Tauschliste = QList<TauschObjekt>;

} // namespace qz::documents
