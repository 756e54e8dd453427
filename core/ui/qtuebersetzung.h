#pragma once

#include <QString>

namespace qz {

// Installs Qt's German translations (file, colour and font dialogs, the
// standard buttons, the context menus of text fields) into the running
// application. False when the catalogue is not installed (Debian package
// qt6-translations-l10n); the standard dialogs then speak English.
bool Qt_Uebersetzung_Laden(const QString &sprache = QStringLiteral("de"));

} // namespace qz
