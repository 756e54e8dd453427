#pragma once

// printf-style lines of a calculation protocol with the numbers in the
// German notation (decimal comma): the directives %d, %s, %f, %e with an
// optional width and precision (%15.5f, %.8f, %3d, %e). Anything else is
// copied as it stands.

#include <QString>
#include <QVariant>

#include <initializer_list>

namespace qz::derivations {

QString Protokollzeile(const char *muster, std::initializer_list<QVariant> werte);

} // namespace qz::derivations
