#pragma once

// The display settings of a chart as the chart settings dialog keeps them:
// view (axis bounds and the 3D values), background, series, legend, title
// and footer, and their snapshot as an XML text (root
// "diagrammeinstellungen"), which the dialog takes on show and reads back
// when it is cancelled. Colours are stored values $00BBGGRR.

#include <QList>
#include <QString>
#include <QStringList>

namespace qz::diagrams {

// The font of a chart text as the settings keep it.
struct Chartschrift {
    int Hoehe = 8;
    QStringList Stile; // "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut" in that order
    quint32 Farbe = 0;
    QString Name = QStringLiteral("Arial");
};

struct Reiheneinstellung {
    QString Titel;
    bool In_Legende = true;
    bool Aktiv = true;
    bool Marken = false;
    bool Marken_Transparent = false;
    bool Pfeile = true;
    int Pfeillaenge = 8;
    quint32 Marken_Hgfarbe = 0x80FFFF; // clInfoBk-like pale yellow
    quint32 Pfeilfarbe = 0x808080;
    Chartschrift Markenschrift;
    int Stil = 7; // 0-8 as the list "Stil:"
    int Muster = 0; // 0-7 as the list "Muster:"
    bool Dimension = false;
    int Hoehe = 3;
    int Breite = 3;
    QString Reihenart = QStringLiteral("Point"); // "Point", "Line" or empty for other series
    quint32 Kurvenfarbe = 0x00FFFF;
};

struct Textbereich {
    Chartschrift Schrift;
    quint32 Hgfarbe = 0xFFFFFF;
    QStringList Zeilen;
    bool Sichtbar = true;
};

struct Charteinstellungen {
    // view
    double X_Min = 0, X_Max = 1, Y_Max = 1, Y_Min = 0;
    bool Dreid = false;
    int Tiefe = 1; // percent
    int Rotation = 360;
    int Elevation = 360;
    bool Orthogonal = true;
    // background
    quint32 Bereichsfarbe = 0xFFFFFF;
    bool Rand = false;
    bool Verlauf = false;
    int Richtung = 0; // 0-6
    quint32 Startfarbe = 0xFFFFFF;
    quint32 Endfarbe = 0xFFFFFF;
    // series
    bool Legende = false;
    QList<Reiheneinstellung> Reihen;
    // title and footer
    Textbereich Titel;
    Textbereich Fuss;
};

// The texts of the lists of the dialog.
QStringList Verlaufsrichtungen();
QStringList Punktstile();
QStringList Muster();

// A colour as text: its name when it has one ("clWhite"), else "$" and
// eight hexadecimal digits; and back (false for a text that is neither).
QString Farbe_als_Text(quint32 farbe);
bool Text_als_Farbe(const QString &text, quint32 &farbe);

// The snapshot text: one tag or value element a line, lines joined by CR LF.
QString Einstellungen_als_XML(const Charteinstellungen &e);

// Reads a snapshot back onto the settings: a missing element leaves its
// value. A text that cannot be parsed gives "Fehler beim Laden der Datei!"
// and false; a section that fails gives "Fehler beim Lesen der Daten
// '<section>'!" and the next section is read (true).
bool Einstellungen_aus_XML(const QString &xml, Charteinstellungen &e);

} // namespace qz::diagrams
