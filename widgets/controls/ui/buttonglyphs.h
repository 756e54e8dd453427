#pragma once

// The images of the in-house buttons, kept as named images in the
// program's resources (":/glyphs/<NAME>.xpm"). A two-image glyph holds the
// normal and the disabled image side by side.

#include "widgets/controls/ui/qzbuttontypes.h"

#include <QAbstractButton>
#include <QIcon>
#include <QSize>
#include <QString>

namespace qz {

// The image of a glyph type: its resource name, the number of images side
// by side and the size of one image.
struct GlyphInfo {
    const char *name;
    int images;
    QSize size;
};
// Empty name for btnGlyphNone.
const GlyphInfo &glyphInfo(TQZButtonGlyphType type);
// The image of a button kind; empty name for bkCustom.
const GlyphInfo &glyphInfo(TBitBtnKind kind);

// The named image as an icon: one image, or with two images the left half
// as the normal and the right half as the disabled look. A null icon when
// the name is unknown.
QIcon glyphIcon(const QString &name, int images = 1);
// The same with the number of images told by the image's shape: one at
// least twice as wide as high holds the normal and the disabled look.
QIcon glyphIconByShape(const QString &name);

// Puts the glyph of the type on a button (none for btnGlyphNone) and gives
// the number of its images.
int setzeGlyphe(QAbstractButton *button, TQZButtonGlyphType type);

// Whether the resources hold an image of that name.
bool glyphExists(const QString &name);

} // namespace qz
