#pragma once

// Where this user's secrets are kept (passwords the programs must send on):
// the desktop keyring where one runs, else secrets.ini beside the user's
// settings, a file only the user may read and write. A secret is never kept
// in the settings files themselves.

#include <QString>

namespace qz::Geheimablage {

// The name of a secret from a settings key ("Software\A\B") and a value
// name: lower case, "/" between the parts.
QString Name(const QString &key, const QString &wertName);

// The stored secret, empty when none is stored.
QString Lesen(const QString &name);
// Stores the secret: in the keyring (a copy in the file goes), else in the
// file. Raises std::runtime_error when the file cannot be written.
void Schreiben(const QString &name, const QString &wert);

} // namespace qz::Geheimablage
