#pragma once

#include <QString>

namespace qz::fb {

// A database name as Firebird's client takes it: a server ("host:path",
// "host/port:path", "[::1]/port:path") or a file the engine on this machine
// opens (every other name: "/pfad/datei", "C:\pfad\datei", "datei").
//
// A name whose part before the first ":" is no host name, or is one letter
// only ("C:"), names a file. The port may also be a service name
// ("host/gds_db:path").
struct DatabaseName {
    // "host" or "host/port"; empty for a file of this machine
    QString server;
    // the path on the server, or the whole name of a file of this machine
    QString path;

    bool onServer() const { return !server.isEmpty(); }
    // The name again: server ":" path, or the path.
    QString toString() const;
    // The same name in a folder (a folder's name, with or without its
    // separator, and a file name): the separator of the path ("\" when it
    // holds backslashes only, else "/") goes between.
    static DatabaseName inFolder(const QString &folder, const QString &file);
};

DatabaseName parseDatabaseName(const QString &name);

// The folder with its separator ("/", or "\" for a path that holds
// backslashes only); the server part of a server's folder stays in front.
QString withFolderSeparator(const QString &folder);

} // namespace qz::fb
