/*
 * Cuts SQL text into literals, comments, parameter markers and the text between them, without
 * parsing the grammar. sqlPieceAt decides from one or two characters what begins at a position and
 * finds its end; the other two functions step from piece to piece with it. Pieces are ranges and
 * views into the caller's text, so that text must outlive them.
 */
#include "platform/firebird/sqlscan.h"

namespace qz::fb {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// End of the literal whose opening quote stands at pos.
qsizetype quotedEnd(QStringView sql, qsizetype pos)
{
    const QChar quote = sql[pos];
    const qsizetype n = sql.size();
    qsizetype i = pos + 1;
    while (i < n) {
        if (sql[i] == quote) {
            // A doubled quote belongs to the literal: for 'it''s' with pos 0 the scan skips the
            // pair at 3 and 4 and returns 7.
            if (i + 1 < n && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return n;
}

} // namespace

SqlPiece sqlPieceAt(QStringView sql, qsizetype pos, SqlSyntax syntax)
{
    const qsizetype n = sql.size();
    const QChar c = sql[pos];
    // At the end of the text this is a null character, which matches none of the second characters
    // tested below.
    const QChar next = pos + 1 < n ? sql[pos + 1] : QChar();
    // The default is one character of outside text; this also covers a lone "-", "/" or ":".
    SqlPiece piece {SqlPieceKind::Text, pos, pos + 1, {}};
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        piece.kind = c == QLatin1Char('\'') ? SqlPieceKind::SingleQuoted : SqlPieceKind::DoubleQuoted;
        piece.end = quotedEnd(sql, pos);
    } else if (syntax.comments && c == QLatin1Char('-') && next == QLatin1Char('-')) {
        const qsizetype eol = sql.indexOf(QLatin1Char('\n'), pos);
        piece.kind = SqlPieceKind::LineComment;
        piece.end = eol < 0 ? n : eol;
    } else if (syntax.comments && c == QLatin1Char('/') && next == QLatin1Char('*')) {
        const qsizetype close = sql.indexOf(QLatin1String("*/"), pos + 2);
        piece.kind = SqlPieceKind::BlockComment;
        piece.end = close < 0 ? n : close + 2;
    } else if (syntax.parameters && c == QLatin1Char('?')) {
        piece.kind = SqlPieceKind::PositionalParam;
    } else if (syntax.parameters && c == QLatin1Char(':') && next == QLatin1Char('"')) {
        // a quoted name ends at the next quote
        const qsizetype close = sql.indexOf(QLatin1Char('"'), pos + 2);
        const qsizetype stop = close < 0 ? n : close;
        piece.kind = SqlPieceKind::NamedParam;
        // For :"My Col" at pos 0 the closing quote is at 8: the name is the 6 characters from 2,
        // and the piece ends at 9.
        piece.name = sql.sliced(pos + 2, stop - pos - 2);
        piece.end = close < 0 ? n : close + 1;
    } else if (syntax.parameters && c == QLatin1Char(':') && isNameStart(next)) {
        qsizetype i = pos + 1;
        while (i < n && isNameChar(sql[i]))
            ++i;
        piece.kind = SqlPieceKind::NamedParam;
        piece.name = sql.sliced(pos + 1, i - pos - 1);
        piece.end = i;
    }
    return piece;
}

QList<SqlPiece> sqlPieces(QStringView sql, SqlSyntax syntax)
{
    QList<SqlPiece> pieces;
    for (qsizetype i = 0; i < sql.size();) {
        const SqlPiece piece = sqlPieceAt(sql, i, syntax);
        // Single outside characters are joined by extending the last piece. Every piece is at
        // least one character long, so the loop moves on.
        if (piece.kind == SqlPieceKind::Text && !pieces.isEmpty() && pieces.last().kind == SqlPieceKind::Text)
            pieces.last().end = piece.end;
        else
            pieces << piece;
        i = piece.end;
    }
    return pieces;
}

qsizetype skipBlanksAndComments(QStringView sql, qsizetype pos)
{
    while (pos < sql.size()) {
        if (sql[pos].isSpace()) {
            ++pos;
            continue;
        }
        // Uses the default syntax, which knows comments. In "  -- x\nSELECT" the comment ends
        // before the line break, the break is skipped as a blank, and the result is 7.
        const SqlPiece piece = sqlPieceAt(sql, pos);
        if (!piece.isComment())
            break;
        pos = piece.end;
    }
    return pos;
}

} // namespace qz::fb
