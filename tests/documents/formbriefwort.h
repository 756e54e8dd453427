/*
 * Stands in for a word processor: B() turns a command into one line of text and appends it to a
 * list that the test owns. Commands with an empty body leave no trace there, so a test can't see
 * them. Inserted files are read at the moment of the command, which keeps their text even if the
 * file is later overwritten. No document is built up; saving writes just a stub.
 */
#pragma once

// A word-processor session of the form-letter tests: it records the
// commands like the recorder and keeps the text of every inserted file.

#include "documents/tutilsword.h"

#include <QFile>
#include <QStringList>

namespace qz::test {

class Formbriefwort final : public documents::TUtilsWord
{
public:
    // Both lists belong to the caller and must outlive the session; they can still be read once it
    // is gone.
    QStringList *Befehle;
    QStringList *Eingefuegt; // the text of each inserted file

    Formbriefwort(QStringList &befehle, QStringList &eingefuegt)
        : Befehle(&befehle)
        , Eingefuegt(&eingefuegt)
    { }

    bool Word_Verbinden() override { return B("Connect"); }
    void Word_Beenden(bool nachfragen) override { B(nachfragen ? "FileExit" : "FileExit 1"); }
    void Word_Anzeigen() override { B("AppShow"); }
    void Word_Verbergen() override { B("AppHide"); }
    void Datei_Oeffnen(const QString &name) override { B("FileOpen", name); }
    void Datei_Neu() override { B("FileNew"); }
    void Datei_Schliessen() override { B("FileClose"); }
    bool Datei_Einfuegen(const QString &name) override
    {
        // Noted before the file is opened, so a failed insertion shows in Befehle but adds nothing
        // to Eingefuegt.
        B("InsertFile", name);
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        *Eingefuegt << QString::fromLatin1(f.readAll());
        return true;
    }
    void Drucken() override { B("FilePrint"); }
    void Dokumentanfang() override { B("StartOfDocument"); }
    void Dokumentende() override { B("EndOfDocument"); }
    void Ansicht_Layout() override { }
    void Ansicht_Zoom_Seiten(int, int) override { }
    void Text_Einfuegen(const QString &text, int) override { B("Insert", text); }
    void Seitenwechsel_Einfuegen() override { B("InsertBreak"); }
    void Text_Ersetzen(const QString &, const QString &, bool) override { }
    void Tabelle_Einfuegen(int, int) override { }
    void Naechste_Zelle() override { }
    void Grafik_Einfuegen(const QString &, bool) override { }
    void Zellen_Verbinden(int) override { }
    void Zellen_Teilen(int) override { }
    void Tabellenrahmen_Setzen() override { }
    void Formatvorlage_Definieren(const QString &vorlage, const QString &schrift, const QString &groesse, bool kursiv,
                                  bool fett, bool standard) override
    {
        // The three flags follow each other without blanks: italic, not bold, standard ends in
        // "101".
        B("FormatStyle", QStringLiteral("%1 %2 %3 %4%5%6")
                             .arg(vorlage, schrift, groesse)
                             .arg(int(kursiv))
                             .arg(int(fett))
                             .arg(int(standard)));
    }
    void Dokumentende_Bereinigen(int n, bool) override { B("CleanEnd", QString::number(n)); }
    void Zeichen_Loeschen() override { B("EditClear 1"); }

protected:
    void Absatz() override { }
    void Formatvorlage(const QString &) override { }
    void Speichern(const QString &name) override
    {
        B("FileSaveAs", name);
        QFile f(name);
        // Leaves a minimal RTF file, so that code opening the saved document finds one.
        if (f.open(QIODevice::WriteOnly))
            f.write("{\\rtf1 }");
    }
    void Verzeichnis() override { }

private:
    // Without an argument the name stands alone, with no trailing blank. The result is true in
    // every case, so Word_Verbinden() always succeeds.
    bool B(const char *name, const QString &arg = QString())
    {
        *Befehle << (arg.isEmpty() ? QString::fromLatin1(name) : QString::fromLatin1(name) + QLatin1Char(' ') + arg);
        return true;
    }
};

} // namespace qz::test
