/*
 * Checks buttons that take caption, result, default state and glyph from a kind, and the glyph
 * images they draw. The dialog tests set a kind, show the window and then click or press Escape,
 * reading the outcome from the window's visibility and its result code. The glyph tests walk the
 * glyph enumerations and compare what glyphIcon() returns with the sizes in glyphInfo() or with
 * the XPM resource of the same name. Walking them by integer needs enumerators without gaps.
 */
#include "widgets/controls/ui/buttonglyphs.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/controls/ui/tqzspeedbutton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>

using namespace qz;

namespace {

// bkCancel and bkAbort share the caption "Abbrechen", but only bkCancel answers Escape, so a
// caption does not identify a kind. The caption is also the trace text, so a failure in either row
// reads the same.
TEST(BitBtn, KindsGiveCaptionAndResult)
{
    const struct {
        TBitBtnKind kind;
        const char *caption;
        ModalResult result;
        bool standard; // Enter
        bool abbruch; // Escape
    } faelle[] = {
        {bkOK, "OK", ModalResult::Ok, true, false},
        {bkCancel, "Abbrechen", ModalResult::Cancel, false, true},
        {bkYes, "&Ja", ModalResult::Yes, true, false},
        {bkNo, "&Nein", ModalResult::No, false, true},
        {bkAbort, "Abbrechen", ModalResult::Abort, false, false},
        {bkRetry, "&Wiederholen", ModalResult::Retry, false, false},
        {bkIgnore, "&Ignorieren", ModalResult::Ignore, false, false},
        {bkAll, "&Alle", ModalResult::All, false, false},
        {bkHelp, "&Hilfe", ModalResult::None, false, false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.caption);
        QDialog dialog;
        auto *b = new TQZBitBtn(&dialog);
        b->SetKind(f.kind);
        EXPECT_EQ(b->text(), QString::fromUtf8(f.caption));
        EXPECT_EQ(b->ModalResult(), f.result);
        EXPECT_EQ(b->isDefault(), f.standard);
        EXPECT_EQ(b->Cancel(), f.abbruch);
        EXPECT_FALSE(b->icon().isNull());
        // Shown before the click: in a dialog that was never visible, the check that it has closed
        // would prove nothing.
        dialog.show();
        b->click();
        // bkHelp is the row without a result, so its click must leave the dialog open; the others
        // close it and leave their result in it.
        EXPECT_EQ(dialog.isVisible(), f.result == ModalResult::None);
        if (f.result != ModalResult::None) {
            EXPECT_EQ(dialog.result(), static_cast<int>(f.result));
        }
    }
}

TEST(BitBtn, CaptionOfTheFormAndEscapeOfTheCancelButton)
{
    QDialog dialog;
    auto *ok = new TQZBitBtn(QStringLiteral("&OK"), &dialog);
    ok->SetModalResult(ModalResult::Ok);
    auto *abbrechen = new TQZBitBtn(&dialog);
    abbrechen->SetKind(bkCancel);
    // A window may give its own caption after the kind; the kind, and with it the Escape
    // behaviour, must survive that.
    abbrechen->setText(QStringLiteral("&Abbrechen"));
    EXPECT_EQ(abbrechen->Kind(), bkCancel);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The key goes to the dialog, not to the button, yet the result must be the one of the Cancel
    // button.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), static_cast<int>(ModalResult::Cancel));
}

// A dialog that checks or stores its input in accept(): OK goes through it
// and stays open while it refuses.
class PruefenderDialog : public QDialog
{
public:
    bool erlaubt = false;
    int geprueft = 0;
    void accept() override
    {
        // Counted before the decision, so a refused attempt counts too: two clicks give 2 although
        // only the second one closes the dialog.
        ++geprueft;
        if (erlaubt)
            QDialog::accept();
    }
};

TEST(BitBtn, OkGoesThroughTheDialogsAccept)
{
    PruefenderDialog dialog;
    auto *ok = new TQZBitBtn(&dialog);
    ok->SetKind(bkOK);
    dialog.show();
    ok->click();
    EXPECT_EQ(dialog.geprueft, 1);
    EXPECT_TRUE(dialog.isVisible());
    dialog.erlaubt = true;
    ok->click();
    EXPECT_EQ(dialog.geprueft, 2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(BitBtn, CloseKindClosesItsWindow)
{
    // A plain QWidget has no accept() or result, so this kind has to close the window itself.
    QWidget fenster;
    auto *b = new TQZBitBtn(&fenster);
    b->SetKind(bkClose);
    EXPECT_EQ(b->text(), QStringLiteral("&Schließen"));
    fenster.show();
    b->click();
    EXPECT_FALSE(fenster.isVisible());
}

TEST(BitBtn, EveryGlyphTypeHasItsImage)
{
    for (int t = btnGlyphAssistent; t <= btnGlyphAcrobat; ++t) {
        const GlyphInfo &g = glyphInfo(static_cast<TQZButtonGlyphType>(t));
        SCOPED_TRACE(g.name);
        const QIcon icon = glyphIcon(QLatin1String(g.name), g.images);
        ASSERT_FALSE(icon.isNull());
        // The icon offers the size of a single image even when its file holds several side by
        // side.
        EXPECT_EQ(icon.availableSizes().value(0), g.size);
    }
    for (const char *name : {"QZIBBTNDROPDOWN", "QZIBBTNDRPDWNMOD", "QZIBBTNLIST"})
        EXPECT_EQ(glyphIcon(QLatin1String(name), 2).availableSizes().value(0), QSize(12, 11)) << name;
}

// The glyphs read from the lines of their files show the same pixels as
// the files read through Qt's image reader.
TEST(BitBtn, GlyphsHaveThePixelsOfTheirFiles)
{
    QStringList namen;
    for (int t = btnGlyphAssistent; t <= btnGlyphAcrobat; ++t)
        namen << QLatin1String(glyphInfo(static_cast<TQZButtonGlyphType>(t)).name);
    for (int k = bkOK; k <= bkAll; ++k)
        namen << QLatin1String(glyphInfo(static_cast<TBitBtnKind>(k)).name);
    for (const QString &name : std::as_const(namen)) {
        ASSERT_TRUE(glyphExists(name)) << name.toStdString();
        const QImage datei = QPixmap(QStringLiteral(":/glyphs/%1.xpm").arg(name)).toImage();
        // With an image count of 1 the whole picture becomes the icon, which is what the file read
        // by Qt is compared with.
        const QIcon icon = glyphIcon(name, 1);
        // QImage's comparison also looks at the pixel format, so the icon's image is first brought
        // to the file's format.
        EXPECT_EQ(icon.pixmap(datei.size()).toImage().convertToFormat(datei.format()), datei) << name.toStdString();
    }
}

TEST(BitBtn, GlyphTypeChanges)
{
    TQZBitBtn b;
    b.SetQZButtonGlyphType(btnGlyphMittelwert);
    EXPECT_EQ(b.NumGlyphs(), 2);
    // The cache key stands for the loaded icon: the same key means it was kept, a different one
    // that it was replaced.
    const qint64 geladen = b.icon().cacheKey();
    b.SetQZButtonGlyphType(btnGlyphMittelwert); // the same type: not loaded again
    EXPECT_EQ(b.icon().cacheKey(), geladen);
    b.SetQZButtonGlyphType(btnGlyphWord); // two images to one
    EXPECT_EQ(b.NumGlyphs(), 1);
    EXPECT_NE(b.icon().cacheKey(), geladen);

    TQZBitBtn d;
    d.SetGlyph(QStringLiteral("TABELLE")); // assigned by the window's designer
    d.SetQZButtonGlyphType(btnGlyphDiagramm);
    // Going back to no type clears the icon altogether; the glyph assigned by hand before does not
    // return, and the image count falls back to 1.
    d.SetQZButtonGlyphType(btnGlyphNone);
    EXPECT_TRUE(d.icon().isNull());
    EXPECT_EQ(d.NumGlyphs(), 1);

    TQZSpeedButton s;
    s.SetQZButtonGlyphType(btnGlyphFachbezogeneHilfe);
    EXPECT_EQ(s.NumGlyphs(), 2);
    EXPECT_TRUE(s.autoRaise());
    s.SetQZButtonGlyphType(btnGlyphNone);
    EXPECT_TRUE(s.icon().isNull());
}

} // namespace
