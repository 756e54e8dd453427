#pragma once

#include "documents/uno/buerositzung.h"

#include <memory>

namespace qz::documents {

// The session over LibreOffice Writer: the commands act on the document
// this session opened or created last, at an insertion point of its own.
// All sessions of a run share one headless office process. Freeing a
// session leaves its documents open until Word_Beenden or the end of the
// run.
class Unositzung final : public Buerositzung
{
public:
    Unositzung();
    ~Unositzung() override;

    bool Word_Verbinden() override;
    void Word_Beenden(bool nachfragen) override;
    void Datei_Oeffnen(const QString &name) override;
    void Datei_Neu() override;
    void Datei_Schliessen() override;
    bool Datei_Einfuegen(const QString &name) override;
    void Drucken() override;
    void Dokumentanfang() override;
    void Dokumentende() override;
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
    void Formatvorlage_Definieren(const QString &vorlage, const QString &schrift, int punkte, bool kursiv, bool fett,
                                  bool standard) override;
    void Dokumentende_Bereinigen(int n, bool ansichtWechseln) override;
    void Zeichen_Loeschen() override;
    void Text_Ersetzen_Ab_Einfuegemarke(const QString &suchen, const QString &ersetzen) override;
    void Text_Suchen(const QString &text) override;
    bool Gefunden() const override { return m_gefunden; }
    void Ansicht_Kopfzeile() override;
    void Zeile_Abwaerts() override;
    void Diagramm_Einfuegen(const QString &bild) override;
    void Absatz() override;
    void Formatvorlage(const QString &name) override;
    void Speichern(const QString &name) override;
    void Verzeichnis() override;
    void Seitenzahlen_Sicherstellen(bool erste_Seite_Ohne) override;
    void Verzeichnisse_Aktualisieren() override;

private:
    struct Daten;
    std::unique_ptr<Daten> d;
    bool m_gefunden = false;
};

} // namespace qz::documents
