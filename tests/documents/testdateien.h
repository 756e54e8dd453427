#pragma once

// Files and settings of the document tests.

#include "documents/texteinstellungen.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QFile>

namespace qz::test {

inline void Schreibe_Datei(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Every folder below basis (ending with "/"), the user "MUE".
inline documents::Texteinstellungen Testeinstellungen(const QString &basis)
{
    documents::Texteinstellungen e;
    e.Pfad_Textvorlagen = basis + "Textvorlagen/";
    e.Pfad_Kaufpreisauskuenfte = basis + "Auskuenfte/";
    e.Pfad_Statistiken = basis + "Statistiken/";
    e.Pfad_Auswertungen = basis + "Auswertungen/";
    e.Pfad_Temp = basis + "Temp/";
    e.Benutzer = "MUE";
    return e;
}

} // namespace qz::test
