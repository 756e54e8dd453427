#pragma once

#include "core/qzexception.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace qz::documents {

// A failed command of the word processor; the message is German.
class Textverarbeitungsfehler : public qz::Exception
{
public:
    using Exception::Exception;
};

// The session with the word processor: every command acts on the active
// document at its insertion point. The implementations drive an office
// suite or record the commands for tests; the operations without commands
// of their own are built here over the others.
//
// Commands raise Textverarbeitungsfehler on failure unless they say that
// errors are ignored.
class TUtilsWord
{
public:
    virtual ~TUtilsWord() = default;

    // --- connection ----------------------------------------------------------------
    // Connects to the word processor (starting it when needed); true when connected.
    virtual bool Word_Verbinden() = 0;
    // Ends the word processor; without prompt open documents are closed
    // without asking.
    virtual void Word_Beenden(bool nachfragen) = 0;
    virtual void Word_Anzeigen() = 0;
    virtual void Word_Verbergen() = 0;

    // Connects, opens and shows a document in page layout, two pages side
    // by side, the insertion point at its end; false after the message
    // "Fehler beim Aufruf der Textverarbeitung!".
    bool Dokument_Oeffnen(const QString &pfad, bool sichtbar);

    // --- files ---------------------------------------------------------------------
    virtual void Datei_Oeffnen(const QString &name) = 0;
    // A new empty document becomes the active one.
    virtual void Datei_Neu() = 0;
    // Saves the active document; the format follows the extension (.rtf,
    // .doc, .docx, .pdf). On failure a warning, then it returns normally.
    void Datei_Speichern_unter(const QString &name);
    virtual void Datei_Schliessen() = 0;
    // Inserts a file at the insertion point; false when that failed.
    virtual bool Datei_Einfuegen(const QString &name) = 0;
    // Prints the active document on the default printer.
    virtual void Drucken() = 0;

    // --- moving and views --------------------------------------------------------
    virtual void Dokumentanfang() = 0;
    virtual void Dokumentende() = 0;
    virtual void Ansicht_Layout() = 0;
    virtual void Ansicht_Zoom_Seiten(int spalten, int zeilen) = 0;

    // --- text ----------------------------------------------------------------------
    // Inserts text, then aligns the paragraph: 0 left, 1 centred, 2 right,
    // other values leave it.
    virtual void Text_Einfuegen(const QString &text, int ausrichtung) = 0;
    // n paragraphs, at least one.
    void Absatz_Einfuegen(int n);
    // The characters of the current paragraph in a size (points) and bold
    // or not; errors ignored (a session without formats leaves them).
    virtual void Zeile_Formatieren(int punkte, bool fett)
    {
        Q_UNUSED(punkte);
        Q_UNUSED(fett);
    }
    virtual void Seitenwechsel_Einfuegen() = 0;
    // Replaces the first or every occurrence; errors ignored.
    virtual void Text_Ersetzen(const QString &suchen, const QString &ersetzen, bool nurErstes) = 0;
    // Removes the next occurrence and leaves the insertion point there.
    void Platzhalter_Entfernen(const QString &text) { Text_Ersetzen(text, QString(), true); }
    // Paragraph style by level: "Überschrift 1" .. "Überschrift 4", "Liste"
    // for 91, "Standard" otherwise. Returns 1.
    int Formatvorlage_Setzen(int ebene);
    // Defines the character format of a paragraph style (of the current
    // paragraph's style when no name is given): font, size in points (a
    // text, taken as a whole number), italic and bold. Default asks for the
    // definition to hold for new documents too; this session keeps it in
    // the document. Errors ignored.
    virtual void Formatvorlage_Definieren(const QString &vorlage, const QString &schrift, const QString &groesse,
                                          bool kursiv, bool fett, bool standard) = 0;
    // Defines a paragraph style (the current one without a name) from the
    // font settings of a text level ("Standardtext", "Überschrift 1" ...):
    // font (default Arial), size (default 10) and cut: 0 default only, 1
    // italic, 2 bold, any other italic, bold and default. Returns 1.
    int Formatvorlage_aus_Registry(const QString &vorlage, const QString &schriftsektion);
    // Removes the trailing empty paragraphs of the document (with the page
    // break they began), at most n + 1 of them; the insertion point then
    // moves to the start of the document. With ansichtWechseln the view
    // goes to normal for the work and back to page layout. Errors ignored.
    virtual void Dokumentende_Bereinigen(int n, bool ansichtWechseln) = 0;
    // Deletes the character after the insertion point; errors ignored.
    virtual void Zeichen_Loeschen() { }
    // Defines a paragraph style from a font of the settings: the font, its
    // size and its cut (0 regular, 1 italic, 2 bold, any other italic and
    // bold; a regular cut asks for the definition to hold for new documents).
    void Formatvorlage_aus_Schrift(const QString &vorlage, const QString &schrift, int groesse, int schnitt);
    // --- finding -------------------------------------------------------------------
    // Replaces the next occurrence after the insertion point in the text it
    // stands in (body, cell or page header); the insertion point follows the
    // replacement. Errors ignored.
    virtual void Text_Ersetzen_Ab_Einfuegemarke(const QString &suchen, const QString &ersetzen)
    {
        Text_Ersetzen(suchen, ersetzen, true);
        m_gefunden = true;
    }
    // Finds the text upwards from the insertion point, going on from the end
    // of its text, and selects it; without a find the insertion point stays.
    // Errors ignored.
    virtual void Text_Suchen(const QString &text) { Q_UNUSED(text); }
    // Whether the last find or replace after the insertion point found its text.
    bool Suchtext_Gefunden() const { return m_gefunden; }
    // The page header of the insertion point's page takes the commands until
    // the insertion point goes to the document's start or end; errors ignored.
    virtual void Ansicht_Kopfzeile() { }
    // The insertion point to the start of the next paragraph (the end of
    // the last one); errors ignored.
    virtual void Zeile_Abwaerts() { }
    // Marks the active document changed or unchanged (an unchanged document
    // is closed without saving).
    virtual void Dokument_Geaendert_Setzen(bool geaendert) { Q_UNUSED(geaendert); }
    // A chart picture in the middle cell of a table of one row and three
    // columns at the insertion point, which stays after the table; errors
    // ignored.
    virtual void Diagramm_Einfuegen(const QString &bild);
    // The RTF text with every "Tahoma" in the font and every "\fs16" in the
    // size given (points).
    static QString RTF_Schrift_Anpassen(QString rtf, const QString &schrift, int groesse);

