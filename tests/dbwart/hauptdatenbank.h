#pragma once

#include "dbwart/allgemein.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace qz::test {

// A test copy of the main database under its own file name, as the
// administration tool opens it from a folder.
struct Hauptdatenbank {
    Hauptdatenbank()
    {
        datei = QDir(db.folder()).filePath(dbwart::kQuendraDatei);
        EXPECT_TRUE(QFile::rename(db.path(), datei));
    }
    TestDatabase db;
    QString datei;
};

} // namespace qz::test
