#pragma once

// The exchange file of plausibility rules (".qzx": XML, root
// "exportdaten_QUENDRA_Plausi" version "11.0", the rules as "pruefung", then
// the message kinds they use as "meldung") and the insertion of a capture
// field's joins into a rule's statement.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace qz::dbwart {

inline const QString kQzxWurzel = QStringLiteral("exportdaten_QUENDRA_Plausi");
inline const QString kQzxFalscheDatei =
    QStringLiteral("Der Import wird abgebrochen, da es sich um keine kompatible QZX-Datei handelt.");

// One element of the file: its child elements by name (lower case) and
// their texts, in file order.
using Qzx_Eintrag = QList<QPair<QString, QString>>;

struct Qzx_Inhalt {
    QList<Qzx_Eintrag> pruefungen;
    QList<Qzx_Eintrag> meldungen;
};

// The children of a rule and of a kind, in the file's order.
const QStringList &Qzx_Pruefungsfelder(); // aktiv, bez, beschreibung, meldungsart, sqlstatement
const QStringList &Qzx_Meldungsfelder(); // id, bez, prioritaet, sichtbar, standard, zeile

// The document (UTF-8, standalone, indented).
QByteArray Qzx_Schreiben(const Qzx_Inhalt &inhalt);
// Reads a document; nothing when it cannot be read or its root is another.
// Elements other than "pruefung" and "meldung" are passed over.
std::optional<Qzx_Inhalt> Qzx_Lesen(const QByteArray &daten);

// The join lines of a field's statement: after a line "FROM" every line,
// except the contract table, the committee table and its join to the
// contracts, up to the session line of STATISTIK_TEMP.
QStringList Feld_Join_Zeilen(const QStringList &feldSql);
// The joins already in a rule's FROM clause (each "LEFT JOIN"/"LEFT OUTER
// JOIN" to the next), trimmed and in upper case.
QStringList Vorhandene_Joins(const QStringList &statement);
// The statement with those join lines that it does not hold yet: inserted
// before the first WHERE, else appended.
QStringList Joins_Einfuegen(const QStringList &statement, const QStringList &joinZeilen);

} // namespace qz::dbwart
