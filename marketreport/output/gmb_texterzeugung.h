#pragma once

// The output of a market report: the Word document built from the
// templates of the template folder (cover, imprint, table of contents and
// one chapter per ticked outline entry with its text, tables and charts),
// or the workbook of the selection results. Both walk the outline the same
// way; the writers of the entry types serve both.

#include "core/tstandardeinstellungen.h"
#include "marketreport/outline/tinhaltsverzeichnis.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class GMB_Selektionsergebnisse;
class TEintragNodeData;
class TEintragNodeDataEinzeltabelle;
class TEintragNodeDataStatistik;
class TEintragNodeDataTyp1;
class TEintragNodeDataTyp2;
class TEintragNodeDataTyp3;
class TEintragNodeDataTyp4;
class TGMBErgebnisTabelle;

namespace qz::documents {
class TUtilsWord;
}

namespace qz::gmb {
struct Diagramm;
class Diagrammzeichner;
} // namespace qz::gmb

// What the output reads from the settings.
struct GMB_Ausgabeeinstellungen {
    QString Pfad_Textvorlagen; // each folder ends with "/"
    QString Pfad_Statistiken;
    QString Pfad_Temp;
    int Wordversion = 16;
    QString Wordprogramm;
    QString Schriftart_Text = QStringLiteral("Arial");
    int Schriftgrad_Text = 10;
    std::array<QString, 10> Name_GAA;
    qz::LetterheadAddress Anschrift;
    // the four member areas of the committee: heading, title-and-name lines
    // and the parallel profession lines
    struct Gremiumsbereich {
        QString Ueberschrift;
        QStringList TitelName;
        QStringList Beruf;
    };
    std::array<Gremiumsbereich, 4> Gremium;
    bool Word_Starten = true;
    QString Benutzer;

    // ".doc" below Word version 12, ".docx" from 12 on
    QString Endung() const;
    // The committee name: the lines up to the last filled one, each followed
    // by a manual line break.
    QString Name_Gutachterausschuss() const;
};

class GMB_Texterzeugung
{
public:
    GMB_Texterzeugung(TInhaltsverzeichnis *Inhaltsverzeichnis, GMB_Ausgabeeinstellungen Einstellungen);
    ~GMB_Texterzeugung();

    // 0 Word document, 1 workbook of the selection results
    int Ausgabeart = 0;
    // the entry types written (index 0 for type 1)
    std::array<bool, 4> Schreibe_Typ {true, true, true, true};
    bool Fehler_Anzeigen = false;
    // Receives the trace lines when set.
    std::function<void(const QString &)> Protokoll;
    // Told after each entry (progress, pending events); returns false when
    // the user cancelled the run.
    std::function<bool()> Schritt;
    // The word-processor session of the run (default: the program's).
    std::function<std::unique_ptr<qz::documents::TUtilsWord>()> Word_Erzeugen;
    // Draws the charts; without one the document gets none.
    qz::gmb::Diagrammzeichner *Zeichner = nullptr;
    // The workbook of the selection results (Excel mode).
    GMB_Selektionsergebnisse *Mappe = nullptr;

    // The proposed file (folder, user, the kind, the report name, extension).
    static QString Vorgeschlagener_Dateiname(const GMB_Ausgabeeinstellungen &E, const QString &Bezeichnung,
                                             bool Selektionsergebnisse, int Excelversion = 16);
    // Puts the shipped Word templates of the market report into the folder
    // where they are missing (an office's own templates stay); false when
    // one could not be written.
    static bool Vorlagen_Bereitstellen(const QString &Ordner);
    // Every ', ", :, ?, *, \, / and blank as "_".
    static QString Dateiname_Bereinigen(QString Name);

    // Writes the document (Word mode) or fills the workbook (Excel mode);
    // Ziel is the chosen file. True when the document was saved (Word) or
    // the walk ran to its end (Excel). Opening the saved document is the
    // caller's.
    bool Erzeugen(const QString &Ziel);
    bool Abgebrochen() const { return m_abbruch; }
    bool Dokument_Offen() const { return m_dokumentOffen; }
    // The file the document was saved as.
    const QString &Gespeichert_Als() const { return m_gespeichert; }

