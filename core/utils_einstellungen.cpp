/*
 * Pads texts, maps font styles to list indexes and back, and reads one registry text. The two
 * style routines must stay inverse to each other for the indexes 0 to 3.
 */
#include "core/utils_einstellungen.h"

QString Fuelle_Links_Auf(const QString &text, int laenge, QChar fuellzeichen)
{
    if (text.size() >= laenge)
        return text;
    return QString(laenge - text.size(), fuellzeichen) + text;
}

int Schriftstil_zu_Index(qz::FontStyles stil)
{
    using qz::FontStyle;
    // Compares the whole set, not single bits, so bold with underline matches no case and gives 0.
    if (stil == (FontStyle::Bold | FontStyle::Italic))
        return 3;
    if (stil == qz::FontStyles(FontStyle::Bold))
        return 2;
    if (stil == qz::FontStyles(FontStyle::Italic))
        return 1;
    return 0;
}

qz::FontStyles Index_zu_Schriftstil(int index)
{
    using qz::FontStyle;
    switch (index) {
    case 3: return FontStyle::Bold | FontStyle::Italic;
    case 2: return FontStyle::Bold;
    case 1: return FontStyle::Italic;
    default: return {};
    }
}

QString Lese_Registry_String(qz::RegistryRoot root, const QString &schluessel, const QString &name,
                             const QString &vorgabe)
{
    return qz::Registry(root).readString(schluessel, name, vorgabe);
}
