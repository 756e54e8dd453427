/*
 * Loads and saves the shared display and letterhead settings through one table that ties each
 * registry value to a field of the instance. Werte builds that table anew for each call, and both
 * Lese_Registry and Schreibe_Registry work from it, so a setting added there is read and written
 * alike. The staff list takes a separate way, as two parallel lists described by Mitarbeiter.
 * RootKey decides which registry root both directions use, so it has to be set before either runs.
 * Colours, address and bank data get their rows from tables that pair a member pointer with the
 * registry name.
 */
#include "core/tstandardeinstellungen.h"

#include "core/einstellungswerte.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/utils_einstellungen.h"

namespace {

// Reading and writing both start from this key, and the section names in the table rows are
// relative to it. Changing it cuts the program off from settings already stored.
const QString kSchluessel = QStringLiteral("Software\\QZSoftware\\Standardeinstellungen");
const QString kStandardFont = QStringLiteral("MS Sans Serif");

// An empty path is handed back as it is and does not reach Langer_Pfadname, so a program without a
// stored path keeps an empty one. Werte attaches this with Lesen_Mit only, so it plays no part in
// writing.
QString Pfad_Normalisiert_Std(const QString &pfad)
{
    return pfad.isEmpty() ? pfad : Langer_Pfadname(pfad);
}

// Numbering starts at zero: index 0 gives "Zeile 0" and index 9 gives "Zeile 9". Stored lines are
// found again only under these exact names.
QString zeilenName(int i)
{
    return QStringLiteral("Zeile ") + QString::number(i);
}

// Their defaults are those of qz::TableColours.
const qz::Benanntes_Feld<qz::TableColours, qint32> kTabellenfarben[] = {
    {&qz::TableColours::VG_Tabelle_Titelzeile, "VG_Tabelle_Titelzeile"},
    {&qz::TableColours::HG_Tabelle_Titelzeile, "HG_Tabelle_Titelzeile"},
    {&qz::TableColours::VG_Tabelle_Spaltenbeschriftung1, "VG_Tabelle_Spaltenbeschriftung1"},
    {&qz::TableColours::HG_Tabelle_Spaltenbeschriftung1, "HG_Tabelle_Spaltenbeschriftung1"},
    {&qz::TableColours::VG_Tabelle_Spaltenbeschriftung2, "VG_Tabelle_Spaltenbeschriftung2"},
    {&qz::TableColours::HG_Tabelle_Spaltenbeschriftung2, "HG_Tabelle_Spaltenbeschriftung2"},
    {&qz::TableColours::VG_Tabelle_Zeilenbeschriftung, "VG_Tabelle_Zeilenbeschriftung"},
    {&qz::TableColours::HG_Tabelle_Zeilenbeschriftung, "HG_Tabelle_Zeilenbeschriftung"},
    {&qz::TableColours::VG_Tabelle_Aktuelle_Zelle, "VG_Tabelle_Aktuelle_Zelle"},
    {&qz::TableColours::HG_Tabelle_Aktuelle_Zelle, "HG_Tabelle_Aktuelle_Zelle"},
    {&qz::TableColours::VG_Tabelle_Gerade_Zeilen, "VG_Tabelle_Gerade_Zeilen"},
    {&qz::TableColours::HG_Tabelle_Gerade_Zeilen, "HG_Tabelle_Gerade_Zeilen"},
    {&qz::TableColours::VG_Tabelle_Ungerade_Zeilen, "VG_Tabelle_Ungerade_Zeilen"},
    {&qz::TableColours::HG_Tabelle_Ungerade_Zeilen, "HG_Tabelle_Ungerade_Zeilen"},
    {&qz::TableColours::HG_Tabelle_Hintergrund, "HG_Tabelle_Hintergrund"},
};

// Their defaults are those of qz::LetterheadAddress.
const qz::Benanntes_Feld<qz::LetterheadAddress, QString> kAnschrift[] = {
    {&qz::LetterheadAddress::Strasse, "Strasse"},           {&qz::LetterheadAddress::Wohnort, "Wohnort"},
    {&qz::LetterheadAddress::Bez_Telefon, "Bez_Telefon"},   {&qz::LetterheadAddress::Telefon, "Telefon"},
    {&qz::LetterheadAddress::Bez_Telefax, "Bez_Telefax"},   {&qz::LetterheadAddress::Telefax, "Telefax"},
    {&qz::LetterheadAddress::Bez_eMail, "Bez_eMail"},       {&qz::LetterheadAddress::eMail, "eMail"},
    {&qz::LetterheadAddress::Bez_Internet, "Bez_Internet"}, {&qz::LetterheadAddress::Internet, "Internet"},
};

// Their defaults are those of qz::BankAccounts.
const qz::Benanntes_Feld<qz::BankAccounts, QString> kBanken[] = {
    {&qz::BankAccounts::Name_Bank_1, "Name_Bank_1"},
    {&qz::BankAccounts::Bez_KtoNr_Bank_1, "Bez_KtoNr_Bank_1"},
    {&qz::BankAccounts::KtoNr_Bank_1, "KtoNr_Bank_1"},
    {&qz::BankAccounts::Bez_BLZ_Bank_1, "Bez_BLZ_Bank_1"},
    {&qz::BankAccounts::BLZ_Bank_1, "BLZ_Bank_1"},
    {&qz::BankAccounts::Name_Bank_2, "Name_Bank_2"},
    {&qz::BankAccounts::Bez_KtoNr_Bank_2, "Bez_KtoNr_Bank_2"},
    {&qz::BankAccounts::KtoNr_Bank_2, "KtoNr_Bank_2"},
    {&qz::BankAccounts::Bez_BLZ_Bank_2, "Bez_BLZ_Bank_2"},
    {&qz::BankAccounts::BLZ_Bank_2, "BLZ_Bank_2"},
};

// Keeps the first 255 characters and drops the rest; shorter and empty lines pass unchanged. Werte
// attaches it to both reading and writing, so a line of 300 characters is cut to 255 whichever way
// it goes.
QString zeile(const QString &text)
{
    return text.left(TStandardeinstellungen::kMaxZeilenlaenge);
}

const QString kStdJaNein = QStringLiteral("Ja/Nein");
const QString kAnsicht = QStringLiteral("Ansicht");
const QString kAnschriftSektion = QStringLiteral("Briefkopf\\Anschrift");
const QString kBankSektion = QStringLiteral("Briefkopf\\Bankverbindungen");
const QString kTitelSektion = QStringLiteral("Briefkopf\\Titel_Sachverstaendiger");
const QString kGaaSektion = QStringLiteral("Briefkopf\\Name_GAA");
const QString kVerwendenSektion = QStringLiteral("Briefkopf\\Briefkopf_verwenden");
const QString kKuvertSektion = QStringLiteral("Briefkopf\\Absender_Kuvertfenster");
const QString kMitarbeiter = QStringLiteral("Mitarbeiterliste");

} // namespace

