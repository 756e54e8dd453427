/*
 * Puts the given column number into a fixed German message for the user; it compares nothing
 * itself, so the raising code decides when a sheet is too wide.
 */
#pragma once

#include "core/qzexception.h"

// A sheet wider than the configured spreadsheet program can show.
class EExcelColError : public qz::Exception
{
public:
    explicit EExcelColError(int Spalten)
        : qz::Exception(QStringLiteral("Es wird versucht eine ungültige Spalte (%1) anzusprechen. MS-Excel kann max. "
                                       "256 Spalten darstellen. Bitte legen Sie ein Profil an, in dem nur die für "
                                       "Sie relevanten Daten ausgegeben werden.")
                            .arg(Spalten))
    { }
};
