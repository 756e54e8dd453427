/*
 * Records a word-processor session as text instead of carrying it out. The overrides put their
 * arguments into one string and pass it to Befehl, which logs the entry and raises an error if the
 * command is listed as failing. Overrides whose errors are to be ignored catch that error here,
 * while the others let it reach the caller. Finds and replaces after the insertion point also set
 * m_gefunden from the list Nicht_Gefunden.
 */
#include "documents/tutilsword_protokoll.h"

namespace qz::documents {

void TUtilsWord_Protokoll::Befehl(const QString &name, const QString &argumente)
{
    Befehle << (argumente.isEmpty() ? name : name + QLatin1Char(' ') + argumente);
    if (Mitschrift)
        *Mitschrift << Befehle.last();
    // Checked after logging, so a failed command still appears in the log. Only the name is
    // compared, never the arguments.
    if (Fehlschlagen.contains(name))
        throw Textverarbeitungsfehler(QStringLiteral("Befehl ") + name + QStringLiteral(" fehlgeschlagen"));
}

bool TUtilsWord_Protokoll::Word_Verbinden()
{
    // Logged without Befehl: listing "Connect" in Fehlschlagen has no effect, and a refused
    // connection is set up through Verbindbar.
    Befehle << QStringLiteral("Connect");
    if (Mitschrift)
        *Mitschrift << Befehle.last();
    return Verbindbar;
}

void TUtilsWord_Protokoll::Word_Beenden(bool nachfragen)
{
    // The argument "1" stands for ending without a prompt; with a prompt the entry is "FileExit"
    // alone.
    Befehl(QStringLiteral("FileExit"), nachfragen ? QString() : QStringLiteral("1"));
}

bool TUtilsWord_Protokoll::Datei_Einfuegen(const QString &name)
{
    // Turns the error into the false that the interface promises for a failed insertion.
    try {
        Befehl(QStringLiteral("InsertFile"), name);
        return true;
    } catch (const Textverarbeitungsfehler &) {
        return false;
    }
}

void TUtilsWord_Protokoll::Ansicht_Zoom_Seiten(int spalten, int zeilen)
{
    Befehl(QStringLiteral("ViewZoom"), QString::number(spalten) + QLatin1Char(' ') + QString::number(zeilen));
}

void TUtilsWord_Protokoll::Text_Einfuegen(const QString &text, int ausrichtung)
{
    Befehl(QStringLiteral("Insert"), text);
    // The order of the names matches the values 0, 1 and 2 of ausrichtung. The range check guards
    // the index, so 3 or -1 logs just the "Insert" entry.
    static const char *const kAbsatz[] = {"LeftPara", "CenterPara", "RightPara"};
    if (ausrichtung >= 0 && ausrichtung <= 2)
        Befehl(QLatin1String(kAbsatz[ausrichtung]));
}

void TUtilsWord_Protokoll::Text_Ersetzen(const QString &suchen, const QString &ersetzen, bool nurErstes)
{
    try {
        // Replacing "a" by "b" once gives "EditReplace a|b|ReplaceOne". m_gefunden keeps its value
        // here.
        Befehl(QStringLiteral("EditReplace"),
               suchen + QLatin1Char('|') + ersetzen
                   + (nurErstes ? QStringLiteral("|ReplaceOne") : QStringLiteral("|ReplaceAll")));
    } catch (const Textverarbeitungsfehler &) { }
}

void TUtilsWord_Protokoll::Text_Ersetzen_Ab_Einfuegemarke(const QString &suchen, const QString &ersetzen)
{
    // The result depends on the list alone, by comparison with whole entries, and is set before
    // the command is logged.
    m_gefunden = !Nicht_Gefunden.contains(suchen);
    try {
        Befehl(QStringLiteral("EditReplace"), suchen + QLatin1Char('|') + ersetzen + QStringLiteral("|ReplaceNext"));
    } catch (const Textverarbeitungsfehler &) { }
}

void TUtilsWord_Protokoll::Text_Suchen(const QString &text)
{
    m_gefunden = !Nicht_Gefunden.contains(text);
    try {
        Befehl(QStringLiteral("EditFind"), text + QStringLiteral("|Up|Wrap"));
    } catch (const Textverarbeitungsfehler &) { }
}

void TUtilsWord_Protokoll::Tabelle_Einfuegen(int zeilen, int spalten)
{
    Befehl(QStringLiteral("TableInsertTable"), QString::number(zeilen) + QLatin1Char(' ') + QString::number(spalten));
}

void TUtilsWord_Protokoll::Grafik_Einfuegen(const QString &datei, bool verknuepfen)
{
    try {
        // Both commands share one try block: when the picture fails, no "CenterPara" follows.
        Befehl(QStringLiteral("InsertPicture"), datei + (verknuepfen ? QStringLiteral(" link") : QString()));
        Befehl(QStringLiteral("CenterPara"));
    } catch (const Textverarbeitungsfehler &) { }
}

void TUtilsWord_Protokoll::Zellen_Verbinden(int n)
{
    // Selecting comes before merging. For n = 2 the log shows "CharRight 2 1" and then
    // "TableMergeCells"; an error in the first prevents the second.
    Befehl(QStringLiteral("CharRight"), QString::number(n) + QStringLiteral(" 1"));
    Befehl(QStringLiteral("TableMergeCells"));
}

void TUtilsWord_Protokoll::Formatvorlage_Definieren(const QString &vorlage, const QString &schrift,
                                                    const QString &groesse, bool kursiv, bool fett, bool standard)
{
    try {
        if (!vorlage.isEmpty())
            Befehl(QStringLiteral("FormatStyle"), vorlage);
        // True is written as -1 and false as 0. Arial in "10,5", italic only, gives
        // "Arial|11|-1|0|0".
        Befehl(QStringLiteral("FormatDefineStyleFont"),
               QStringList {schrift, QString::number(Schriftgrad(groesse)), QString::number(-int(kursiv)),
                            QString::number(-int(fett)), QString::number(-int(standard))}
                   .join(QLatin1Char('|')));
    } catch (const Textverarbeitungsfehler &) { }
}

void TUtilsWord_Protokoll::Dokumentende_Bereinigen(int n, bool ansichtWechseln)
{
    try {
        if (ansichtWechseln)
            Befehl(QStringLiteral("ViewNormal"));
        Befehl(QStringLiteral("EndOfDocument"));
        Befehl(QStringLiteral("LineUp"), QStringLiteral("1"));
        // The bound is inclusive: n = 2 logs three "EditClear 1" entries, n = 0 still one.
        for (int i = 0; i <= n; ++i)
            Befehl(QStringLiteral("EditClear"), QStringLiteral("1"));
        Befehl(QStringLiteral("StartOfDocument"));
        if (ansichtWechseln)
            Befehl(QStringLiteral("ViewPage"));
    } catch (const Textverarbeitungsfehler &) { }
}

void TUtilsWord_Protokoll::Verzeichnis()
{
    // There is no catch here, so an error in either command reaches the caller of
    // Inhaltsverzeichnis_Einfuegen.
    Befehl(QStringLiteral("FormatHeadingNumbering"), QStringLiteral("3"));
    Befehl(QStringLiteral("InsertTableOfContents"), QStringLiteral("1 4"));
}

} // namespace qz::documents
