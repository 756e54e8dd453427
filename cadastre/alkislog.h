#pragma once

#include <QString>

// What the cadastre classes write to the program's XML log (the root
// logger): nothing while that log is not started.
namespace qz::cadastre {

void Log_Info(const QString &Text);
void Log_Fehler(const QString &Text);

} // namespace qz::cadastre