    // A table of contents over the headings of levels 1 to 4 with page
    // numbers aligned right, in place of the placeholder
    // "@INHALTSVERZEICHNIS@" (at the insertion point when there is none).
    void Inhaltsverzeichnis_Einfuegen();
    // Every page style the document uses shows its page number in its
    // footer: a style without a footer gets one, a footer without a page
    // number gets a centred "Seite" and the number below what it holds.
    // With Erste_Seite_Ohne the document's first page (a cover) shows no
    // header or footer and counts as page 1. Errors ignored.
    virtual void Seitenzahlen_Sicherstellen(bool Erste_Seite_Ohne = false) { (void)Erste_Seite_Ohne; }
    // Every index of the document (table of contents included) anew, on the
    // document laid out to its last page, until the page numbers they show
    // hold (an index that grows moves the pages behind it). Errors ignored.
    virtual void Verzeichnisse_Aktualisieren() { }

    // --- tables and pictures -------------------------------------------------------
    // A table at the insertion point, which moves into its first cell.
    virtual void Tabelle_Einfuegen(int zeilen, int spalten) = 0;
    // The next cell of the table (leaves the table after its last cell).
    virtual void Naechste_Zelle() = 0;
    // Merges the current cell with the n cells to its right.
    virtual void Zellen_Verbinden(int n) = 0;
    // Splits the current cell into n columns.
    virtual void Zellen_Teilen(int n) = 0;
    // The widths of the cells of row `zeile` (from 0) of the current table
    // as shares of its width, one per cell as the row holds them after its
    // cells were merged or split (a row of another number of cells is left).
    virtual void Zeilenbreiten_Setzen(int zeile, const QList<double> &anteile)
    {
        Q_UNUSED(zeile);
        Q_UNUSED(anteile);
    }
    // Borders of the current table: the outer lines double width, the
    // lines between rows and columns single.
    virtual void Tabellenrahmen_Setzen() = 0;
    // A picture at the insertion point, centred; errors ignored.
    virtual void Grafik_Einfuegen(const QString &datei, bool verknuepfen) = 0;

    // Inserts the picture ordner + datei and saves the document under
    // dokument; nothing when no file is named or it does not exist.
    void Grafik_Einfuegen_und_Speichern(const QString &ordner, const QString &datei, const QString &dokument);

    // RTF text inserted through a temporary file of its own in the folder
    // ("GMB_tmp_" + a unique part + ".rtf", removed afterwards); failures ignored.
    void RTF_Einfuegen(const QString &ordner, const QString &rtf);

    // A session with the word processor of this installation (the office
    // library installs its factory at program start); raises
    // Textverarbeitungsfehler when there is none.
    using Fabrik = std::function<std::unique_ptr<TUtilsWord>()>;
    static std::unique_ptr<TUtilsWord> Erzeugen();
    static void Fabrik_Setzen(Fabrik fabrik);

    // A font size text ("10", "10,5") as whole points; 0 when it is none.
    static int Schriftgrad(const QString &groesse);
    static float Zentimeter_in_Punkte(double zentimeter) { return float(zentimeter * 28.345); }
    // The path itself, or "name(1).ext", "name(2).ext" ... while the file
    // is open in another program.
    static QString Freier_Dateiname(const QString &pfad);
    // Whether a program holds the file open (the office suite's lock file
    // beside it, or the file is locked or cannot be opened for reading and
    // writing).
    static bool Datei_in_Benutzung(const QString &pfad);

protected:
    bool m_gefunden = false;

    virtual void Absatz() = 0;
    virtual void Formatvorlage(const QString &name) = 0;
    virtual void Speichern(const QString &name) = 0;
    // Numbers the headings and inserts the table of contents (levels 1 to 4,
    // page numbers right) at the insertion point.
    virtual void Verzeichnis() = 0;
};

} // namespace qz::documents
