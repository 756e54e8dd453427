#pragma once

#include <QComboBox>
#include <QImage>

// Drop-down list of the screen fonts, sorted by name. In the open list
// every outline (TrueType-like) font carries a small double-T mark in front
// of its name; the closed box shows the name alone.
class TFontAuswahlComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TFontAuswahlComboBox(QWidget *parent = nullptr);

    // Whether the font is a scalable outline font (what TrueType fonts are
    // among the screen fonts).
    static bool Ist_TrueType(const QString &schriftart);
    // The 12 x 12 mark on the background colour: a grey T at (0, 0) and a
    // black T at (4, 3).
    static QImage Zeichne_TT_Symbol(const QColor &hintergrund);

    // Height of every entry of the open list, in pixels.
    static constexpr int kEintragshoehe = 16;
};
