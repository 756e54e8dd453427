#pragma once

// The values a new land row (UNBEBAURLAND) starts with: constant defaults
// and the conversion settings the office keeps in the default store
// (DEFAULTVALUES, table name "UNBEBAURLAND", the column as field), each
// with its fallback for a store that has no entry. The land row's field
// logic fills empty columns from them; a takeover that writes land rows
// without that logic starts each new row with Neue_Zeile.

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <span>

namespace qz::fb {
class Statement;
}

namespace qz::landvorgaben {

inline const QString kTabelle = QStringLiteral("UNBEBAURLAND");

// Kinds of conversion settings: a code (small number), a pair of source and
// group texts (filled as a pair, or each on its own), a flag (stored as
// "Wahr"/"Falsch"), and the land price flag, which is never learned.
enum class Art { Code, Paar, PaarEinzeln, Flag, Bodenpreis };
struct Vorgabe {
    Art art;
    const char *spalte; // a pair: the stem, _QUELLE and _GRUPPE follow
    int rueckfall;
};
// In the order they are read and learned.
std::span<const Vorgabe> Vorgaben();
QString Quelle(const Vorgabe &v);
QString Gruppe(const Vorgabe &v);

// Constant defaults of empty columns.
struct Konstante {
    const char *spalte;
    int wert;
};
std::span<const Konstante> Konstanten();
// Set after the store's settings.
inline constexpr Konstante kZuschlaegeFlag {"BP_ANP_ZUSCHLAEGE_FLAG", 0};

// The store's entries of the land row (upper-cased field → text), the first
// entry of a field counting, read through the statement (its text is set
// when it has none).
QString Abfrage();
QHash<QString, QString> Lies_Gespeicherte(fb::Statement &Anweisung);

// A stored text as a code; the fallback when the text is no whole number.
int Code(const QHash<QString, QString> &Gespeichert, const Vorgabe &v);
// A stored text as a flag, 1 or 0.
int Flag(const QHash<QString, QString> &Gespeichert, const Vorgabe &v);

// The columns and values of a new, empty land row (the key dates and the
// contract key aside).
QVariantMap Neue_Zeile(const QHash<QString, QString> &Gespeichert);

} // namespace qz::landvorgaben