TStandardeinstellungen::TStandardeinstellungen()
{
    RootKey = qz::RegistryRoot::LocalMachine;
    Lese_Registry();
}

// The root has to change before the read, because Lese_Registry opens the registry at RootKey.
// Assigning RootKey alone would leave the fields holding the old root's values, and the next
// Schreibe_Registry would store them below the new one.
void TStandardeinstellungen::SetRootKey(qz::RegistryRoot root)
{
    RootKey = root;
    Lese_Registry();
}

// The rows refer to this object's own fields, so reading fills them and writing takes their
// current content; the table must not be used once the object is gone. The fallbacks of the HG_
// field colours come from the Vorgabe_ members, which therefore need their values before the table
// is built for a read.
qz::Einstellungstabelle TStandardeinstellungen::Werte()
{
    using W = qz::Einstellungswert;
    const QString winword = QStringLiteral("Winword");
    const QString explorer = QStringLiteral("InternetExplorer");
    qz::Einstellungstabelle w {
        W::Text(winword, QStringLiteral("Pfad"), Winword_Pfad).Lesen_Mit(Pfad_Normalisiert_Std),
        W::Text(winword, QStringLiteral("Version"), Winword_Version),
        W::Text(explorer, QStringLiteral("Pfad"), InternetExplorer_Pfad).Lesen_Mit(Pfad_Normalisiert_Std),
        W::Text(explorer, QStringLiteral("Version"), InternetExplorer_Version),
        W::Text(QStringLiteral("Datumsformat"), QString(), Datumsformat, QStringLiteral("dd.mm.yyyy")),

        W::Text(kAnsicht, QStringLiteral("Edit_Font"), Edit_Font, kStandardFont),
        W::Zahl(kAnsicht, QStringLiteral("VG_Editfarbe"), VG_Editfarbe, qz::kClWindowText),
        W::Zahl(kAnsicht, QStringLiteral("HG_Editfarbe"), HG_Editfarbe, Vorgabe_HG_Editfarbe),
        W::Zahl(kAnsicht, QStringLiteral("VG_Mussfarbe"), VG_Mussfarbe, qz::kClWindowText),
        W::Zahl(kAnsicht, QStringLiteral("HG_Mussfarbe"), HG_Mussfarbe, Vorgabe_HG_Mussfarbe),
        W::Text(kAnsicht, QStringLiteral("Ergebnis_Font"), Ergebnis_Font, kStandardFont),
        W::Zahl(kAnsicht, QStringLiteral("VG_Ergebnisfarbe"), VG_Ergebnisfarbe, qz::kClWindowText),
        W::Zahl(kAnsicht, QStringLiteral("HG_Ergebnisfarbe"), HG_Ergebnisfarbe, Vorgabe_HG_Ergebnisfarbe),
        W::Zahl(kAnsicht, QStringLiteral("VG_Hinweisfarbe"), VG_Hinweisfarbe, qz::kClBlack),
        W::Zahl(kAnsicht, QStringLiteral("HG_Hinweisfarbe"), HG_Hinweisfarbe, Vorgabe_HG_Hinweisfarbe),
        W::Schalter(kAnsicht, QStringLiteral("ShowHintComboEdit"), ShowHintComboEdit, false),
    };
    // A freshly built TableColours supplies the fallbacks. Tabellenfarben itself cannot, since
    // after a change of root it still holds the colours read from the previous one.
    const qz::TableColours tabellenVorgabe;
    for (const auto &f : kTabellenfarben)
        w.push_back(W::Zahl(kAnsicht, QString::fromUtf8(f.name), Tabellenfarben.*f.feld, tabellenVorgabe.*f.feld));

    w.push_back(
        W::Text(QStringLiteral("Briefkopf\\Name_Sachverstaendiger"), QStringLiteral("Text"), Name_Sachverstaendiger));
    // The bound must match the array size of 10 in the header: a higher one would index past the
    // end, a lower one would leave the last titles neither read nor stored.
    for (int i = 0; i < 10; ++i)
        w.push_back(
            W::Text(kTitelSektion, zeilenName(i), Titel_Sachverstaendiger[i]).Lesen_Mit(zeile).Schreiben_Mit(zeile));
    for (int i = 0; i < 10; ++i)
        w.push_back(W::Text(kGaaSektion, zeilenName(i), Name_GAA[i]).Lesen_Mit(zeile).Schreiben_Mit(zeile));
    w.push_back(W::Zahl(kGaaSektion, QStringLiteral("Position"), Name_GAA_Position, 2));

    const qz::LetterheadAddress anschriftVorgabe;
    for (const auto &a : kAnschrift)
        w.push_back(W::Text(kAnschriftSektion, QString::fromUtf8(a.name), Anschrift.*a.feld, anschriftVorgabe.*a.feld));
    w.push_back(W::Schalter(kVerwendenSektion, kStdJaNein, Briefkopf_verwenden.Ja, false));
    w.push_back(W::Zahl(kVerwendenSektion, QStringLiteral("Position"), Briefkopf_verwenden.Position, 0));
    // Kept as text, so the decimal comma survives storage; code that calculates with the distance
    // has to convert it first.
    w.push_back(
        W::Text(kVerwendenSektion, QStringLiteral("Abstand"), Briefkopf_verwenden.Abstand, QStringLiteral("0,5")));
    w.push_back(W::Schalter(kKuvertSektion, kStdJaNein, Briefkopf_AbsenderKuvertfenster.Ja, false));
    w.push_back(W::Text(kKuvertSektion, QStringLiteral("Text"), Briefkopf_AbsenderKuvertfenster.Text));
    const qz::BankAccounts bankVorgabe;
    for (const auto &b : kBanken)
        w.push_back(W::Text(kBankSektion, QString::fromUtf8(b.name), Bankverbindungen.*b.feld, bankVorgabe.*b.feld));

    w.push_back(
        W::Schalter(QStringLiteral("Korvel"), QStringLiteral("nullen_auffuellen"), Korvel_Nullen_Auffuellen, false));
    // The fallback 4 repeats the member's initialiser in the header, as do 2 for Name_GAA_Position
    // and "0,5" for the distance. Change both places together.
    w.push_back(W::Zahl(QStringLiteral("Korvel"), QStringLiteral("laenge_nullen"), Korvel_Laenge_Nullen, 4));
    return w;
}

