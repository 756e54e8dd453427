#pragma once

// The profile run of the data analysis: the marked contracts of a search,
// whole and with their sub-tables, one sheet (or text file) per
// object-type class, the columns from an export profile. Every sheet has a
// header row with the profile's column titles and, per contract, a band of
// rows: the contract's single values in its first row and one row per
// record of each sub-table a contract can have several of. All contract
// data are read in one snapshot through statements prepared once per run.

#include "dataanalysis/datenanalyse_mappe.h"
#include "dataanalysis/objektartklassen.h"
#include "dataanalysis/tdm_excel.h"
#include "dataanalysis/texcelarbeitsblatt.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace qz::fb {
class Database;
class Statement;
class Transaction;
} // namespace qz::fb

namespace qz::dataanalysis {

// One row of the output list of the search.
struct Ausgabezeile {
    int ID = 0;
    bool Gedruckt = true; // DRUCKFLAG = 1
    int Teilmarkt = 0; // VIEW_TEILMARKT
    int Objektart = 0; // VIEW_OBJEKTART
};

struct Exportoptionen {
    QString Memo_Zeilentrenner = QStringLiteral("##");
    // text files
    QString Trennzeichen = QStringLiteral(";");
    QString Begrenzer = QStringLiteral("\"");
    bool Tausender = true;
    bool Kopfzeile = true;
    // the Office version of the workstation (see TExcelArbeitsblatt)
    QString Office_Version;
};

class TDatenanalyseExport
{
public:
    TDatenanalyseExport(qz::fb::Database *Datenbank, TDM_Excel &Profile, int Profil_ID, const Exportoptionen &Optionen);
    ~TDatenanalyseExport();

    // The output rows of marked contracts, in the order given.
    static QList<Ausgabezeile> Ausgabezeilen(qz::fb::Database *Datenbank, const QList<int> &IDs);

    // Counting, header and data pass over the output rows. false when the
    // run was cancelled (Abbrechen answered true).
    bool Sammeln(const QList<Ausgabezeile> &Zeilen);
    // The workbook: the used classes in reverse class order, then
    // "Selektionskriterien"; an existing file is replaced. false with the
    // reason when the file cannot be written; EExcelColError for a sheet
    // too wide for the configured Office version.
    bool Schreibe_Excel(const QString &Datei, const QList<Kriterium> &Kriterien, QString &Fehler);
    // One text file per used class: folder + base name + "." + infix +
    // extension; the names written, false with the reason.
    bool Schreibe_Textdateien(const QString &Datei, QStringList &Geschrieben, QString &Fehler);
    static QString Textdateiname(const QString &Datei, int Klasse);

    const TExcelArbeitsblatt &Blatt(int Klasse) const { return *m_blaetter[size_t(Klasse - 1)]; }
    bool Benutzt(int Klasse) const { return m_anzahl[size_t(Klasse - 1)] > 0; }
    int Anzahl(int Klasse) const { return m_anzahl[size_t(Klasse - 1)]; }

    std::function<void(int Maximum)> Fortschritt_Maximum;
    std::function<void()> Fortschritt_Schritt;
    std::function<bool()> Abbrechen;

    // The groups of a class's sheet in column order.
    static QStringList Gruppenfolge(int Klasse);

private:
    struct Satz;
    struct Leser;
    using Saetze = QList<Satz>;

    void Kopfzeilen();
    void Faerben(int Klasse);
    void Schreibe_Vertrag(int ID);
    void Schreibe_Gebaeude(TExcelArbeitsblatt &B, int ID, const Satz *Sachwert);

    const QList<Excel_Feld> &Felder(const QString &Gruppe);
    void Gruppe(TExcelArbeitsblatt &B, const QString &Gruppe, const Satz *Quelle, int Zeile);
    // One row per record at base + the counter (one empty row for none).
    void Liste(TExcelArbeitsblatt &B, const QString &Gruppe, const Saetze &Quelle, const QString &Zaehler);

    qz::fb::Database *m_db;
    TDM_Excel &m_profile;
    int m_profil;
    Exportoptionen m_optionen;
    std::unique_ptr<Leser> m_leser;
    std::array<std::unique_ptr<TExcelArbeitsblatt>, kKlassenanzahl> m_blaetter;
    std::array<int, kKlassenanzahl> m_anzahl {};
    QHash<QString, QList<Excel_Feld>> m_felder;
    QHash<QString, int> m_zaehler;
    QHash<QString, QString> m_nachschlag;
};

} // namespace qz::dataanalysis
