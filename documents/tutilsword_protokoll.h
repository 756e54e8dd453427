/*
 * Declares a session that logs commands, so that tests can compare the sequence an operation
 * produces. A test sets the public fields first, runs code against the TUtilsWord interface and
 * then reads Befehle. Operations composed in the base class show up as the single commands they
 * are made of. Zeilenbreiten_Setzen keeps its empty base body and leaves no entry.
 */
#pragma once

#include "documents/tutilsword.h"

#include <QStringList>

namespace qz::documents {

// The word-processor session of the tests: every command is written to
// Befehle as its command name and arguments ("FileOpen a.rtf"), nothing is
// started. A command whose name is in Fehlschlagen fails as the office
// would.
class TUtilsWord_Protokoll final : public TUtilsWord
{
public:
    // Entries are only ever appended, in call order; a test that wants a fresh log clears the list
    // itself.
    QStringList Befehle;
    // Also receives every command when set (it outlives the session).
    QStringList *Mitschrift = nullptr;
    // Holds bare command names. "FileSaveAs", for example, makes Speichern raise an error, which
    // Datei_Speichern_unter turns into its warning.
    QStringList Fehlschlagen;
    // With false, Dokument_Oeffnen stops after the "Connect" entry, shows its message and returns
    // false.
    bool Verbindbar = true;
    // Texts that finds and replaces after the insertion point do not find.
    QStringList Nicht_Gefunden;

    bool Word_Verbinden() override;
    void Word_Beenden(bool nachfragen) override;
    void Word_Anzeigen() override { Befehl(QStringLiteral("AppShow")); }
    void Word_Verbergen() override { Befehl(QStringLiteral("AppHide")); }
    // Like the other one-line overrides it has no catch, so an error set up for the command goes
    // straight to the caller.
    void Datei_Oeffnen(const QString &name) override { Befehl(QStringLiteral("FileOpen"), name); }
    void Datei_Neu() override { Befehl(QStringLiteral("FileNew")); }
    void Datei_Schliessen() override { Befehl(QStringLiteral("FileClose")); }
    bool Datei_Einfuegen(const QString &name) override;
    void Drucken() override { Befehl(QStringLiteral("FilePrint")); }
    void Dokumentanfang() override { Befehl(QStringLiteral("StartOfDocument")); }
    void Dokumentende() override { Befehl(QStringLiteral("EndOfDocument")); }
    void Ansicht_Layout() override { Befehl(QStringLiteral("ViewPage")); }
    void Ansicht_Zoom_Seiten(int spalten, int zeilen) override;
    void Text_Einfuegen(const QString &text, int ausrichtung) override;
    // Replaces the empty base body, so the call becomes visible in the log: 12 points in bold is
    // "FormatLine 12 fett".
    void Zeile_Formatieren(int punkte, bool fett) override
    {
        Befehl(QStringLiteral("FormatLine"), QString::number(punkte) + (fett ? QStringLiteral(" fett") : QString()));
    }
    void Seitenwechsel_Einfuegen() override { Befehl(QStringLiteral("InsertBreak"), QStringLiteral("0")); }
    void Text_Ersetzen(const QString &suchen, const QString &ersetzen, bool nurErstes) override;
    void Tabelle_Einfuegen(int zeilen, int spalten) override;
    void Naechste_Zelle() override { Befehl(QStringLiteral("NextCell")); }
    void Grafik_Einfuegen(const QString &datei, bool verknuepfen) override;
    void Zellen_Verbinden(int n) override;
    void Zellen_Teilen(int n) override { Befehl(QStringLiteral("TableSplitCells"), QString::number(n)); }
    void Tabellenrahmen_Setzen() override
    {
        // The arguments are fixed, so each call logs the same entry.
        Befehl(QStringLiteral("FormatBordersAndShading"), QStringLiteral("2 2 2 2 1 1"));
    }
    void Formatvorlage_Definieren(const QString &vorlage, const QString &schrift, const QString &groesse, bool kursiv,
                                  bool fett, bool standard) override;
    void Dokumentende_Bereinigen(int n, bool ansichtWechseln) override;
    // Logs the same entry as the deletions in Dokumentende_Bereinigen; in the log only the
    // neighbouring commands tell them apart.
    void Zeichen_Loeschen() override { Befehl(QStringLiteral("EditClear"), QStringLiteral("1")); }
    // The base version reports every text as found; this one lets a test decide through
    // Nicht_Gefunden.
    void Text_Ersetzen_Ab_Einfuegemarke(const QString &suchen, const QString &ersetzen) override;
    void Text_Suchen(const QString &text) override;
    void Ansicht_Kopfzeile() override { Befehl(QStringLiteral("ViewHeader")); }
    void Zeile_Abwaerts() override { Befehl(QStringLiteral("LineDown"), QStringLiteral("1")); }
    // A default argument is taken from the static type of the object, so the value here must match
    // the one in the base class.
    void Seitenzahlen_Sicherstellen(bool Erste_Seite_Ohne = false) override
    {
        Befehl(QStringLiteral("InsertPageNumbers"), Erste_Seite_Ohne ? QStringLiteral("ohne erste Seite") : QString());
    }
    void Verzeichnisse_Aktualisieren() override { Befehl(QStringLiteral("UpdateIndexes")); }
    void Dokument_Geaendert_Setzen(bool geaendert) override
    {
        Befehl(QStringLiteral("SetDocumentDirty"), geaendert ? QStringLiteral("1") : QStringLiteral("0"));
    }

protected:
    // Reached through the public base methods: Absatz_Einfuegen(3) logs three "InsertPara"
    // entries.
    void Absatz() override { Befehl(QStringLiteral("InsertPara")); }
    void Formatvorlage(const QString &name) override { Befehl(QStringLiteral("Style"), name); }
    void Speichern(const QString &name) override { Befehl(QStringLiteral("FileSaveAs"), name); }
    void Verzeichnis() override;

private:
    // Every override except Word_Verbinden logs through this method. With empty arguments the
    // entry is the name alone, without a trailing space.
    void Befehl(const QString &name, const QString &argumente = QString());
};

} // namespace qz::documents
