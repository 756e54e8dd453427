#pragma once

#include <QStringList>

namespace qz::documents {

// Puts the shipped templates of the reports to the upper committee and to
// the statistics bodies into the template folder where they are missing.
void Statistikvorlagen_Bereitstellen(const QString &ordner, const QStringList &namen);

} // namespace qz::documents
