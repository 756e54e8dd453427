#pragma once

#include <QStringList>

namespace qz::documents {

// The captions and texts of the criteria stated for the search whose hits
// the result list shows; false (both empty) without a result list.
bool Suchkriterien_Lesen(QStringList &bezeichnungen, QStringList &kriterien);

} // namespace qz::documents
