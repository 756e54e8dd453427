#pragma once

// Small tests the mapping steps of the export share.

#include "core/eine_von.h"

#include <QString>

#include <algorithm>
#include <initializer_list>

namespace qz::webexport {

// Whether the text contains one of the parts (UTF-8 literals).
inline bool Enthaelt_Eines(const QString &text, std::initializer_list<const char *> teile)
{
    return std::any_of(teile.begin(), teile.end(), [&](const char *t) { return text.contains(QString::fromUtf8(t)); });
}

// Whether the text equals one of the texts (UTF-8 literals).
inline bool Eines_von(const QString &text, std::initializer_list<const char *> liste)
{
    return std::any_of(liste.begin(), liste.end(), [&](const char *t) { return text == QString::fromUtf8(t); });
}

} // namespace qz::webexport
