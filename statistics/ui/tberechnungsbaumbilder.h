#pragma once

#include <QPixmap>

// The images of the calculation tree's first column, drawn by the program.
// State images (even indexes; 0 to 10 for a contract's repeated rows, 12
// to 22 for its first row): counted from 0 or 12, 0 "not taking part"
// (an inactive row, a row marked by hand as outlier), 4 "taking part" (an
// active row, a row kept by hand), 8 "the automatic test decides"; two
// more is the same pressed. Row images: 1 a row, 2 an outlier; ghosted
// for repeated rows.
class TBerechnungsbaumBilder
{
public:
    static constexpr int kGroesse = 16;
    static QPixmap Zustandsbild(int index);
    static QPixmap Zeilenbild(int index, bool geist);
    // Both images side by side, as column 0 shows them (no state image:
    // a blank place).
    static QPixmap Spaltenbild(int zustand, int bild, bool geist);
};
