#pragma once

// A key table: maps the program's own code of one attribute (the ID of a
// lookup-list entry, a district key, a text) to the code an outside
// recipient expects. It is read from a text file (key, tab, value per
// line), from an XML file (pairs of the elements "quendra" and "ausgabe"
// below a base node) or from two columns of a table of the main database.
// Keys need not be unique: every lookup takes the first matching element.
// The list never shows a message: the loaders return false with an error
// text for the caller to show.

#include "officialstats/common/tschluesselelement.h"

#include <QString>

#include <memory>
#include <vector>

namespace qz::fb {
class Database;
}

class TSchluesselliste
{
public:
    TSchluesselliste() = default;
    TSchluesselliste(const TSchluesselliste &) = delete;
    TSchluesselliste &operator=(const TSchluesselliste &) = delete;

    // Free for the caller to tell its lists apart; the list never reads it.
    QString Name;

    int Element_Hinzufuegen(std::unique_ptr<TSchluesselelement> element);
    void Hinzufuegen(const QString &schluessel, const QString &wert);
    void Leeren();
    // A negative or unknown index does nothing.
    void Loeschen(int index);
    int Anzahl() const { return static_cast<int>(m_elemente.size()); }
    const TSchluesselelement &GetElement(int index) const { return m_elemente.at(static_cast<size_t>(index)); }

    // The first element whose key equals the trimmed key exactly (case
    // matters); -1 when none does.
    int IndexVonSchluessel(const QString &schluessel) const;
    void Wert_Suchen(const QString &schluessel, bool &gefunden, QString &wert) const;

    // Lines of code page 1252, each a key, the separator and a value (a line
    // without the separator gives an empty key); a line beginning with the
    // comment prefix and an empty line are skipped. A file that cannot be
    // read, one that holds nothing and one of another kind
    // (Lesegrenzen::Pruefe_Ganze_Textdatei; a list kept by hand may end
    // without a line break) are refused and leave the list as it was.
    bool Laden_aus_Textdatei(const QString &datei, QChar trenner, const QString &kommentar, QString &fehler);
    // The children named `element` of the base node (a path of element
    // names from the document); a document with a DTD or entity
    // declarations is refused.
    bool Laden_aus_XML(const QString &datei, const QString &basisknoten, const QString &element,
                       const QString &schluesselname, const QString &wertname, QString &fehler);
    // The rows of two columns of a table, in the order the server returns
    // them, in a transaction of its own that is rolled back.
    bool Laden_aus_Datenbank(qz::fb::Database &datenbank, const QString &tabelle, const QString &schluesselspalte,
                             const QString &wertspalte, QString &fehler);

private:
    // by value: a table of a million short lines stays within a small
    // multiple of its file
    std::vector<TSchluesselelement> m_elemente;
};
