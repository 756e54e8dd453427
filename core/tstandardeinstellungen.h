#pragma once

// Display and letterhead settings that the windows and generated documents
// share: word processor and browser, date format, fonts and colours of the
// edit, mandatory, result and hint fields, table colours, the letterhead
// with address and bank connections, Korvel numbers and the staff list.
// All values live under Software\QZSoftware\Standardeinstellungen\, first
// machine-wide (an instance starts there), then per user: the main window
// switches its instance to the user's settings at once (SetRootKey).
//
// Fonts are kept as family names and colours as integers in the classic
// form 0x00BBGGRR, or a system colour (kSystemColour | index); core/ui
// turns them into QFont and QColor.

#include "core/einstellungswerte.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "platform/registry/registry.h"

#include <QString>
#include <QStringList>

#include <array>

namespace qz {

inline constexpr qint32 kSystemColour = qint32(0x80000000u);
// The system's colour of text in windows.
inline constexpr qint32 kClWindowText = kSystemColour | 8;
inline constexpr qint32 kClBlack = 0x000000;
inline constexpr qint32 kClYellow = 0x00FFFF;
inline constexpr qint32 kClAqua = 0xFFFF00;
inline constexpr qint32 kClSilver = 0xC0C0C0;

// Text (VG_) and background (HG_) colours of the parts of tables.
struct TableColours {
    qint32 VG_Tabelle_Titelzeile = kClBlack;
    qint32 HG_Tabelle_Titelzeile = 16766378;
    qint32 VG_Tabelle_Spaltenbeschriftung1 = kClBlack;
    qint32 HG_Tabelle_Spaltenbeschriftung1 = 13684944;
    qint32 VG_Tabelle_Spaltenbeschriftung2 = kClBlack;
    qint32 HG_Tabelle_Spaltenbeschriftung2 = 16766378;
    qint32 VG_Tabelle_Zeilenbeschriftung = kClBlack;
    qint32 HG_Tabelle_Zeilenbeschriftung = 9536247;
    qint32 VG_Tabelle_Aktuelle_Zelle = kClBlack;
    qint32 HG_Tabelle_Aktuelle_Zelle = 16040399;
    qint32 VG_Tabelle_Gerade_Zeilen = kClBlack;
    qint32 HG_Tabelle_Gerade_Zeilen = 14680063;
    qint32 VG_Tabelle_Ungerade_Zeilen = kClBlack;
    qint32 HG_Tabelle_Ungerade_Zeilen = 14614461;
    qint32 HG_Tabelle_Hintergrund = 13684944;
    friend bool operator==(const TableColours &, const TableColours &) = default;
};

struct LetterheadAddress {
    QString Strasse;
    QString Wohnort;
    QString Bez_Telefon = QStringLiteral("Telefon:");
    QString Telefon;
    QString Bez_Telefax = QStringLiteral("Telefax:");
    QString Telefax;
    QString Bez_eMail = QStringLiteral("eMail:");
    QString eMail;
    QString Bez_Internet = QStringLiteral("Internet:");
    QString Internet;
};

struct LetterheadUse {
    bool Ja = false;
    int Position = 0;
    QString Abstand = QStringLiteral("0,5"); // centimetres, decimal comma
};

struct BankAccounts {
    QString Name_Bank_1;
    QString Bez_KtoNr_Bank_1 = QStringLiteral("Kontonr.:");
    QString KtoNr_Bank_1;
    QString Bez_BLZ_Bank_1 = QStringLiteral("BLZ:");
    QString BLZ_Bank_1;
    QString Name_Bank_2;
    QString Bez_KtoNr_Bank_2 = QStringLiteral("Kontonr.:");
    QString KtoNr_Bank_2;
    QString Bez_BLZ_Bank_2 = QStringLiteral("BLZ:");
    QString BLZ_Bank_2;
};

} // namespace qz

class TStandardeinstellungen
{
public:
    // Lines of the letterhead blocks keep at most this many characters.
    static constexpr int kMaxZeilenlaenge = 255;

    // Starts on the machine-wide settings and reads them.
    TStandardeinstellungen();

    qz::RegistryRoot RootKey = qz::RegistryRoot::LocalMachine;

    QString Winword_Pfad;
    QString Winword_Version;
    QString InternetExplorer_Pfad;
    QString InternetExplorer_Version;
    QString Datumsformat;

    qint32 Vorgabe_HG_Editfarbe = qz::kClYellow;
    qint32 Vorgabe_HG_Mussfarbe = qz::kClAqua;
    qint32 Vorgabe_HG_Ergebnisfarbe = qz::kClSilver;
    qint32 Vorgabe_HG_Hinweisfarbe = qz::kClYellow;

    QString Edit_Font;
    qint32 VG_Editfarbe = qz::kClWindowText;
    qint32 HG_Editfarbe = qz::kClYellow;
    qint32 VG_Mussfarbe = qz::kClWindowText;
    qint32 HG_Mussfarbe = qz::kClAqua;
    QString Ergebnis_Font;
    qint32 VG_Ergebnisfarbe = qz::kClWindowText;
    qint32 HG_Ergebnisfarbe = qz::kClSilver;
    QString Hinweis_Font;
    qint32 VG_Hinweisfarbe = qz::kClBlack;
    qint32 HG_Hinweisfarbe = qz::kClYellow;
    bool ShowHintComboEdit = false;
    qz::TableColours Tabellenfarben;

    QString Name_Sachverstaendiger;
    std::array<QString, 10> Titel_Sachverstaendiger;
    std::array<QString, 10> Name_GAA;
    int Name_GAA_Position = 2;
    qz::LetterheadAddress Anschrift;
    qz::LetterheadUse Briefkopf_verwenden;
    qz::SwitchedText Briefkopf_AbsenderKuvertfenster;
    qz::BankAccounts Bankverbindungen;

    bool Korvel_Nullen_Auffuellen = false;
    int Korvel_Laenge_Nullen = 4;

    QStringList Mitarbeiter_Kuerzel; // parallel lists
    QStringList Mitarbeiter_Namen;

    // Switches to another root and reads everything from there; values that
    // exist only below the other root are not kept.
    void SetRootKey(qz::RegistryRoot root);
    void Lese_Registry();
    // Writes every stored field below RootKey; a failed write raises the
    // registry's error (std::runtime_error).
    void Schreibe_Registry();

private:
    // The stored fields, each with its place and default, and the staff list.
    qz::Einstellungstabelle Werte();
    qz::Einstellungspaare Mitarbeiter();
};
