#pragma once

#include "documents/dokumentarten.h"
#include "documents/tauschobjekt.h"
#include "documents/texteinstellungen.h"
#include "documents/vorlagenfueller.h"

#include <QStringList>

#include <functional>

namespace qz::documents {

class TUtilsWord;

// The frame all RTF document generators share: the document kind and
// variant, the folders, the three standard pairs, the list arrays, the
// generation log and the template engine with the opening of the finished
// document. The document dialog owns one; the generators work on it.
class TTexterzeugung
{
public:
    // The checks of the dialog's constructors: they raise qz::Exception
    // before any window exists.
    static void Pruefe_Suchart(int suchart);
    static void Pruefe_SWManp(int suchart);
    static void Pruefe_Ableitung(int suchart);

    int Suchart = 0;
    int Dokumentvariante = 2; // 1 internal, 2 external, 3 list
    QString Variantentext;
    bool Freie_Selektion_Einzeldokumente = false;
    int Auswahlwert = -1;
    int Fotomodus = -1;
    bool Abbruch = false;

    Texteinstellungen Einstellungen;
    QString Pfad_Textvorlagen, Pfad_Kaufpreisauskuenfte, Pfad_Statistiken, Pfad_Auswertungen, Pfad_Temp;
    QString Vorlagenname, Vorlagendatei, Zieldatei;
    QString Seitenwechsel_Text;
    QString Kopfzeile_Rechts, Kopfzeile_Ausrichtung, Name_GAA, Seitenzahl;
    QString Bearbeiter_Name;
    Vorlagenfueller Fueller; // the list arrays Liste_B .. Liste_BEG

    bool Logfile_Aktiv = false;
    QString Logfile;

    // Shows a finished document to the clerk (the desktop's word
    // processor) and tells the clerk itself when it cannot; unset: nothing
    // is shown.
    std::function<bool(const QString &pfad)> Anzeigen;
    // The attachment step (the photos of the chosen contracts) on a finished
    // document before it is shown, when photos were asked for (Fotomodus
    // above 0); flag 0 from here, 1 after a merge. Unset: none.
    std::function<void(TUtilsWord &word, int flag)> Anlagen;

    // The values computed when the dialog is shown.
    void Vorbereiten(const Texteinstellungen &einstellungen);
    // The kind's row of the document table (Suchart 0 when not listed).
    Dokumentart Art() const;
    // The folder of the kind, the user's name, a blank and the default name.
    QString Vorgabe_Dateipfad() const;
    // Header alignment, committee name and page number.
    Tauschliste Standardpaare() const;

    // Fills a template into the target and, with oeffnen, shows it; the
    // merge flag turns the intermediate "<name>.rtf1.rtf" into its final
    // name through the word processor. Failures are reported to the clerk;
    // the result is the path written (empty when nothing was written).
    QString Vorlage_Ausfuellen(const QString &vorlage, const QString &ziel, const Tauschliste &paare, bool oeffnen,
                               bool zusammenfuehren);
    // The lines of a file (read byte for byte); false after the message.
    bool Textvorlage_einlesen(QStringList &zeilen, const QString &pfad) const;
    // "Seitenwechsel.rtf" of the template folder as one line.
    void Seitenwechsel_einlesen();
    // Sets Vorlagenname and Vorlagendatei; false after the message of a
    // missing template.
    bool Vorlage_Vorhanden(const QString &vorlagenname);

    static void Show_Meldung_Textvorlage_fehlt(const QString &vorlagenname);
    static void Show_Meldung_Dokument_aktiv();

    void Logfile_Oeffnen();
    void Logfile_Schliessen();
    void Schreibe_Logfile(const QString &text);

    // A name taken from the database made safe as a file name (no folder
    // parts, no characters the file systems refuse).
    static QString Dateiname_Bereinigen(const QString &name);
    // The document a generator writes: the dialog's path, or the single
    // document of a free selection in the temporary folder.
    QString Zieldatei_Fuer(const QString &dialogpfad) const;

private:
    QString Oeffnen(const QString &ziel, bool zusammenfuehren);
};

} // namespace qz::documents
