#pragma once

#include <QString>
#include <QStringList>

namespace qz::schema {

// Splits an isql script into its statements: statements end with the
// current terminator (";" unless "SET TERM x ;" changed it), strings and
// comments are kept whole, SET TERM itself and empty statements are
// dropped, comment lines before a statement are dropped.
QStringList splitSqlScript(const QString &script);

// First words of a statement, upper-cased, comments skipped.
QStringList leadingWords(const QString &statement, int count);

} // namespace qz::schema
