#pragma once

// What the tests of the document generators share: a written document read
// back as its bytes, and a hit list of chosen contracts.

#include "platform/data/memorydataset.h"

#include <gtest/gtest.h>

#include <QFile>

namespace qz::test {

inline QString Lese_Dokument(const QString &pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return QString::fromLatin1(f.readAll());
}

// The hit list of a search: ID, ART, DRUCKFLAG (1 = chosen).
struct Trefferliste : data::MemoryDataSet {
    Trefferliste()
    {
        for (const char *name : {"ID", "ART", "DRUCKFLAG"})
            addFieldDef(name, data::FieldType::Integer);
        open();
    }
    void dazu(int id, int art, int druckflag = 1)
    {
        append();
        fieldByName("ID").setValue(id);
        fieldByName("ART").setValue(art);
        fieldByName("DRUCKFLAG").setValue(druckflag);
        post();
    }
};

} // namespace qz::test
