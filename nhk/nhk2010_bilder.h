#pragma once

// The pictures of the NHK 2010 building types and the marks of the
// catalogue lists. A type names its picture file in BILD_1; the picture is
// looked up by that file's base name: first a picture of the installation
// in the folder "NHK10_Bilder" of the system folder (SVG or PNG), then the
// program's own drawing. An empty result means the type has no picture.

#include <QString>

namespace qz::nhk2010 {

QString Typbild_Datei(const QString &bild1, const QString &systemordner);

// The mark of a catalogue entry: the maker's own entries (TH_STANDARD 1)
// and those of the guideline.
QString Katalogsymbol(bool eigen);
// The markers of the derivation view: a maker's level, a level with a
// cost value.
QString Stufensymbol(bool eigen);

} // namespace qz::nhk2010
