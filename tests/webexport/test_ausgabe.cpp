// The document and the archive of the web-edition export.
#include "webexport/tausgabe_zkps.h"
#include "webexport/tvertrag.h"
#include "webexport/tzkps_schluesseltabellen.h"

#include "tests/support/zipteil.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

using namespace qz::webexport;

namespace {

// Tests of the export writer on records built by hand, without a database. A test fills the list
// of contracts, and the write helper hands it to the writer, takes the document out of the
// finished archive and parses it. The temporary folder, the key tables and the contracts belong to
// the fixture, so they are new for each test. Contracts must be in the list before the helper
// runs. The path rules at the end need no fixture.
class Ausgabe : public ::testing::Test
{
protected:
    // The client goes into a member and the sub-market into a field of the record; the writer
    // decides by the sub-market whether the contract appears at all.
    std::unique_ptr<TVertrag> Vertrag(const QString &teilmarkt, const QString &mandant = QStringLiteral("GAA Köln"))
    {
        auto v = std::make_unique<TVertrag>(tabellen);
        v->Mandant = mandant;
        v->Setze_Wert(QStringLiteral("teilmarkt"), teilmarkt);
        return v;
    }

    // Writes the records as "<name>" into the folder; the document read
    // back from the archive.
    QDomDocument Schreiben(const QString &name = QStringLiteral("Export.zip"))
    {
        TAusgabe_ZKPS a;
        // The writer is given the path of the document, not of the archive: "Export.zip" becomes
        // "Export.xml" here, and the archive is then found beside it as Export.zip.
        a.Dateiname = QDir(dir.path()).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".xml"));
        a.Erzeuge_Exportdatei(vertraege);
        const QByteArray xml =
            qz::test::Zip_Teil(QDir(dir.path()).filePath(QStringLiteral("Export.zip")), "Export.xml");
        QDomDocument d;
        // A missing archive or part gives empty bytes, which do not parse, so the failure shows
        // here. The null elements of an empty document can still be walked without a crash.
        EXPECT_TRUE(d.setContent(xml)) << xml.constData();
        return d;
    }

    QTemporaryDir dir;
    // Declared before the contracts, which are constructed with these tables, so the contracts are
    // destroyed first.
    TZKPS_Schluesseltabellen tabellen;
    std::vector<std::unique_ptr<TVertrag>> vertraege;
};

// Direct child elements only, in document order. A null element gives an empty list, so a missing
// record fails the comparison.
QStringList Kinder(const QDomElement &e)
{
    QStringList namen;
    for (QDomElement k = e.firstChildElement(); !k.isNull(); k = k.nextSiblingElement())
        namen << k.tagName();
    return namen;
}

} // namespace

TEST_F(Ausgabe, RootCarriesItsSevenAttributesInOrder)
{
    vertraege.push_back(Vertrag(QStringLiteral("VERTRAG_BEB_GS")));
    Schreiben();
    // The raw bytes are compared because a parsed QDomDocument does not promise the order of
    // attributes.
    const QByteArray xml = qz::test::Zip_Teil(QDir(dir.path()).filePath(QStringLiteral("Export.zip")), "Export.xml");
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"))
        << xml.left(80).constData();
    // Only the file name was set on the writer, hence the empty date, filter and user and the time
    // of midnight.
    EXPECT_TRUE(xml.contains("<quendra-export xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" datum=\"\" "
                             "filter=\"\" user=\"\" serverkennung=\"quendra_desktop\" "
                             "xsi:noNamespaceSchemaLocation=\"quendra-export.xsd\" zeit=\"00:00:00\">"))
        << xml.constData();
}

