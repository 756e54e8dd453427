#pragma once

#include "documents/tutilsword.h"

#include <memory>

namespace qz::documents {

class Buerositzung;

// The word-processor session over LibreOffice Writer: the commands act on
// the document this session opened or created last, at an insertion point
// of its own. All sessions of a run share one headless office process.
// Freeing a session leaves its documents open until Word_Beenden or the
// end of the run. The office's UNO runtime lives in a module of its own
// (modul/), loaded at the first command: a missing module or runtime raises
// Textverarbeitungsfehler with a German message.
class TUtilsWord_LibreOffice final : public TUtilsWord
{
public:
    TUtilsWord_LibreOffice();
    ~TUtilsWord_LibreOffice() override;

    // Installs this session as the word processor of the program; the
    // office process ends with the application.
    static void Einrichten();
    // Ends the office process of the run (a later command starts a new one).
    static void Buero_Beenden();
    // Whether LibreOffice Writer is installed.
    static bool Installiert();
    // The folder of the office's program (default the Debian packages' one).
    static void Programmordner_Setzen(const QString &ordner);

    bool Word_Verbinden() override;
    void Word_Beenden(bool nachfragen) override;
    void Word_Anzeigen() override { }
    void Word_Verbergen() override { }
    void Datei_Oeffnen(const QString &name) override;
    void Datei_Neu() override;
    void Datei_Schliessen() override;
    bool Datei_Einfuegen(const QString &name) override;
    void Drucken() override;
    void Dokumentanfang() override;
    void Dokumentende() override;
    void Ansicht_Layout() override { }
    void Ansicht_Zoom_Seiten(int, int) override { }
    void Text_Einfuegen(const QString &text, int ausrichtung) override;
    void Seitenwechsel_Einfuegen() override;
    void Zeile_Formatieren(int punkte, bool fett) override;
    void Text_Ersetzen(const QString &suchen, const QString &ersetzen, bool nurErstes) override;
    void Tabelle_Einfuegen(int zeilen, int spalten) override;
    void Naechste_Zelle() override;
    void Grafik_Einfuegen(const QString &datei, bool verknuepfen) override;
    void Zellen_Verbinden(int n) override;
    void Zellen_Teilen(int n) override;
    void Zeilenbreiten_Setzen(int zeile, const QList<double> &anteile) override;
    void Tabellenrahmen_Setzen() override;
    void Formatvorlage_Definieren(const QString &vorlage, const QString &schrift, const QString &groesse, bool kursiv,
                                  bool fett, bool standard) override;
    void Dokumentende_Bereinigen(int n, bool ansichtWechseln) override;
    void Zeichen_Loeschen() override;
    void Text_Ersetzen_Ab_Einfuegemarke(const QString &suchen, const QString &ersetzen) override;
    void Text_Suchen(const QString &text) override;
    void Ansicht_Kopfzeile() override;
    void Zeile_Abwaerts() override;
    void Diagramm_Einfuegen(const QString &bild) override;
    void Seitenzahlen_Sicherstellen(bool Erste_Seite_Ohne = false) override;
    void Verzeichnisse_Aktualisieren() override;

protected:
    void Absatz() override;
    void Formatvorlage(const QString &name) override;
    void Speichern(const QString &name) override;
    void Verzeichnis() override;

private:
    // the module's session, made at the first command
    Buerositzung &s();

    std::unique_ptr<Buerositzung> m_sitzung;
};

} // namespace qz::documents