    // --- shared steps of the writers ---
    bool Vorlage_Einfuegen(const QString &Name);
    bool Typvorlage_Einfuegen(const QString &Vorlage, const QString &RTF_Text);
    void Schreibe_Ueberschrift(const QString &Text, int Ebene);
    void Platzhalter_Entfernen(const QString &Typ);
    void Diagramm_Einfuegen(const QString &Name, const qz::gmb::Diagramm &D);
    // The chart, then its caption at the next "@ABB_" + Name + "@".
    void Diagramm_Mit_Abbildung(const QString &Name, const qz::gmb::Diagramm &D, const QString &Abbildung);
    // No chart: a line in the place of its caption.
    void Nur_Zeile(const QString &Name, const QString &Zeile);
    // What the pie of a sales entry (type 1) of the sub-type splits into,
    // for its caption "Verteilung auf ...".
    static QString Verteilung_Auf(int Untertyp);
    // The line in the place of a table without sales in its years.
    static QString Keine_Kauffaelle(const QStringList &Jahre);
    // A page break at the end, made when the next content is written: two
    // in a row make one, and the last page of the document is not left empty.
    void Seitenwechsel_am_Ende();
    void Seitenwechsel_Nachholen();
    // Adds a row's yearly values into the condominium series of the key.
    void Addiere_WTE_Reihe(const QString &Schluessel, const QString &Zeile);
    QString WTE_Jahre, WTE_Neubau, WTE_Umwandlung, WTE_Weiterverkauf;
    // The first construction year of the condominium series (the chart
    // "Ø rel. Kaufpreise (Baujahre ab ...)"): that of the report's second
    // group of condominiums.
    int WTE_Ab() const;
    // A series row of yearly means (NaN: none).
    static QString WTE_Zeile(const QList<double> &Werte);

    // The table text of a result table (Part of the Word output filters
    // out the rows without values); Spalten < 0 takes all columns.
    static QString Tabellentext(const TGMBErgebnisTabelle &T, bool Filtern, int Spalten = -1);
    static bool Hat_Daten(const QString &Tabellentext);

    void Tabelle_36_Einfuegen(const QString &Tabellentext);
    // The building table; its right half names the usable area instead of
    // the living area where the entry computes on it (sub-types 7 to 9).
    void Tabelle_611_Einfuegen(const QString &Tabellentext, bool Nutzflaeche = false);

    qz::documents::TUtilsWord *Word() const { return m_word.get(); }

private:
    void Schreibe_Eintrag(TInhaltsverzeichnis::Knoten &K, int Tiefe);
    bool Dokument_Anlegen();
    bool Oeffne_Dokument(const QString &Pfad);
    // The folder of the run's own files (working copy, pictures, RTF).
    QString Temp_Ordner() const;
    void Schreibe_Kapitel(TEintragNodeData &E, int Ebene);
    void RTF_Einfuegen(const QString &RTF);
    bool Schreibe_Gremium();
    void Dokument_Speichern(const QString &Ziel);
    void Abschliessen();
    void Fehler(const std::exception &e);
    void Spur(const QString &Zeile);

    void Schreibe_Typ1(TEintragNodeDataTyp1 &E);
    void Schreibe_Typ23(TEintragNodeDataEinzeltabelle &E);
    void Schreibe_Typ3_6(TEintragNodeDataTyp3 &E);
    void Schreibe_Typ4(TEintragNodeDataTyp4 &E);
    bool Typ_Beginnen(TEintragNodeDataStatistik &E, int Typ);
    void Typ_Beenden(TEintragNodeDataStatistik &E, int Typ);
    void Kriterien_Schreiben(TEintragNodeDataStatistik &E);
    void Blatt(const QString &Tabellentext, const QString &Name);

    struct Zelle;
    void Tabelle_Schreiben(int Spalten, const QList<QList<Zelle>> &Zeilen);
    // The widths of the cells of each row, as shares of the table's width.
    static QList<QList<double>> Zellbreiten(int Spalten, const QList<QList<Zelle>> &Zeilen);

    TInhaltsverzeichnis *m_inhalt;
    GMB_Ausgabeeinstellungen m_e;
    std::unique_ptr<qz::documents::TUtilsWord> m_word;
    bool m_abbruch = false;
    bool m_dokumentOffen = false;
    bool m_seitenwechsel = false; // a page break waits for the next content
    QString m_arbeitskopie;
    QString m_gespeichert;
    bool Word_Modus() const { return Ausgabeart == 0; }
};