TEST_F(Ausgabe, FieldsInTableOrderKindOneAsAttributeThenMandantAndContainers)
{
    auto v = Vertrag(QStringLiteral("VERTRAG_WE"));
    // The fields are set in another order than the one expected below, so the result can only come
    // from the field table.
    v->Setze_Wert(QStringLiteral("l_kauffallgeeignet"), QStringLiteral("ja"));
    v->Setze_Wert(QStringLiteral("regnr"), QStringLiteral("17"));
    // The decimal comma of the value becomes a point in the document: "150000,5" is read back as
    // "150000.5".
    v->Setze_Wert(QStringLiteral("gesamtkaufpreis"), QStringLiteral("150000,5"));
    // residential units from two lists share one container, in list order
    v->Neuer_Satz(TVertrag::Liste::Ertrag_Wohnen, Satzart::Ertrag_Wohnen)
        .Setze_Wert(QStringLiteral("nr_mp"), QStringLiteral("1"));
    // Created between the two lists of residential units, yet its container comes last: containers
    // do not follow the order of creation either.
    v->Neuer_Satz(TVertrag::Liste::Grundbuch, Satzart::Grundbuch)
        .Setze_Wert(QStringLiteral("grundbuchblatt"), QStringLiteral("4711"));
    // Another list but the same record kind as above, so this unit lands as the second item of
    // t_ertraege_wohnen.
    v->Neuer_Satz(TVertrag::Liste::Mieteinheiten, Satzart::Ertrag_Wohnen)
        .Setze_Wert(QStringLiteral("nr_mp"), QStringLiteral("2"));
    // a record without values still writes its item with the designation
    v->Neuer_Satz(TVertrag::Liste::Foto, Satzart::Foto);
    // an empty list writes nothing
    v->Erzeuge_Liste(TVertrag::Liste::Kaufpreiskorrektur);
    vertraege.push_back(std::move(v));
    // QDom nodes are reference counted, so this element keeps its subtree after the temporary
    // document is gone.
    const QDomElement vertrag = Schreiben().documentElement().firstChildElement(QStringLiteral("t_vertrag"));
    EXPECT_EQ(Kinder(vertrag), (QStringList {QStringLiteral("regnr"), QStringLiteral("teilmarkt"),
                                             QStringLiteral("gesamtkaufpreis"), QStringLiteral("l_kauffallgeeignet"),
                                             QStringLiteral("mandant"), QStringLiteral("t_ertraege_wohnen"),
                                             QStringLiteral("t_foto"), QStringLiteral("t_grundbuch")}));
    EXPECT_EQ(vertrag.firstChildElement(QStringLiteral("gesamtkaufpreis")).text(), QStringLiteral("150000.5"));
    const QDomElement geeignet = vertrag.firstChildElement(QStringLiteral("l_kauffallgeeignet"));
    EXPECT_EQ(geeignet.attribute(QStringLiteral("text")), QStringLiteral("ja"));
    // A field of kind one carries its value in the attribute "text" alone and has no content.
    EXPECT_FALSE(geeignet.hasChildNodes());
    EXPECT_EQ(vertrag.firstChildElement(QStringLiteral("mandant")).text(), QStringLiteral("GAA Köln"));
    const QDomElement wohnen = vertrag.firstChildElement(QStringLiteral("t_ertraege_wohnen"));
    QStringList nummern;
    for (QDomElement i = wohnen.firstChildElement(QStringLiteral("item")); !i.isNull();
         i = i.nextSiblingElement(QStringLiteral("item"))) {
        nummern << i.firstChildElement(QStringLiteral("nr_mp")).text();
        EXPECT_EQ(Kinder(i).last(), QStringLiteral("mandant"));
    }
    EXPECT_EQ(nummern, (QStringList {QStringLiteral("1"), QStringLiteral("2")}));
    const QDomElement foto =
        vertrag.firstChildElement(QStringLiteral("t_foto")).firstChildElement(QStringLiteral("item"));
    EXPECT_EQ(Kinder(foto), QStringList {QStringLiteral("mandant")});
}

TEST_F(Ausgabe, ContractsWithoutSubMarketStayOut)
{
    // The sub-market "-1" marks a contract that is not written, although the record has fields.
    vertraege.push_back(Vertrag(QStringLiteral("-1")));
    vertraege.push_back(Vertrag(QStringLiteral("VERTRAG_TE")));
    auto leer = std::make_unique<TVertrag>(tabellen); // no field at all: no element
    vertraege.push_back(std::move(leer));
    const QDomElement wurzel = Schreiben().documentElement();
    // Three records went in; only the one with a real sub-market comes out.
    EXPECT_EQ(wurzel.elementsByTagName(QStringLiteral("t_vertrag")).size(), 1);
    EXPECT_EQ(wurzel.firstChildElement().firstChildElement(QStringLiteral("teilmarkt")).text(),
              QStringLiteral("VERTRAG_TE"));
}

TEST_F(Ausgabe, TheArchiveAloneRemainsAndReplacesAnOlderOne)
{
    const QString zip = QDir(dir.path()).filePath(QStringLiteral("Export.zip"));
    {
        // The old file is no valid archive, so the writer has to replace it and cannot add to it.
        // The block closes it before the export starts.
        QFile alt(zip);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    QFile foto(QDir(dir.path()).filePath(QStringLiteral("1.jpg")));
    ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
    foto.write("JPEG");
    // Closing flushes the bytes to disk; otherwise the writer could pack an empty picture.
    foto.close();
    auto v = Vertrag(QStringLiteral("VERTRAG_WE"));
    // The record holds the bare file name; the picture itself lies in the folder of the export.
    v->Neuer_Satz(TVertrag::Liste::Foto, Satzart::Foto).Setze_Wert(QStringLiteral("file"), QStringLiteral("1.jpg"));
    vertraege.push_back(std::move(v));
    Schreiben();
    // Both the document and the picture are gone from the folder once they are packed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("Export.zip")});
    EXPECT_EQ(qz::test::Zip_Teil(zip, "1.jpg"), QByteArray("JPEG"));
    EXPECT_FALSE(qz::test::Zip_Teil(zip, "Export.xml").isEmpty());
}

TEST(Ausgabepfade, ExtensionsOfDocumentAndArchive)
{
    EXPECT_EQ(TAusgabe_ZKPS::XML_Pfad(QStringLiteral("/a/Export.xml")), QStringLiteral("/a/Export.xml"));
    // Only the lower-case ending ".xml" counts as present; with any other spelling it is appended.
    EXPECT_EQ(TAusgabe_ZKPS::XML_Pfad(QStringLiteral("/a/Export.XML")), QStringLiteral("/a/Export.XML.xml"));
    EXPECT_EQ(TAusgabe_ZKPS::XML_Pfad(QStringLiteral("/a/Export")), QStringLiteral("/a/Export.xml"));
    EXPECT_EQ(TAusgabe_ZKPS::Zip_Pfad(QStringLiteral("/a/Export.xml")), QStringLiteral("/a/Export.zip"));
    // Only the last ending is exchanged, so the inner ".XML" stays in the name of the archive.
    EXPECT_EQ(TAusgabe_ZKPS::Zip_Pfad(QStringLiteral("/a/Export.XML.xml")), QStringLiteral("/a/Export.XML.zip"));
}
