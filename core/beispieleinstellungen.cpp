/*
 * Fills the settings of an example installation, but only where they are blank, so a second run
 * changes nothing that is already there. The members of the four areas go through the setters of
 * the module settings; the committee's name, address and contact data are collected in the
 * standard settings and written together at the end. Each group is filled or left as a whole.
 */
#include "core/beispieleinstellungen.h"

#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"

#include <QStringList>

namespace qz {

namespace {

// The members of an area: title and name, profession.
struct be_Mitglied {
    // Both texts are UTF-8 literals.
    const char *name, *beruf;
};

const be_Mitglied kVorsitz[] = {{"Dipl.-Ing. Johanna Albers", "Vermessungsdirektorin"}};
const be_Mitglied kStellvertreter[] = {{"Dipl.-Ing. Markus Brandt", "Vermessungsoberrat"},
                                       {"Petra Claußen", "Immobilienkauffrau"}};
const be_Mitglied kEhrenamtlich[] = {{"Dipl.-Ing. (FH) Stefan Dietz", "Architekt"},
                                     {"Karin Ebert", "Landwirtin"},
                                     {"Thomas Fischer", "Bankkaufmann"},
                                     {"Dr. Sabine Graf", "Sachverständige für Immobilienbewertung"}};
// The second text names the office here, not a profession.
const be_Mitglied kFinanzamt[] = {{"Uwe Hartmann", "Finanzamt Weilingen"}};

// The lines of an area as the settings page keeps them, one member a line.
template <size_t N>
void be_Bereich(const be_Mitglied (&m)[N], QString (TModulspezifische_Einstellungen::*lesen)() const,
                TModulspezifische_Einstellungen &e, void (TModulspezifische_Einstellungen::*namen)(const QString &),
                void (TModulspezifische_Einstellungen::*berufe)(const QString &))
{
    // The names alone decide: where they are given, the professions are left untouched too, even
    // if empty, since example professions would not fit other people.
    if (!(e.*lesen)().trimmed().isEmpty())
        return;
    // Both lists grow in step, so line n of the professions belongs to line n of the names.
    QStringList n, b;
    for (const be_Mitglied &x : m) {
        n << QString::fromUtf8(x.name);
        b << QString::fromUtf8(x.beruf);
    }
    (e.*namen)(n.join(QStringLiteral("\r\n")));
    (e.*berufe)(b.join(QStringLiteral("\r\n")));
}

} // namespace

void Beispieleinstellungen_Eintragen()
{
    TModulspezifische_Einstellungen m;
    // The module's name is set before its registry key is defined, and both before the first
    // getter or setter is used.
    m.QZ_ModulName = QStringLiteral("Quendra");
    m.Definiere_ModulRegKey();
    using T = TModulspezifische_Einstellungen;
    // The getter passed must be the one for the names of the same area as the two setters, as it
    // decides whether they are called.
    be_Bereich(kVorsitz, &T::GetBereich1_TitelName, m, &T::SetBereich1_TitelName, &T::SetBereich1_ListeBeruf);
    be_Bereich(kStellvertreter, &T::GetBereich2_TitelName, m, &T::SetBereich2_TitelName, &T::SetBereich2_ListeBeruf);
    be_Bereich(kEhrenamtlich, &T::GetBereich3_TitelName, m, &T::SetBereich3_TitelName, &T::SetBereich3_ListeBeruf);
    be_Bereich(kFinanzamt, &T::GetBereich4_TitelName, m, &T::SetBereich4_TitelName, &T::SetBereich4_ListeBeruf);

    // the committee's name and address in the letterhead of the user's
    // settings, which the program reads once a user is logged in
    TStandardeinstellungen s;
    s.SetRootKey(RegistryRoot::CurrentUser);
    bool geaendert = false;
    // The first line decides for both; a second line standing alone would be replaced.
    if (s.Name_GAA[0].isEmpty()) {
        s.Name_GAA[0] = QStringLiteral("Gutachterausschuss für Grundstückswerte");
        s.Name_GAA[1] = QStringLiteral("im Bereich Weilingen");
        geaendert = true;
    }
    // Street and town count as one address: if either is given, neither is filled, so no mixed
    // address arises.
    if (s.Anschrift.Strasse.isEmpty() && s.Anschrift.Wohnort.isEmpty()) {
        s.Anschrift.Strasse = QStringLiteral("Am Markt 1");
        s.Anschrift.Wohnort = QStringLiteral("34580 Weilingen");
        geaendert = true;
    }
    // how to reach it (invented numbers, the reserved example domain)
    if (s.Anschrift.Telefon.isEmpty() && s.Anschrift.Telefax.isEmpty() && s.Anschrift.eMail.isEmpty()
        && s.Anschrift.Internet.isEmpty()) {
        s.Anschrift.Telefon = QStringLiteral("05671 8900-0");
        s.Anschrift.Telefax = QStringLiteral("05671 8900-99");
        s.Anschrift.eMail = QStringLiteral("gutachterausschuss@weilingen.example");
        s.Anschrift.Internet = QStringLiteral("www.weilingen.example/gutachterausschuss");
        geaendert = true;
    }
    // Assigning the fields does not store them; without a filled group the registry is not
    // written.
    if (geaendert)
        s.Schreibe_Registry();
}

} // namespace qz