// Holds pointers to the two lists of this object, so the description is valid only as long as the
// object lives. An abbreviation and its name belong together by index, so code that adds or
// removes an entry must do it in both lists.
qz::Einstellungspaare TStandardeinstellungen::Mitarbeiter()
{
    // empty abbreviations keep their place
    return {kMitarbeiter,
            QStringLiteral("Mitarbeiter_"),
            QStringLiteral("Kürzel"),
            QStringLiteral("Name"),
            &Mitarbeiter_Kuerzel,
            &Mitarbeiter_Namen,
            false};
}

void TStandardeinstellungen::Lese_Registry()
{
    // These must be set before Werte is called below, which hands them on as fallbacks. They are
    // not stored settings: each read puts them back to these colours, so a value assigned from
    // outside lasts only until the next read.
    Vorgabe_HG_Editfarbe = qz::kClYellow;
    Vorgabe_HG_Mussfarbe = qz::kClAqua;
    Vorgabe_HG_Ergebnisfarbe = qz::kClSilver;
    Vorgabe_HG_Hinweisfarbe = qz::kClYellow;

    const qz::Registry reg(RootKey);
    qz::Lese_Einstellungen(reg, kSchluessel, Werte());
    // the hint font is not kept
    Hinweis_Font = kStandardFont;
    qz::Lese_Einstellungspaare(reg, kSchluessel, Mitarbeiter());
}

void TStandardeinstellungen::Schreibe_Registry()
{
    qz::Registry reg(RootKey);
    // An error raised here leaves the function at once, and the staff list is then not written.
    qz::Schreibe_Einstellungen(reg, kSchluessel, Werte());
    // the staff list anew
    qz::Schreibe_Einstellungspaare(reg, kSchluessel, Mitarbeiter());
}
