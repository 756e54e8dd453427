#pragma once

// The lookup-table files: text files of INI form in code page 1252 whose
// lines end with CR LF. Sections and keys are matched without regard to
// case, blanks around key names and values do not count. Writing changes
// only the line of the key it writes (a new key goes behind the last line
// of its section, a new section to the end of the file), so unknown lines,
// comments and the order of the keys stay as they were.

#include <QHash>
#include <QString>
#include <QStringList>

namespace qz {

class IniDatei
{
public:
    // Reads the file when it exists; a missing file is an empty one. A file
    // that exists but cannot be read raises qz::Exception.
    explicit IniDatei(const QString &pfad);

    const QString &Pfad() const { return m_pfad; }

    bool Abschnitt_Existiert(const QString &abschnitt) const;
    // The section names in file order.
    QStringList Abschnitte() const;

    QString Lese_Text(const QString &abschnitt, const QString &schluessel, const QString &vorgabe = QString()) const;
    // The keys of a section and their values, the key names in lower case;
    // of a key written twice the first counts.
    QHash<QString, QString> Abschnitt_Werte(const QString &abschnitt) const;
    // A value that is no integer gives the default, as the profile
    // functions read it.
    int Lese_Zahl(const QString &abschnitt, const QString &schluessel, int vorgabe) const;
    bool Lese_Bool(const QString &abschnitt, const QString &schluessel, bool vorgabe) const;

    void Schreibe_Text(const QString &abschnitt, const QString &schluessel, const QString &wert);
    void Schreibe_Zahl(const QString &abschnitt, const QString &schluessel, int wert);
    void Loesche_Schluessel(const QString &abschnitt, const QString &schluessel);
    // Removes the section's head line and every line up to the next section.
    void Loesche_Abschnitt(const QString &abschnitt);

    // Writes the lines back (code page 1252, CR LF); a character the code
    // page cannot hold becomes "?". Raises qz::Exception when the file
    // cannot be written.
    void Speichern() const;

    // The lines as read or changed (without line ends).
    const QStringList &Zeilen() const { return m_zeilen; }

    // Reading and writing lines of a code-page-1252 text file (LF or CR LF).
    // Reading raises qz::Exception naming a file that is not a whole text
    // (Lesegrenzen::Pruefe_Ganze_Textdatei: of another kind, empty, cut
    // short, beyond the limits of outside files).
    static QStringList Lese_Zeilen(const QString &pfad);
    static void Schreibe_Zeilen(const QString &pfad, const QStringList &zeilen);

private:
    // Index of the section's head line, -1 when absent.
    int Abschnittszeile(const QString &abschnitt) const;
    // Index of the first line after the section (its next head line or the end).
    int Abschnittsende(int kopf) const;
    // Index of the key's line inside the section, -1 when absent.
    int Schluesselzeile(int kopf, const QString &schluessel) const;

    QString m_pfad;
    QStringList m_zeilen;
};

} // namespace qz
