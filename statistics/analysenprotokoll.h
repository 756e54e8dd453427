#pragma once

#include <QString>
#include <QStringList>

class TMatrix;

// What the analyses share for their messages and protocols.
namespace qz::statistics {

// An information box with an OK button.
void Analysenhinweis(const QString &text);
// The title, the matrix's rows and an empty line.
void Matrix_Protokollieren(QStringList &protokoll, const QString &titel, const TMatrix &matrix);
// The headings of the computations in the protocol: a line of 100 "*",
// the title, a line of 100 "*".
enum class Ueberschrift { Hypothesentest, Signifikanzanalyse };
void Ueberschrift_Protokollieren(QStringList &protokoll, Ueberschrift ueberschrift);

} // namespace qz::statistics
