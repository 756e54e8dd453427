#pragma once

// The one reader of SQL text: it tells apart the outside text, literals in
// single and double quotes, comments and parameter markers, so that code
// that splits, rewrites or searches statements leaves literals and comments
// alone. What a double-quoted piece means is the caller's business: a
// quoted name in SQL dialect 3, a string literal in dialect 1.

#include <QList>
#include <QString>
#include <QStringView>

namespace qz::fb {

enum class SqlPieceKind {
    Text, // outside text
    SingleQuoted, // '...'; a doubled quote inside stands for one
    DoubleQuoted, // "..."; likewise
    LineComment, // "--" up to the line break, which stays outside
    BlockComment, // "/*" up to and with "*/"
    NamedParam, // ":NAME" or ':"name"'
    PositionalParam, // "?"
};

struct SqlPiece {
    SqlPieceKind kind = SqlPieceKind::Text;
    qsizetype start = 0;
    qsizetype end = 0; // one past the last character
    QStringView name; // NamedParam: the name without colon and quotes

    qsizetype length() const { return end - start; }
    bool isComment() const { return kind == SqlPieceKind::LineComment || kind == SqlPieceKind::BlockComment; }
    bool isQuoted() const { return kind == SqlPieceKind::SingleQuoted || kind == SqlPieceKind::DoubleQuoted; }
};

// What the scanner looks for besides literals; the rest is outside text.
struct SqlSyntax {
    bool comments = true;
    // ":NAME" (a letter or "_" after the colon, then letters, digits, "_"
    // and "$"), ':"any name"' and "?"
    bool parameters = false;
};

// The piece that begins at pos (0 <= pos < sql.size()): the literal, comment
// or parameter that starts there, else one character of outside text, so
// that a caller can look at each outside character. A literal or comment
// without its end runs to the end of the text.
SqlPiece sqlPieceAt(QStringView sql, qsizetype pos, SqlSyntax syntax = {});

// Every piece of the text in order, runs of outside text as one piece.
QList<SqlPiece> sqlPieces(QStringView sql, SqlSyntax syntax = {});

// The first position at or after pos that is neither blank nor inside a
// comment (sql.size() when there is none).
qsizetype skipBlanksAndComments(QStringView sql, qsizetype pos = 0);

} // namespace qz::fb
