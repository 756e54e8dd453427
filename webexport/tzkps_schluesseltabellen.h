#pragma once

// The key tables of one export run, read once at its start from the folder
// of the master datum "Pfad_Schluesseltabellen": one output table per field
// (the file named like the field, ".xml"; pairs of "quendra" and
// "ausgabe") in the folder itself, and the control tables (pairs of
// "bezeichnung" and "tabellen_zuordnung") in its subfolder "Steuerung".
// Every record of the run translates through the same tables, as they lay
// on disk when the run began.

#include <QHash>
#include <QString>

namespace qz::webexport {

class TZKPS_Schluesseltabellen
{
public:
    // What a translation to an empty value gives: the field stays unset.
    static const QString Kein_Wert;

    // Reads every table of the folder (empty: no tables, nothing is
    // translated). A file that cannot be read raises
    // "XML-Datei kann nicht geladen werden. (<path>) {<reason>".
    void Laden(const QString &ordner);

    const QString &Ordner() const { return m_ordner; }
    // The value of the key in the output table of the field (the file
    // named exactly like the field): "kein Wert" for an empty value, empty
    // when there is no such table or key.
    QString Uebersetze_Schluessel(const QString &feldname, const QString &schluessel) const;
    // The value of a land feature's designation in
    // "Steuerung/Steuerung_Besonderheiten.xml"; empty when there is none.
    QString Lese_Steuerung_Besonderheit(const QString &bezeichnung) const;

    // The decimals of floating-point values ("Nachkommastellen_Nummerischer_Felder":
    // 2 when empty, 0 when no integer).
    int Nachkommastellen = 2;
    static int Nachkommastellen_aus_Text(const QString &text);

private:
    using Tabelle = QHash<QString, QString>;
    static void Lade_Ordner(const QString &ordner, const QString &schluessel, const QString &wert,
                            QHash<QString, Tabelle> &tabellen);

    QString m_ordner;
    QHash<QString, Tabelle> m_ausgabe; // by file name without ".xml", case kept
    QHash<QString, Tabelle> m_steuerung;
};

} // namespace qz::webexport
