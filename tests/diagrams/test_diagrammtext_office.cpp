// The text document of a diagram in a real LibreOffice: the shipped
// template filled with statistics and escaped criteria, the chart picture
// put in place of "@DIAGRAMM@", the document saved and the office closed.

#include "diagrams/diagrammtextdokument.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "tests/support/recordingdialogs.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz::diagrams;

TEST(DiagrammtextOfficeTest, ThePictureStandsInTheSavedDocument)
{
    if (!qz::documents::TUtilsWord_LibreOffice::Installiert())
        GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
    QTemporaryDir dir;
    qz::test::RecordingDialogs dialoge;
    const QString ordner = dir.path() + QStringLiteral("/vorlagen/");
    Vorlage_Bereitstellen(ordner);
    const QString vorlage = Vorlage_Pruefen(ordner);
    ASSERT_FALSE(vorlage.isEmpty());
    QImage bild(60, 40, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    const QString bildpfad = dir.filePath(QStringLiteral("Diagramm.png"));
    ASSERT_TRUE(bild.save(bildpfad));
    qz::documents::Texteinstellungen e;
    e.Benutzer = QStringLiteral("MK");
    e.Seitenzahl_Ja = true;
    const QList<Kennwertgruppe> baum = {{QStringLiteral("Gesamt"), {{QStringLiteral("Anzahl"), QStringLiteral("2")}}}};
    const QString ziel = Zieldatei(dir.filePath(QStringLiteral("Protokoll")));
    ASSERT_TRUE(Dokument_Schreiben(vorlage, ziel,
                                   Platzhalter(e, Statistiktext(baum),
                                               Kriterientext({QStringLiteral("Ort")}, {QStringLiteral("{Nord}\\Süd")}),
                                               QDate(2024, 5, 6))));
    qz::documents::TUtilsWord_LibreOffice w;
    const bool eingefuegt = Bild_Einfuegen(w, ziel, bildpfad);
    qz::documents::TUtilsWord_LibreOffice::Buero_Beenden();
    ASSERT_TRUE(eingefuegt) << dialoge.texts().join(QLatin1Char('\n')).toStdString();
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_FALSE(rtf.contains("@DIAGRAMM@"));
    EXPECT_TRUE(rtf.contains("\\pict")) << "kein Bild im Dokument";
    EXPECT_TRUE(rtf.contains("Gesamt"));
    EXPECT_TRUE(rtf.contains("Nord"));
    EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join(QLatin1Char('\n')).toStdString();
}
