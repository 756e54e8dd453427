#pragma once

// Routines of the settings: padding of numbered names, font styles as
// list indexes and reading one registry text.

#include "platform/registry/registry.h"

#include <QChar>
#include <QFlags>
#include <QString>

// Prepends (laenge - length) fill characters; a text of laenge or more
// characters comes back unchanged ("7", 3, '0' -> "007").
QString Fuelle_Links_Auf(const QString &text, int laenge, QChar fuellzeichen);

namespace qz {
enum class FontStyle { Bold = 0x1, Italic = 0x2, Underline = 0x4, StrikeOut = 0x8 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)
} // namespace qz
Q_DECLARE_OPERATORS_FOR_FLAGS(qz::FontStyles)

// The list index of a font style: 0 regular, 1 italic, 2 bold, 3 bold and
// italic; a style with underline or strike-out gives 0.
int Schriftstil_zu_Index(qz::FontStyles stil);
// 3 bold and italic, 2 bold, 1 italic, anything else regular.
qz::FontStyles Index_zu_Schriftstil(int index);

// The text value of the key, the default when key or value does not exist.
QString Lese_Registry_String(qz::RegistryRoot root, const QString &schluessel, const QString &name,
                             const QString &vorgabe);
