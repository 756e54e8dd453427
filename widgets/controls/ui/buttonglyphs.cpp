/*
 * Turns named images from the program's resources into button icons. Two tables map a glyph type
 * or a button kind to a resource name, an image count and a size; glyphPixmap reads the image and
 * iconOf cuts it into the normal and the disabled look. The resources must be registered before a
 * lookup, so the functions that reach them from outside call initGlyphResources first.
 */
#include "widgets/controls/ui/buttonglyphs.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

#include <iterator>
#include <vector>

// The resources of a static library are registered by hand.
static void initGlyphResources()
{
    // The static local makes the registration run once, however often this is called.
    // Q_INIT_RESOURCE must not be used inside a namespace, so the function stands before qz.
    static const bool done = [] {
        Q_INIT_RESOURCE(glyphs);
        return true;
    }();
    Q_UNUSED(done);
}

namespace qz {

namespace {
QString glyphPath(const QString &name)
{
    return QStringLiteral(":/glyphs/%1.xpm").arg(name);
}

// A glyph read by Qt's own XPM reader from the lines of its file (the
// texts between quotes): a picture read through QImageReader first loads
// every image-format plug-in (SVG, JPEG, GIF, ICO) to ask each whether it
// knows the format, before the login window's buttons could show.
QPixmap glyphPixmap(const QString &name)
{
    QFile datei(glyphPath(name));
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = datei.readAll();
    std::vector<QByteArray> zeilen;
    // The inner loop leaves i on the closing quote, so the search for the next opening quote
    // starts behind it.
    for (qsizetype i = text.indexOf('"'); i >= 0; i = text.indexOf('"', i + 1)) {
        QByteArray zeile;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            // Drops the backslash and takes the next character as it is, so an escaped quote does
            // not end the line.
            if (text[i] == '\\' && i + 1 < text.size())
                ++i;
            zeile += text[i];
        }
        zeilen.push_back(zeile);
    }
    // These pointers point into the byte arrays of zeilen, which must stay alive and unchanged
    // until the QImage is built.
    std::vector<const char *> xpm;
    for (const QByteArray &z : zeilen)
        xpm.push_back(z.constData());
    const QImage bild(xpm.empty() ? nullptr : xpm.data());
    // If the lines gave no picture, the file is loaded the ordinary way through QPixmap.
    return bild.isNull() ? QPixmap(glyphPath(name)) : QPixmap::fromImage(bild);
}
} // namespace

const GlyphInfo &glyphInfo(TQZButtonGlyphType type)
{
    static const GlyphInfo table[] = {
        {"", 0, {}},
        {"ASSISTENT", 1, {16, 16}},
        {"ASSISTENTCHECKED", 1, {16, 16}},
        {"FACHBEZOGENEHILFE", 2, {16, 16}},
        {"TABELLE", 1, {14, 13}},
        {"INFODATENBANK", 1, {16, 16}},
        {"TEXTBAUSTEIN", 2, {16, 16}},
        {"UMRECHNUNGSASSISTENT", 1, {16, 16}},
        {"TASCHENRECHNER", 1, {16, 16}},
        {"QZWIZARD", 1, {16, 16}},
        {"SUCHPROFILBEARBEITEN", 1, {16, 16}},
        {"UNTERGRUPPEANLEGEN", 1, {16, 16}},
        {"UNTERGRUPPELOESCHEN", 2, {16, 16}},
        {"SUCHERGEBNIS", 1, {16, 16}},
        {"AUSGLEICHUNG", 2, {16, 16}},
        {"MITTELWERT", 2, {16, 16}},
        {"DIAGRAMM", 1, {16, 16}},
        {"WORD", 1, {16, 16}},
        {"BPAENDERUNG", 1, {16, 16}},
        {"ACROBAT", 1, {16, 16}},
    };
    // The enum value is the row index, so a new type needs its row at the same place. The assert
    // checks the number of rows, not their order.
    static_assert(std::size(table) == btnGlyphAcrobat + 1);
    return table[type];
}

const GlyphInfo &glyphInfo(TBitBtnKind kind)
{
    static const GlyphInfo table[] = {
        {"", 0, {}},
        {"KIND_OK", 2, {16, 16}},
        {"KIND_CANCEL", 2, {16, 16}},
        {"KIND_HELP", 2, {16, 16}},
        {"KIND_OK", 2, {16, 16}},
        {"KIND_NO", 2, {16, 16}},
        {"KIND_CLOSE", 2, {16, 16}},
        {"KIND_ABORT", 2, {16, 16}},
        {"KIND_RETRY", 2, {16, 16}},
        {"KIND_IGNORE", 2, {16, 16}},
        {"KIND_ALL", 2, {16, 16}},
    };
    static_assert(std::size(table) == bkAll + 1);
    return table[kind];
}

bool glyphExists(const QString &name)
{
    initGlyphResources();
    return QFile::exists(glyphPath(name));
}

namespace {

QIcon iconOf(const QPixmap &all, int images)
{
    if (all.isNull())
        return QIcon();
    if (images < 2)
        return QIcon(all);
    // A strip 32 wide with two images gives w = 16: the left half starts at 0, the right half at
    // 16.
    const int w = all.width() / images;
    QIcon icon;
    icon.addPixmap(all.copy(0, 0, w, all.height()), QIcon::Normal);
    icon.addPixmap(all.copy(w, 0, w, all.height()), QIcon::Disabled);
    return icon;
}

} // namespace

QIcon glyphIcon(const QString &name, int images)
{
    initGlyphResources();
    return iconOf(glyphPixmap(name), images);
}

QIcon glyphIconByShape(const QString &name)
{
    initGlyphResources();
    const QPixmap all = glyphPixmap(name);
    // 32 x 16 counts as two images, 16 x 16 as one. A missing image also passes the comparison
    // with 0 >= 0, but iconOf returns a null icon before using the count.
    return iconOf(all, all.width() >= 2 * all.height() ? 2 : 1);
}

int setzeGlyphe(QAbstractButton *button, TQZButtonGlyphType type)
{
    // Clears the old icon first, so btnGlyphNone leaves the button without one; its icon size is
    // then not touched.
    button->setIcon(QIcon());
    if (type == btnGlyphNone)
        return 1;
    const GlyphInfo &g = glyphInfo(type);
    button->setIcon(glyphIcon(QLatin1String(g.name), g.images));
    button->setIconSize(g.size);
    return g.images;
}

} // namespace qz
