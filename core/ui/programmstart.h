#pragma once

#include <QIcon>
#include <QString>

#include <functional>

namespace qz {

// Runs one of the suite's tools in its application object: names the
// program and its window symbol, loads Qt's German texts and makes German
// numbers and dates Qt's default, shows the messages in message boxes and
// the wait cursor as the application's cursor while lauf runs, and takes
// these services down afterwards. Gives lauf's exit code.
int Programm_Ausfuehren(const QString &name, const QIcon &symbol, const std::function<int()> &lauf);

} // namespace qz
