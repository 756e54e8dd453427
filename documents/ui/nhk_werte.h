#pragma once

#include <QString>

namespace qz::documents {

// A field of a building's NHK 2010 or NHK 2000 record as the data module
// shows it; empty when the building has none. The module is closed again.
QString NHK_Wert(int gebaeude, bool nhk2010, const QString &feld);

} // namespace qz::documents
