#pragma once

// The number check of the lookup-table editor's cells, the rounding of the
// cross interpolation and the cross interpolation itself: bilinear
// interpolation between four table values at two column keys and two row
// keys.

#include <QString>

// Checks a cell text as a number (German number format): every character
// other than "+", ",", "-", ".", "0" ... "9" is dropped and "." and ","
// become the decimal comma; the text is invalid when empty, with a "+",
// with a "-" elsewhere than at its start, when only "-" or ",", when it is
// no number or above 99999999. The checked text is the value with as many
// decimals as the text had after its first comma; empty when invalid.
// Returns true for a valid number (the error flag is its negation).
bool Zelleninhalt_Formatieren(const QString &aText, QString &aGeprueft, bool &aFehler);
inline bool Ist_Gueltige_Zahl(const QString &aText)
{
    QString g;
    bool f = false;
    return Zelleninhalt_Formatieren(aText, g, f);
}

// d = 10^|n| (repeated multiplication), t = x * d, w its whole part
// (towards zero): (w + 1) / d when t - w >= 0.499999, else w / d.
double Runde_Stellen(qint8 n, double x);

// The values of the cross-interpolation panel, as the edits show them
// (German number texts; empty: not given).
struct TKreuzinterpolation {
    QString S1, Si, S2; // column keys
    QString Z1, Zi, Z2; // row keys
    QString T11, T12, T21, T22; // T11 row Z1 column S1, T12 Z1 S2, T21 Z2 S1, T22 Z2 S2
    QString T1i, T2i, Ti1, Ti2, Tii; // results
    int Nachkommastellen = 2;

    // Computes T1i, T2i, Ti1, Ti2 and then Tii from the shown T1i and T2i,
    // each only when all its inputs are given (else it is emptied), shown
    // as Runde_Stellen(decimals, value) with thousands separators. A
    // division by zero or an unreadable number ends the computation: the
    // results not reached keep their texts.
    void Berechnen();
    void Leeren();
};
