#pragma once

// Small text operations on RTF shared by the template engine, the document
// generators and the word-processor session.

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace qz::documents {

// Plain text as RTF: backslash and braces escaped, line breaks as "\line ",
// tabs as "\tab ", every character outside ASCII as "\uN?".
QString RTF_Text(const QString &text);

// A run of formatted text and a paragraph of runs: what the rich-text
// editors hand over to be written as RTF.
struct RTF_Lauf {
    QString Text;
    QString Schrift; // empty: the document's first font
    double Groesse = 0; // points; 0: none given
    bool Fett = false;
    bool Kursiv = false;
    bool Unterstrichen = false;
};
struct RTF_Absatz {
    char Ausrichtung = 'l'; // l, c, r or j
    QList<RTF_Lauf> Laeufe;
};
// An RTF document of the paragraphs: a font table of the fonts the runs use
// (the first one, Standardschrift, as font 0), each run in a group of its
// own with its font, size and style, each paragraph with its alignment.
QString RTF_Dokument(const QList<RTF_Absatz> &Absaetze, const QString &Standardschrift = QStringLiteral("Tahoma"));

// A data value inside an RTF fragment the generator builds: RTF_Text with
// "@" written as its code, so that no later pair takes a part of it for a
// placeholder.
QString RTF_Datenwert(const QString &text);

// Every "\" replaced by "/" (criteria texts read from a criteria form).
QString Ersetze_Backslash(const QString &text);

// The n-th part (from 1) of a text cut at a separator character.
QString Lese_Teilstring(const QString &text, int n, QChar trenner);

// The start of a table row with thin borders: the right edges of its
// cells in twips, then the paragraph in the table with a font group opened
// (schrift, e.g. "\f1\fs14"); the row end closes that group.
QString Tabellenzeile_Beginn(const QList<int> &spalten, const QString &schrift);

// A two-cell table row of a footnote list; groesse is a font-size control
// word such as "\fs16".
QString Erzeuge_Listenzeile(const QString &nummer, const QString &text, const QString &groesse);
QString Erzeuge_Listenzeile_Doppelt(const QString &nummer1, const QString &nummer2, const QString &text,
                                    const QString &groesse);
// The font-size control word of a row made by the two builders above.
QString Lese_Schriftgroesse(const QString &zeile);
// A row of the two builders above placed in its document: in a table a
// row of it, elsewhere a paragraph whose number hangs before the text;
// schrift is the number of the row's font in the document's font table
// (-1: the builders' font 0 stays).
QString Listenzeile_Einsetzen(const QString &zeile, bool inTabelle, int schrift);
// The font the two builders above write their rows in.
QString Listenschrift();

// The number of the font of that name in the first font table of the
// lines; a font the table lacks is added to it. -1: the lines hold no font
// table.
int Schrift_Im_Dokument(QStringList &zeilen, const QString &name);
// Whether the text after the lines stands in a table row: the last of
// "\trowd" and "\row" in them is "\trowd".
bool Steht_In_Tabelle(const QStringList &zeilen);

// A value rounded to two places (halves to even) in the pattern "0.0#"
// with the decimal comma: 2 -> "2,0", 2.346 -> "2,35".
QString Formatiere_Dezimalwert(double wert);

// The view settings of one template line: "\viewkind<n>" becomes
// "\viewkind1" (page layout), "\viewscale<n>" becomes "\viewzk2" (best fit)
// unless the line already names a zoom kind. Only the control word with its
// number is replaced; the text after it stays.
QString Ansicht_Umschreiben(const QString &zeile);

// RTF written with Tahoma 8 pt takes another font and size.
QString RTF_Schrift_Anpassen(const QString &rtf, const QString &schrift, int groesse);

// Whether the braces of an RTF text balance (escaped braces not counted)
// and never close more groups than are open.
bool RTF_Klammern_Ausgeglichen(const QString &rtf);

} // namespace qz::documents
