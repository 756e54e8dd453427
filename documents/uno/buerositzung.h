#pragma once

// The word-processor session over LibreOffice's UNO interface as the office
// module (modul/, loaded at the first use of the word processor) gives it
// to the program: the commands of TUtilsWord that the office carries out.
// Only this header is shared by the program and the module; it has no code
// of its own. Texts cross as QString (both link the same Qt); errors come
// back as Textverarbeitungsfehler.

#include <QList>
#include <QString>

namespace qz::documents {

class Buerositzung
{
public:
    virtual ~Buerositzung() = default;

    virtual bool Word_Verbinden() = 0;
    virtual void Word_Beenden(bool nachfragen) = 0;
    virtual void Datei_Oeffnen(const QString &name) = 0;
    virtual void Datei_Neu() = 0;
    virtual void Datei_Schliessen() = 0;
    virtual bool Datei_Einfuegen(const QString &name) = 0;
    virtual void Drucken() = 0;
    virtual void Dokumentanfang() = 0;
    virtual void Dokumentende() = 0;
    virtual void Text_Einfuegen(const QString &text, int ausrichtung) = 0;
    virtual void Seitenwechsel_Einfuegen() = 0;
    virtual void Zeile_Formatieren(int punkte, bool fett) = 0;
    virtual void Text_Ersetzen(const QString &suchen, const QString &ersetzen, bool nurErstes) = 0;
    virtual void Tabelle_Einfuegen(int zeilen, int spalten) = 0;
    virtual void Naechste_Zelle() = 0;
    virtual void Grafik_Einfuegen(const QString &datei, bool verknuepfen) = 0;
    virtual void Zellen_Verbinden(int n) = 0;
    virtual void Zellen_Teilen(int n) = 0;
    virtual void Zeilenbreiten_Setzen(int zeile, const QList<double> &anteile) = 0;
    virtual void Tabellenrahmen_Setzen() = 0;
    // `punkte`: the size in points, 0 leaves it
    virtual void Formatvorlage_Definieren(const QString &vorlage, const QString &schrift, int punkte, bool kursiv,
                                          bool fett, bool standard) = 0;
    virtual void Dokumentende_Bereinigen(int n, bool ansichtWechseln) = 0;
    virtual void Zeichen_Loeschen() = 0;
    virtual void Text_Ersetzen_Ab_Einfuegemarke(const QString &suchen, const QString &ersetzen) = 0;
    virtual void Text_Suchen(const QString &text) = 0;
    // whether the last find or replace after the insertion point found its text
    virtual bool Gefunden() const = 0;
    virtual void Ansicht_Kopfzeile() = 0;
    virtual void Zeile_Abwaerts() = 0;
    virtual void Diagramm_Einfuegen(const QString &bild) = 0;
    virtual void Absatz() = 0;
    virtual void Formatvorlage(const QString &name) = 0;
    virtual void Speichern(const QString &name) = 0;
    virtual void Verzeichnis() = 0;
    virtual void Seitenzahlen_Sicherstellen(bool erste_Seite_Ohne) = 0;
    virtual void Verzeichnisse_Aktualisieren() = 0;
};

} // namespace qz::documents

extern "C" {

// A new session (the caller deletes it).
qz::documents::Buerositzung *qz_buero_sitzung();
// Ends the office process of the run.
void qz_buero_beenden();
// Whether LibreOffice Writer is installed.
bool qz_buero_installiert();
// The folder of the office's program.
void qz_buero_programmordner_setzen(const QString *ordner);
}
