#pragma once

// The comparison prices of a search result for the valuation product: one
// CSV line per contract chosen for output (DRUCKFLAG 1) in one of two
// layouts of 31 columns, condominiums ("WTE") or land ("UBW"). The file is
// in code page 1252 with CR LF; every column, the last included, is ended
// by ";"; values stand between double quotes (a quote inside doubled),
// except the unquoted columns; numbers and dates in the German forms the
// valuation product reads. Lists of child rows are "|a|b|" (an empty value
// a blank); a list without rows is an empty column.

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class TDM_Text;

namespace qz {
class Datenbankdienst;
namespace data {
class DataSet;
}
} // namespace qz

class TTalvoExport
{
public:
    // exportart 4: condominiums; any other: land.
    TTalvoExport(TDM_Text &text, qz::Datenbankdienst &datenbank, int exportart);

    bool WTE() const { return m_wte; }
    // The choices as the window shows them.
    bool Bereinigt = false; // "Kaufpreis (bereinigt)", else "Kaufpreis (gem. Vertrag)"
    bool Stellplatzwerte = false; // "ja", else "nein"
    QDate Heute = QDate::currentDate();

    static QString Preistext(bool bereinigt);
    // The header line (without line end).
    QString Kopfzeile() const;
    // The line of the contract open in the text module (without line end).
    QString Zeile();
    // The explanation of the chosen price (column 31).
    QString Erklaerung() const;

    struct Ergebnis {
        int Geschrieben = 0;
        // the contracts that could not be opened, each named
        QStringList Ausgelassen;
    };
    // Writes the rows of the output list whose DRUCKFLAG is 1; each row
    // counts one step. The file takes its place only when complete; raises
    // qz::Exception when it cannot be written (an earlier file then stays).
    Ergebnis Exportieren(qz::data::DataSet &ausgabe, const QString &datei);
    std::function<void(int)> Fortschritt_Maximum;
    std::function<void()> Fortschritt_Schritt;

    // The lines of the information after a written file.
    QStringList Abschlussmeldung(const QString &datei) const;

    // The designation of a key in a lookup table of the land and
    // condominium records (empty when not found).
    QString Bezeichnung(const QString &tabelle, const QString &schluessel);

private:
    TDM_Text &m_text;
    qz::Datenbankdienst &m_db;
    bool m_wte;
    QHash<QString, QHash<QString, QString>> m_bezeichnungen;
};
