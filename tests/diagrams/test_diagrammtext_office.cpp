// The text document of a diagram in a real LibreOffice: the shipped
// template filled with statistics and escaped criteria, the chart picture
// put in place of "@DIAGRAMM@", the document saved and the office closed.

#include "diagrams/diagrammtextdokument.h"
#include "documents/uno/tutilsword_libreoffice.h"
#include "tests/support/recordingdialogs.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz::diagrams;

namespace {

// The shipped template in a folder of its own; a chart picture of the size
// put into a document filled from it, the office ended afterwards.
class DiagrammtextOfficeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qz::documents::TUtilsWord_LibreOffice::Installiert())
            GTEST_SKIP() << "LibreOffice Writer ist nicht installiert";
        const QString ordner = dir.path() + QStringLiteral("/vorlagen/");
        Vorlage_Bereitstellen(ordner);
        vorlage = Vorlage_Pruefen(ordner);
        ASSERT_FALSE(vorlage.isEmpty());
    }
    // Writes the document and puts the picture in; false when it failed.
    bool mitBild(const QString &ziel, const qz::documents::Tauschliste &platzhalter, QSize groesse,
                 Qt::GlobalColor farbe)
    {
        QImage bild(groesse, QImage::Format_RGB32);
        bild.fill(farbe);
        const QString bildpfad = dir.filePath(QStringLiteral("Diagramm.png"));
        if (!bild.save(bildpfad) || !Dokument_Schreiben(vorlage, ziel, platzhalter))
            return false;
        qz::documents::TUtilsWord_LibreOffice w;
        const bool eingefuegt = Bild_Einfuegen(w, ziel, bildpfad);
        qz::documents::TUtilsWord_LibreOffice::Buero_Beenden();
        return eingefuegt;
    }
    static QByteArray lesen(const QString &datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    qz::test::RecordingDialogs dialoge;
    QString vorlage;
};

} // namespace

TEST_F(DiagrammtextOfficeTest, ThePictureStandsInTheSavedDocument)
{
    qz::documents::Texteinstellungen e;
    e.Benutzer = QStringLiteral("MK");
    e.Seitenzahl_Ja = true;
    const QList<Kennwertgruppe> baum = {{QStringLiteral("Gesamt"), {{QStringLiteral("Anzahl"), QStringLiteral("2")}}}};
    const QString ziel = Zieldatei(dir.filePath(QStringLiteral("Protokoll")));
    ASSERT_TRUE(
        mitBild(ziel,
                Platzhalter(e, Statistiktext(baum),
                            Kriterientext({QStringLiteral("Ort")}, {QStringLiteral("{Nord}\\Süd")}), QDate(2024, 5, 6)),
                QSize(60, 40), Qt::blue))
        << dialoge.texts().join(QLatin1Char('\n')).toStdString();
    const QByteArray rtf = lesen(ziel);
    EXPECT_FALSE(rtf.contains("@DIAGRAMM@"));
    EXPECT_TRUE(rtf.contains("\\pict")) << "kein Bild im Dokument";
    EXPECT_TRUE(rtf.contains("Gesamt"));
    EXPECT_TRUE(rtf.contains("Nord"));
    EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join(QLatin1Char('\n')).toStdString();
}

// A chart as wide as the diagram window stays within the page: it is shrunk
// to the width between the margins, its proportions kept.
TEST_F(DiagrammtextOfficeTest, AWideChartIsShrunkToTheTextWidth)
{
    const QString ziel = Zieldatei(dir.filePath(QStringLiteral("Breit")));
    ASSERT_TRUE(mitBild(ziel, Platzhalter({}, QString(), QString(), QDate(2024, 5, 6)), QSize(1200, 400), Qt::yellow))
        << dialoge.texts().join(QLatin1Char('\n')).toStdString();
    const QString rtf = QString::fromLatin1(lesen(ziel));
    auto zahl = [&rtf](const char *wort) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\\\\%1(\\d+)").arg(QLatin1String(wort))).match(rtf);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    const int seite = zahl("paperw"), links = zahl("margl"), rechts = zahl("margr");
    // the shown size: the picture's goal scaled by its percentages
    auto skala = [&zahl](const char *wort) {
        const int prozent = zahl(wort);
        return prozent > 0 ? prozent / 100.0 : 1.0;
    };
    const int breite = int(zahl("picwgoal") * skala("picscalex")), hoehe = int(zahl("pichgoal") * skala("picscaley"));
    ASSERT_GT(seite, 0);
    ASSERT_GT(breite, 0);
    EXPECT_LE(breite, seite - std::max(links, 0) - std::max(rechts, 0) + 20)
        << "Bild " << breite << " twips, Seite " << seite << ", Ränder " << links << "/" << rechts;
    EXPECT_NEAR(double(breite) / hoehe, 3.0, 0.05);
}
