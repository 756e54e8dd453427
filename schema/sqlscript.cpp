/*
 * Cuts a script into statements in one pass, collecting text in a buffer that is flushed whenever
 * the current terminator turns up. The terminator is state of that pass, so a SET TERM affects
 * only what follows it. Leading comments are stripped both to recognise a statement's start and to
 * clean the result.
 */
#include "schema/sqlscript.h"

#include "platform/firebird/sqlscan.h"

namespace qz::schema {

namespace {

QString stripLeadingComments(const QString &s)
{
    return s.mid(fb::skipBlanksAndComments(s)).trimmed();
}

} // namespace

QStringList leadingWords(const QString &statement, int count)
{
    const QString s = stripLeadingComments(statement);
    QStringList words;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && words.size() < count) {
        while (i < n && s[i].isSpace())
            ++i;
        const qsizetype start = i;
        while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_') || s[i] == QLatin1Char('$')))
            ++i;
        // A character that cannot belong to a word ends the list early, so callers must check the
        // size: "INSERT INTO T(A)" with count 4 gives INSERT, INTO, T.
        if (i == start)
            break;
        words << s.mid(start, i - start).toUpper();
    }
    return words;
}

QStringList splitSqlScript(const QString &script)
{
    QStringList out;
    QString term = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto flush = [&] {
        const QString st = stripLeadingComments(current);
        current.clear();
        if (st.isEmpty())
            return;
        const QStringList w = leadingWords(st, 2);
        if (w.size() == 2 && w[0] == QLatin1String("SET") && w[1] == QLatin1String("TERM"))
            return;
        out << st;
    };
    while (i < n) {
        const fb::SqlPiece piece = fb::sqlPieceAt(script, i);
        // Copied whole, so a terminator inside a string or comment does not end the statement.
        if (piece.kind != fb::SqlPieceKind::Text) {
            current += QStringView(script).sliced(i, piece.length());
            i = piece.end;
            continue;
        }
        const QChar c = script[i];
        // SET TERM changes the terminator; it ends with the old one
        if (stripLeadingComments(current).isEmpty()
            && script.mid(i, 8).compare(QLatin1String("SET TERM"), Qt::CaseInsensitive) == 0) {
            // For "SET TERM ^ ;" the old ";" is found and "^" becomes the terminator; without an
            // old terminator the rest of the script is consumed.
            const qsizetype end = script.indexOf(term, i + 8);
            const QString arg = script.mid(i + 8, (end < 0 ? n : end) - i - 8).trimmed();
            i = end < 0 ? n : end + term.size();
            if (!arg.isEmpty())
                term = arg;
            current.clear();
            continue;
        }
        if (script.mid(i, term.size()) == term) {
            i += term.size();
            flush();
            continue;
        }
        current += c;
        ++i;
    }
    // The last statement may lack a terminator.
    flush();
    return out;
}

} // namespace qz::schema
