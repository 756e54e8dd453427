#pragma once

// Whether a file named by outside data (a path in an answer of another
// program, a stored picture path) lies inside one of the office's folders.
// Both sides are compared as the file system resolves them: links and ".."
// lead nowhere else than they point.

#include <QString>
#include <QStringList>

namespace qz::Ablageordner {

// True for an existing file inside the folder (at any depth).
bool Liegt_In(const QString &datei, const QString &ordner);
// True when it lies inside any of the folders.
bool Liegt_In_Einem(const QString &datei, const QStringList &ordner);

} // namespace qz::Ablageordner
