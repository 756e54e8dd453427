// Settings in the settings tree: module settings, standard settings
// (machine-wide, then per user) and the grid layouts.
#include "core/beispieleinstellungen.h"
#include "core/elisterror.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/tstandardeinstellungen.h"
#include "core/ui/settingsappearance.h"
#include "core/ui/tqzregistrygrid.h"
#include "platform/data/datasource.h"
#include "platform/data/memorydataset.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/registry/keyring.h"
#include "platform/registry/registry.h"
#include "widgets/forms/ui/tform_einstellung.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

using qz::Keyring;
using qz::Registry;
using qz::RegistryRoot;
using qz::data::DBTableView;
using qz::data::GridColumn;

namespace {

// The tests append a backslash and a subkey to this path. Definiere_ModulRegKey builds the same
// key for the module name "Quendra", but there it ends in a backslash, so the two texts are not
// equal although they name one key.
const QString kModul = QStringLiteral("Software\\QZSoftware\\Quendra");

// The user's settings file and secrets.ini share this folder. It is derived from the path the
// registry itself reports, so the tests follow if that location changes.
QString configDir()
{
    return QFileInfo(Registry::fileFor(RegistryRoot::CurrentUser)).absolutePath();
}

// Every test starts without settings.
class SettingsTest : public ::testing::Test
{
protected:
    // Deletes the files that Registry::fileFor names, for the user and for the machine, so these
    // paths must lead to a test location. The grid layout tests also call it in mid-test to begin
    // a new case with an empty store.
    void SetUp() override
    {
        QFile::remove(Registry::fileFor(RegistryRoot::CurrentUser));
        QFile::remove(Registry::fileFor(RegistryRoot::LocalMachine));
        // Passwords are kept apart from the settings file. If this file stayed, a password from
        // one test would be read by the next.
        QFile::remove(configDir() + QStringLiteral("/secrets.ini"));
    }

    // A file that is missing or cannot be opened reads as an empty text, so a check that some text
    // is not contained also holds when there is no file.
    static QString fileText(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Both objects are constructed with the fixture, before SetUp deletes the files, and they live
    // through the whole test. They must therefore notice files that vanish or change behind them.
    Registry user {RegistryRoot::CurrentUser};
    Registry machine {RegistryRoot::LocalMachine};
};

// As the main window builds it.
struct Modul {
    // The order matters: the module name and the import switch come first, then
    // Definiere_ModulRegKey derives the key from the name, and only then can Lese_Registry read
    // below that key. Constructing a Modul thus stands for one program start.
    Modul(bool schnellimport = false)
    {
        e.QZ_ModulName = QStringLiteral("Quendra");
        // The switch decides whether saving writes the FastImport value, so the tests that check
        // FastImport_Aktiv pass true.
        e.Schnellimport = schnellimport;
        e.Definiere_ModulRegKey();
        e.Lese_Registry();
    }
    TModulspezifische_Einstellungen e;
};

// The folder that ModulPfad and the default paths start from when no path is stored. The trailing
// slash belongs to it, since the tests append names such as "System/" directly.
QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/QZSoftware/Quendra/");
}

// Every stored field of the settings classes, handed to f as (field, name):
// the round-trip tests fill them all and compare them all through this one
// list.
template <class K, class W>
using Felder = std::initializer_list<std::pair<W K::*, const char *>>;

// The visitor is called as an lvalue and is not copied, so a counter or a list inside it carries
// on over all the loops and is still there for the caller afterwards. Fields are handed over as
// references into e, which lets one function serve for filling and for reading.
template <class F>
void modulFelder(TModulspezifische_Einstellungen &e, F &&f)
{
    using T = TModulspezifische_Einstellungen;
    // The pairs hold member pointers, and e.*feld turns each into the real field of this instance.
    // The name is a label for failure messages and need not match the field exactly; some are
    // shortened to end in "_CS".
    for (auto [feld, name] :
         Felder<T, QString> {{&T::Pfad_Kaufpreisauskuenfte, "Pfad_Kaufpreisauskuenfte"},
                             {&T::Pfad_Statistiken, "Pfad_Statistiken"},
                             {&T::Pfad_Auswertungen, "Pfad_Auswertungen"},
                             {&T::Pfad_Textvorlagen, "Pfad_Textvorlagen"},
                             {&T::Pfad_Print, "Pfad_Print"},
                             {&T::Pfad_Temp, "Pfad_Temp"},
                             {&T::Pfad_Nachschlagetabellen, "Pfad_Nachschlagetabellen"},
                             {&T::Pfad_System, "Pfad_System"},
                             {&T::Deckblatt_PfadLogo, "Deckblatt_PfadLogo"},
                             {&T::Unterzeichner_Ortsangabe, "Unterzeichner_Ortsangabe"},
                             {&T::Hintergrundbild_Pfad, "Hintergrundbild_Pfad"},
                             {&T::ALB_SQLPfad, "ALB_SQLPfad"},
                             {&T::BRW_ConnectionString, "BRW_ConnectionString"},
                             {&T::BRW_Benutzer, "BRW_Benutzer"},
                             {&T::BRW_Passwort, "BRW_Passwort"},
                             {&T::ALB_Benutzer, "ALB_Benutzer"},
                             {&T::ALB_Passwort, "ALB_Passwort"},
                             {&T::ALB_ConnectionString, "ALB_ConnectionString"},
                             {&T::IRW_ConnectionString, "IRW_ConnectionString"},
                             {&T::IRW_Benutzer, "IRW_Benutzer"},
                             {&T::IRW_Passwort, "IRW_Passwort"},
                             {&T::ADO_Ort_Str_ConnectionString, "ADO_Ort_Str_ConnectionString"},
                             {&T::ADO_Gem_Ms_ConnectionString, "ADO_Gem_Ms_ConnectionString"},
                             {&T::ADO_Gemarkungsschluessel_ConnectionString, "ADO_Gemarkungsschluessel_CS"},
                             {&T::ADO_RWHWFlaeche_ConnectionString, "ADO_RWHWFlaeche_ConnectionString"},
                             {&T::ADO_OrtGemarkungsschluessel_ConnectionString, "ADO_OrtGemarkungsschluessel_CS"},
                             {&T::ADO_Grundbuchbezirk_Ort_ConnectionString, "ADO_Grundbuchbezirk_Ort_CS"},
                             {&T::ImportSchnittstelle_Datei, "ImportSchnittstelle_Datei"},
                             {&T::Grafik_ServerIP, "Grafik_ServerIP"},
                             {&T::WebGis_ExportVerzeichnis, "WebGis_ExportVerzeichnis"},
                             {&T::WebGis_ImportVerzeichnisKoordinatenabruf, "WebGis_ImportVerzeichnisKoordinatenabruf"},
                             {&T::WebGis_ImportVerzeichnisFlur, "WebGis_ImportVerzeichnisFlur"},
                             {&T::Ingrada_ServerUrl, "Ingrada_ServerUrl"},
                             {&T::Ingrada_User, "Ingrada_User"},
                             {&T::Ingrada_Passwort, "Ingrada_Passwort"},
                             {&T::Ingrada_Verzeichnis, "Ingrada_Verzeichnis"},
                             {&T::VertisGis_ServerUrl, "VertisGis_ServerUrl"},
                             {&T::HPI_Bezugssystem, "HPI_Bezugssystem"},
                             {&T::HPI_Koordinatensystem, "HPI_Koordinatensystem"},
                             {&T::HPI_Berichtseinheit, "HPI_Berichtseinheit"},
                             {&T::HPI_EPSGCode, "HPI_EPSGCode"}})
        f(e.*feld, name);
    // Fuellen takes its arguments by non-const reference, so a field must have exactly the type of
    // its table. One of another integer type would not compile here and needs a table and an
    // overload of its own.
    for (auto [feld, name] : Felder<T, int> {{&T::Inhaltsverzeichnis_Ebenen, "Inhaltsverzeichnis_Ebenen"},
                                             {&T::Inhaltsverzeichnis_Fuellzeichen, "Inhaltsverzeichnis_Fuellzeichen"},
                                             {&T::Deckblatt_Anwendergruppe, "Deckblatt_Anwendergruppe"},
                                             {&T::Deckblatt_VorlageTyp, "Deckblatt_VorlageTyp"},
                                             {&T::Hintergrundbild_Position, "Hintergrundbild_Position"},
                                             {&T::Grafik_ServerPort, "Grafik_ServerPort"},
                                             {&T::Grafik_ClientPort, "Grafik_ClientPort"},
                                             {&T::Grafik_TimeOutVerbindungsaufbau, "Grafik_TimeOutVerbindungsaufbau"},
                                             {&T::Grafik_TimeOutAntwort, "Grafik_TimeOutAntwort"}})
        f(e.*feld, name);
    for (auto [feld, name] :
         Felder<T, bool> {{&T::Deckblatt_VorgedruckterBriefkopf, "Deckblatt_VorgedruckterBriefkopf"},
                          {&T::Deckblatt_BriefkopfAusEinstellungen, "Deckblatt_BriefkopfAusEinstellungen"},
                          {&T::ALB_ImportLageFeld, "ALB_ImportLageFeld"},
                          {&T::ALB_ImportLageWeitere, "ALB_ImportLageWeitere"},
                          {&T::ALB_ImportNutzungFeld, "ALB_ImportNutzungFeld"},
                          {&T::ALB_ImportNutzungWeitere, "ALB_ImportNutzungWeitere"},
                          {&T::ALB_Gemarkungsschluessel, "ALB_Gemarkungsschluessel"},
                          {&T::Ingrada_UseJSON, "Ingrada_UseJSON"},
                          {&T::Ingrada_AutoSend, "Ingrada_AutoSend"},
                          {&T::BPI_Letzten, "BPI_Letzten"},
                          {&T::FastImport_Aktiv, "FastImport_Aktiv"}})
        f(e.*feld, name);
    // The lists in this table are filled with the same number of lines, two each. That matters for
    // Unterzeichner_Funktionen and Unterzeichner_Namen, which are stored as pairs and lose an
    // entry whose function is empty.
    for (auto [feld, name] :
         Felder<T, QStringList> {{&T::Unterzeichner_Funktionen, "Unterzeichner_Funktionen"},
                                 {&T::Unterzeichner_Namen, "Unterzeichner_Namen"},
                                 {&T::BRW_SQL, "BRW_SQL"},
                                 {&T::IRW_SQL, "IRW_SQL"},
                                 {&T::IRW_SQLDef, "IRW_SQLDef"},
                                 {&T::ALB_Flurstueck, "ALB_Flurstueck"},
                                 {&T::ALB_FlurstueckKey, "ALB_FlurstueckKey"},
                                 {&T::ALB_Grundbuch, "ALB_Grundbuch"},
                                 {&T::ALB_GrundbuchKey, "ALB_GrundbuchKey"},
                                 {&T::ALB_Boden, "ALB_Boden"},
                                 {&T::ALB_Nutzung, "ALB_Nutzung"},
                                 {&T::ALB_NutzKey, "ALB_NutzKey"},
                                 {&T::ALB_Lage, "ALB_Lage"},
                                 {&T::ALB_StrPlzOrt, "ALB_StrPlzOrt"},
                                 {&T::ALB_StrFluGes, "ALB_StrFluGes"},
                                 {&T::ADO_Ort_Str_SQL, "ADO_Ort_Str_SQL"},
                                 {&T::ADO_Gem_Ms_SQL, "ADO_Gem_Ms_SQL"},
                                 {&T::ADO_Gemarkungsschluessel_SQL, "ADO_Gemarkungsschluessel_SQL"},
                                 {&T::ADO_RWHWFlaeche_SQL, "ADO_RWHWFlaeche_SQL"},
                                 {&T::ADO_OrtGemarkungsschluessel_SQL, "ADO_OrtGemarkungsschluessel_SQL"},
                                 {&T::ADO_Grundbuchbezirk_Ort_SQL, "ADO_Grundbuchbezirk_Ort_SQL"}})
        f(e.*feld, name);
    // The fonts share their three labels, so "Schriftart" occurs seAnzahl times in an image. The
    // comparison still tells them apart, because the lines are compared by position and the order
    // of visits is fixed.
    for (int i = 0; i < T::seAnzahl; ++i) {
        f(e.Schrift[i].Schriftart, "Schriftart");
        f(e.Schrift[i].Schriftschnitt, "Schriftschnitt");
        f(e.Schrift[i].Schriftgrad, "Schriftgrad");
    }
    // Margins are texts such as "2,5" with a decimal comma, not numbers, so they are filled and
    // compared like any other text.
    for (QString qz::PageMargins::*rand :
         {&qz::PageMargins::Links, &qz::PageMargins::Rechts, &qz::PageMargins::Oben, &qz::PageMargins::Unten})
        f(e.Seitenrand.*rand, "Seitenrand");
    // Text and Format only where the item keeps them
    for (qz::HeaderFooterItem *k : {&e.Kopfzeile_Aktenzeichen, &e.Kopfzeile_Seitenzahl, &e.Kopfzeile_FreierText,
                                    &e.Kopfzeile_Objektadresse, &e.Kopfzeile_NameSachverstaendiger}) {
        f(k->Ja, "Kopfzeile.Ja");
        f(k->Position, "Kopfzeile.Position");
    }
    // The object address and expert name items are left out on purpose: their text is not stored,
    // so a filled value would not come back and the round trip would fail.
    for (qz::HeaderFooterItem *k : {&e.Kopfzeile_Aktenzeichen, &e.Kopfzeile_Seitenzahl, &e.Kopfzeile_FreierText})
        f(k->Text, "Kopfzeile.Text");
    // Of the five header and footer items the page number alone keeps a format, which
    // CachedValuesComeBackAsWritten checks in the store as well.
    f(e.Kopfzeile_Seitenzahl.Format, "Kopfzeile_Seitenzahl.Format");
    f(e.Deckblatt_AbsenderKuvertfenster.Ja, "Deckblatt_AbsenderKuvertfenster.Ja");
    f(e.Deckblatt_AbsenderKuvertfenster.Text, "Deckblatt_AbsenderKuvertfenster.Text");
    f(e.Deckblatt_Versandanweisungen.Ja, "Deckblatt_Versandanweisungen.Ja");
    f(e.Deckblatt_Versandanweisungen.Typ, "Deckblatt_Versandanweisungen.Typ");
}

// The counterpart of modulFelder for the standard settings, with the same contract for the
// visitor. Winword_Pfad, InternetExplorer_Pfad and Hinweis_Font are not in the list;
// StandardSettingsComeBackAsWritten handles these three by hand.
template <class F>
void standardFelder(TStandardeinstellungen &s, F &&f)
{
    using S = TStandardeinstellungen;
    for (auto [feld, name] : Felder<S, QString> {{&S::Winword_Version, "Winword_Version"},
                                                 {&S::InternetExplorer_Version, "InternetExplorer_Version"},
                                                 {&S::Datumsformat, "Datumsformat"},
                                                 {&S::Edit_Font, "Edit_Font"},
                                                 {&S::Ergebnis_Font, "Ergebnis_Font"},
                                                 {&S::Name_Sachverstaendiger, "Name_Sachverstaendiger"}})
        f(s.*feld, name);
    for (auto [feld, name] : Felder<S, qint32> {{&S::VG_Editfarbe, "VG_Editfarbe"},
                                                {&S::HG_Editfarbe, "HG_Editfarbe"},
                                                {&S::VG_Mussfarbe, "VG_Mussfarbe"},
                                                {&S::HG_Mussfarbe, "HG_Mussfarbe"},
                                                {&S::VG_Ergebnisfarbe, "VG_Ergebnisfarbe"},
                                                {&S::HG_Ergebnisfarbe, "HG_Ergebnisfarbe"},
                                                {&S::VG_Hinweisfarbe, "VG_Hinweisfarbe"},
                                                {&S::HG_Hinweisfarbe, "HG_Hinweisfarbe"},
                                                {&S::Name_GAA_Position, "Name_GAA_Position"},
                                                {&S::Korvel_Laenge_Nullen, "Korvel_Laenge_Nullen"}})
        f(s.*feld, name);
    f(s.ShowHintComboEdit, "ShowHintComboEdit");
    f(s.Korvel_Nullen_Auffuellen, "Korvel_Nullen_Auffuellen");
    f(s.Mitarbeiter_Kuerzel, "Mitarbeiter_Kuerzel");
    f(s.Mitarbeiter_Namen, "Mitarbeiter_Namen");
    // The colours sit in a nested struct, so these member pointers are applied to
    // s.Tabellenfarben. The last one, the table background, has no foreground partner, which is
    // why the list has an odd length of 15.
    for (qint32 qz::TableColours::*farbe :
         {&qz::TableColours::VG_Tabelle_Titelzeile, &qz::TableColours::HG_Tabelle_Titelzeile,
          &qz::TableColours::VG_Tabelle_Spaltenbeschriftung1, &qz::TableColours::HG_Tabelle_Spaltenbeschriftung1,
          &qz::TableColours::VG_Tabelle_Spaltenbeschriftung2, &qz::TableColours::HG_Tabelle_Spaltenbeschriftung2,
          &qz::TableColours::VG_Tabelle_Zeilenbeschriftung, &qz::TableColours::HG_Tabelle_Zeilenbeschriftung,
          &qz::TableColours::VG_Tabelle_Aktuelle_Zelle, &qz::TableColours::HG_Tabelle_Aktuelle_Zelle,
          &qz::TableColours::VG_Tabelle_Gerade_Zeilen, &qz::TableColours::HG_Tabelle_Gerade_Zeilen,
          &qz::TableColours::VG_Tabelle_Ungerade_Zeilen, &qz::TableColours::HG_Tabelle_Ungerade_Zeilen,
          &qz::TableColours::HG_Tabelle_Hintergrund})
        f(s.Tabellenfarben.*farbe, "Tabellenfarben");
    // The loop variable must be a reference: with a copy Fuellen would change a temporary, and the
    // test would compare defaults with defaults.
    for (QString &zeile : s.Titel_Sachverstaendiger)
        f(zeile, "Titel_Sachverstaendiger");
    for (QString &zeile : s.Name_GAA)
        f(zeile, "Name_GAA");
    // Pointers allow fields of several nested structs in one list. They share the label
    // "Briefkopf", so when a comparison fails the position in the list tells which field it was.
    for (QString *t : {&s.Anschrift.Strasse,
                       &s.Anschrift.Wohnort,
                       &s.Anschrift.Bez_Telefon,
                       &s.Anschrift.Telefon,
                       &s.Anschrift.Bez_Telefax,
                       &s.Anschrift.Telefax,
                       &s.Anschrift.Bez_eMail,
                       &s.Anschrift.eMail,
                       &s.Anschrift.Bez_Internet,
                       &s.Anschrift.Internet,
                       &s.Bankverbindungen.Name_Bank_1,
                       &s.Bankverbindungen.Bez_KtoNr_Bank_1,
                       &s.Bankverbindungen.KtoNr_Bank_1,
                       &s.Bankverbindungen.Bez_BLZ_Bank_1,
                       &s.Bankverbindungen.BLZ_Bank_1,
                       &s.Bankverbindungen.Name_Bank_2,
                       &s.Bankverbindungen.Bez_KtoNr_Bank_2,
                       &s.Bankverbindungen.KtoNr_Bank_2,
                       &s.Bankverbindungen.Bez_BLZ_Bank_2,
                       &s.Bankverbindungen.BLZ_Bank_2,
                       &s.Briefkopf_verwenden.Abstand,
                       &s.Briefkopf_AbsenderKuvertfenster.Text})
        f(*t, "Briefkopf");
    f(s.Briefkopf_verwenden.Ja, "Briefkopf_verwenden.Ja");
    f(s.Briefkopf_verwenden.Position, "Briefkopf_verwenden.Position");
    f(s.Briefkopf_AbsenderKuvertfenster.Ja, "Briefkopf_AbsenderKuvertfenster.Ja");
}

// Gives every field a value of its own that no default has: texts a folder
// in its stored spelling (so that folders keep it), numbers from 1000 on,
// switches the other way, lists two lines.
struct Fuellen {
    // Counts the texts, numbers and lists filled so far. Because it is raised before use, values
    // start at 1, and since no number is used twice a field that is stored under another field's
    // name shows up in the comparison.
    int n = 0;
    // The trailing slash matters because folder settings are brought to a form with one separator
    // at the end. Without it a folder would come back as a different text than was filled in.
    void operator()(QString &t, const char *) { t = QStringLiteral("/tmp/qz-wert-%1/").arg(++n); }
    // In modulFelder 41 texts come first, so the first number, Inhaltsverzeichnis_Ebenen, is the
    // 42nd value and gets 1042.
    void operator()(int &z, const char *) { z = 1000 + ++n; }
    // Switches have just two values, so they cannot be unique and do not use the counter. Turning
    // them round at least makes sure that a lost switch, which would read as its default, is
    // noticed.
    void operator()(bool &b, const char *) { b = !b; }
    // After the 41 texts and 9 numbers of the module settings the first list gets "a51" and "b51".
    // No line is empty, since empty lines are dropped when a list is saved.
    void operator()(QStringList &l, const char *)
    {
        ++n;
        l = {QStringLiteral("a%1").arg(n), QStringLiteral("b%1").arg(n)};
    }
};

// The fields as "name=value" lines, to compare two instances.
struct Abbild {
    // Compared as a whole between two instances. This works because both are visited by the same
    // function and so produce their lines in the same order.
    QStringList zeilen;
    // The other overloads turn their value into a text and end here, so the form of a line is
    // decided in one place.
    void operator()(const QString &t, const char *name) { zeilen << QString::fromUtf8(name) + QLatin1Char('=') + t; }
    void operator()(int z, const char *name) { (*this)(QString::number(z), name); }
    void operator()(bool b, const char *name) { (*this)(QString::number(b ? 1 : 0), name); }
    // The lines are joined with a bar, which the values from Fuellen do not contain, so {"a51",
    // "b51"} gives "a51|b51" and cannot be confused with a single line.
    void operator()(const QStringList &l, const char *name) { (*this)(l.join(QLatin1Char('|')), name); }
};

} // namespace

// --- the settings tree -------------------------------------------------------------------------

TEST_F(SettingsTest, RegistryNamesAnyCaseUnnamedValueAndSlashes)
{
    // "Datumsformat" is made both a subkey with an unnamed value and a value of the module key.
    // The two must not overwrite each other, as the standard settings really keep their date
    // format in such an unnamed value.
    user.writeString(kModul + QStringLiteral("\\Datumsformat"), QString(), QStringLiteral("unnamed"));
    user.writeString(kModul, QStringLiteral("Datumsformat"), QStringLiteral("named"));
    user.writeString(kModul + QStringLiteral("\\KopfFusszeile"), QStringLiteral("Ja/Nein"), QStringLiteral("1"));
    // The value name contains a backslash and a text that looks like an escaped slash. Both have
    // to come back unchanged, so a name may neither be split at its separator nor be unescaped
    // once too often.
    user.writeString(kModul + QStringLiteral("\\X"), QStringLiteral("a\\b%2F"), QStringLiteral("2"));

    EXPECT_EQ(user.readString(QStringLiteral("SOFTWARE\\qzsoftware\\QUENDRA\\datumsformat"), QString()),
              QStringLiteral("unnamed"));
    EXPECT_EQ(user.readString(kModul, QStringLiteral("DATUMSFORMAT")), QStringLiteral("named"));
    // separators around the path and doubled within it name the same key
    for (const QString &pfad : {QStringLiteral("\\SOFTWARE\\qzsoftware\\QUENDRA\\datumsformat\\"),
                                QStringLiteral("//Software//QZSoftware/Quendra\\\\Datumsformat")})
        EXPECT_EQ(user.readString(pfad, QString()), QStringLiteral("unnamed")) << qPrintable(pfad);
    // A path made of separators alone names no key and must not match the root of the tree.
    EXPECT_FALSE(user.keyExists(QStringLiteral("\\\\")));
    EXPECT_EQ(user.readString(kModul + QStringLiteral("\\kopffusszeile"), QStringLiteral("ja/nein")),
              QStringLiteral("1"));
    // Names are listed as they were written, with their case and special characters, although
    // lookups ignore case. The unnamed value is listed as an empty name.
    EXPECT_EQ(user.valueNames(kModul + QStringLiteral("\\X")), QStringList {QStringLiteral("a\\b%2F")});
    EXPECT_EQ(user.valueNames(kModul + QStringLiteral("\\Datumsformat")), QStringList {QString()});
    // "Datumsformat" appears once here, as a subkey. The value of the same name belongs to
    // valueNames and must not add an entry.
    EXPECT_EQ(user.subKeys(kModul),
              (QStringList {QStringLiteral("Datumsformat"), QStringLiteral("KopfFusszeile"), QStringLiteral("X")}));
}

TEST_F(SettingsTest, RegistryNamesDifferingInCaseOnlyFindTheFirstStored)
{
    // as another program may leave it: keys and names that differ only in case
    {
        // SetUp deletes files but does not create the folder, and QFile does not create folders
        // either. Without this line the test would depend on an earlier test having written
        // something.
        QDir().mkpath(configDir());
        QFile f(Registry::fileFor(RegistryRoot::CurrentUser));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The section name carries the whole path, whereas QSettings itself writes a section
        // [Software] and puts the rest of the path in front of the name. The registry must read
        // both. "@" is the name under which the unnamed value is stored.
        f.write("[Software\\QZSoftware\\Quendra]\n"
                "Datumsformat=klein\n"
                "DATUMSFORMAT=gross\n"
                "[software\\qzsoftware\\quendra]\n"
                "Datumsformat=zweiter\n"
                "Nur=hier\n"
                "[Software\\QZSoftware\\Quendra\\Unter]\n"
                "@=unbenannt\n");
    }
    // "First" refers to sorted order, not to the order in the file: "DATUMSFORMAT" sorts before
    // "Datumsformat", so "gross" is found although "klein" stands above it, even when the name is
    // asked for in the exact spelling of the other.
    const struct {
        const char *key;
        const char *name;
        const char *expected;
    } reads[] = {
        {"SOFTWARE\\qzsoftware\\QUENDRA", "datumsformat", "gross"},
        {"software/qzsoftware/quendra", "Datumsformat", "gross"},
        {"software\\qzsoftware\\quendra", "Nur", "-"},
        {"Software\\QZSoftware\\Quendra\\unter", "", "unbenannt"},
        {"Software\\QZSoftware", "Quendra", "-"},
        {"", "Datumsformat", "-"},
    };
    for (const auto &c : reads)
        EXPECT_EQ(user.readString(QString::fromUtf8(c.key), QString::fromUtf8(c.name), QStringLiteral("-")),
                  QString::fromUtf8(c.expected))
            << c.key << " " << c.name;
    // The empty path lists nothing, although the file has keys at the top level. Asked for by
    // name, "SOFTWARE" is found and gives one subkey, since the two spellings of the path do not
    // count as two keys.
    EXPECT_EQ(user.subKeys(QString()), QStringList());
    EXPECT_EQ(user.subKeys(QStringLiteral("SOFTWARE")), QStringList {QStringLiteral("QZSoftware")});
    // Both spellings are listed, although a read by either name reaches the first one. "Nur" is
    // missing, since it stands in the second spelling of the key, which is hidden by the first.
    EXPECT_EQ(user.valueNames(kModul), (QStringList {QStringLiteral("DATUMSFORMAT"), QStringLiteral("Datumsformat")}));
    EXPECT_TRUE(user.keyExists(QStringLiteral("software\\QZSOFTWARE\\quendra\\UNTER")));
    // A value must not pass for a key. In the stored path the name of a value looks just like one
    // more level, so the two are easily mixed up.
    EXPECT_FALSE(user.keyExists(QStringLiteral("software\\QZSOFTWARE\\quendra\\Nur")));
    EXPECT_FALSE(user.valueExists(kModul, QStringLiteral("Nur")));
    EXPECT_TRUE(user.valueExists(kModul + QStringLiteral("\\Unter"), QString()));
}

TEST_F(SettingsTest, RegistryReadsWhatAnotherProgramWroteMeanwhile)
{
    const QString datei = Registry::fileFor(RegistryRoot::CurrentUser);
    user.writeString(kModul, QStringLiteral("Datumsformat"), QStringLiteral("kurz"));
    EXPECT_EQ(user.readString(kModul, QStringLiteral("datumsformat")), QStringLiteral("kurz"));
    // This read has a second purpose: the registry has now answered that the key is missing, and
    // must not hold on to that answer once the other program adds it.
    EXPECT_FALSE(user.keyExists(QStringLiteral("Software\\QZSoftware\\DBWart")));

    // another program changes a value and adds a key
    {
        // A separate QSettings object stands for the other program. It names its keys with
        // slashes, and sync puts the changes on disk before the registry is asked again.
        QSettings anderes(datei, QSettings::IniFormat);
        anderes.setValue(QStringLiteral("Software/QZSoftware/Quendra/Datumsformat"), QStringLiteral("lang"));
        anderes.setValue(QStringLiteral("Software/QZSoftware/DBWart/Protokoll"), QStringLiteral("1"));
        anderes.sync();
        ASSERT_EQ(anderes.status(), QSettings::NoError);
    }
    EXPECT_EQ(user.readString(kModul, QStringLiteral("datumsformat")), QStringLiteral("lang"));
    EXPECT_TRUE(user.keyExists(QStringLiteral("software\\qzsoftware\\dbwart")));
    EXPECT_EQ(user.subKeys(QStringLiteral("Software\\QZSoftware")),
              (QStringList {QStringLiteral("DBWart"), QStringLiteral("Quendra")}));
    // A second registry object on the same file must see the same state as the long-lived one, and
    // the stored text "1" reads as true.
    EXPECT_TRUE(Registry(RegistryRoot::CurrentUser)
                    .readBool(QStringLiteral("Software\\QZSoftware\\DBWart"), QStringLiteral("protokoll")));

    // ... writes the file anew in place, by hand
    {
        // Truncating changes the existing file directly instead of replacing it with a new one, so
        // a change must be recognised in this way too. The new content lacks the DBWart key, which
        // must disappear with it.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Software\\QZSoftware\\Quendra]\nDatumsformat=von Hand geschrieben\n");
    }
    EXPECT_EQ(user.readString(kModul, QStringLiteral("Datumsformat")), QStringLiteral("von Hand geschrieben"));
    EXPECT_FALSE(user.keyExists(QStringLiteral("Software\\QZSoftware\\DBWart")));

    // ... and removes it
    ASSERT_TRUE(QFile::remove(datei));
    // A vanished file is an empty tree: the read gives the caller's default and not the value last
    // seen.
    EXPECT_EQ(user.readString(kModul, QStringLiteral("Datumsformat"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_FALSE(user.keyExists(kModul));

    // this program's own writes and deletions read back at once
    user.writeString(kModul, QStringLiteral("Datumsformat"), QStringLiteral("a"));
    EXPECT_EQ(user.readString(kModul, QStringLiteral("Datumsformat")), QStringLiteral("a"));
    // Going from "a" to "b" leaves the file size unchanged, and both writes can fall within one
    // tick of the file time. Size and time alone would not reveal the change, so the registry's
    // own writes must take effect for reads without relying on them.
    user.writeString(kModul, QStringLiteral("Datumsformat"), QStringLiteral("b"));
    EXPECT_EQ(user.readString(kModul, QStringLiteral("Datumsformat")), QStringLiteral("b"));
    // Deletion finds names without regard to case, just as reading does. The same holds for
    // deleteKey below, which is given "unter" for the stored "Unter".
    user.deleteValue(kModul, QStringLiteral("DATUMSFORMAT"));
    EXPECT_FALSE(user.valueExists(kModul, QStringLiteral("Datumsformat")));
    user.writeString(kModul + QStringLiteral("\\Unter"), QStringLiteral("X"), QStringLiteral("1"));
    // The module key has no value left at this point but still exists through its subkey.
    EXPECT_EQ(user.subKeys(kModul), QStringList {QStringLiteral("Unter")});
    user.deleteKey(kModul + QStringLiteral("\\unter"));
    EXPECT_EQ(user.subKeys(kModul), QStringList());
}

// --- module settings ---------------------------------------------------------------------------

TEST_F(SettingsTest, FirstStartDefaults)
{
    // Constructed on an empty store, so what follows are the defaults plus the little that a first
    // start writes itself.
    Modul m;
    const TModulspezifische_Einstellungen &e = m.e;
    EXPECT_EQ(e.QZ_ModulRegKey, QStringLiteral("Software\\QZSoftware\\Quendra\\"));
    EXPECT_EQ(e.ModulPfad, dataFolder());
    // the module key exists afterwards, holding the data kiosk's terms
    EXPECT_EQ(user.readString(kModul + QStringLiteral("\\Datenkiosk"), QStringLiteral("DatenkioskAGB")),
              QStringLiteral("0"));

    // The folder names contain umlauts, so this also checks that the defaults pass through as
    // proper text and not in a narrow encoding.
    EXPECT_EQ(e.Pfad_Kaufpreisauskuenfte, dataFolder() + QStringLiteral("Erteilte_Auskünfte/"));
    EXPECT_EQ(e.Pfad_System, dataFolder() + QStringLiteral("System/"));
    EXPECT_EQ(e.GetPfad_Datenbank(), dataFolder() + QStringLiteral("Datenbanken/"));
    EXPECT_EQ(e.GetPfad_Pruefprotokolle(), dataFolder() + QStringLiteral("Prüfprotokolle/"));
    EXPECT_EQ(e.GetPfad_Bilder(), dataFolder() + QStringLiteral("Dateiablage/"));

    // One row for each index below seAnzahl, in the order family, style, size. The loop reads this
    // array with the same index, so a new font needs a row here as well.
    const qz::FontSetting expected[] = {{"Arial", 0, 12}, {"Arial", 2, 14}, {"Arial", 2, 12}, {"Arial", 2, 12},
                                        {"Arial", 2, 12}, {"Arial", 0, 12}, {"Arial", 0, 10}};
    for (int i = 0; i < TModulspezifische_Einstellungen::seAnzahl; ++i)
        EXPECT_EQ(e.Schrift[i], expected[i]) << i;
    // Left, right, top and bottom, in the field order of PageMargins and with the decimal comma
    // with which they are stored.
    EXPECT_EQ(e.Seitenrand, (qz::PageMargins {"2,5", "1,5", "2,0", "2,0"}));
    EXPECT_EQ(e.Inhaltsverzeichnis_Ebenen, 4);
    EXPECT_TRUE(e.Kopfzeile_Seitenzahl.Ja);
    EXPECT_EQ(e.Kopfzeile_Seitenzahl.Text, QStringLiteral("Seite"));
    EXPECT_EQ(e.Kopfzeile_Seitenzahl.Position, 6);
    EXPECT_TRUE(e.ALB_ImportLageFeld);
    EXPECT_EQ(e.Grafik_ServerPort, 5211);
    EXPECT_EQ(e.Grafik_TimeOutAntwort, 600);
    EXPECT_EQ(e.HPI_EPSGCode, QStringLiteral("25832"));
    EXPECT_EQ(e.Deckblatt_Versandanweisungen.Typ, 1);
}

TEST_F(SettingsTest, ALaterStartReadsTheSettingsWithoutWritingThem)
{
    {
        Modul erster;
    }
    const QString datei = Registry::fileFor(RegistryRoot::CurrentUser);
    // Changed between the two starts, so that a second start which wrote its default "0" again
    // would be noticed by the getter as well as by the text comparison.
    user.writeString(kModul + QStringLiteral("\\Datenkiosk"), QStringLiteral("DatenkioskAGB"), QStringLiteral("1"));
    // A date far in the past makes a write visible for certain. With the real file time, a write
    // in the same tick as the first start could go unnoticed.
    const QDateTime frueher(QDate(2020, 1, 2), QTime(3, 4, 5));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(frueher, QFileDevice::FileModificationTime));
    }
    // Read after the time has been set, directly before the second start. Opening for reading
    // leaves the modification time alone.
    const QString vorher = fileText(datei);
    Modul zweiter;
    EXPECT_TRUE(zweiter.e.GetDatenkiosk_AGB());
    // every write stores the whole file and waits for the disk: a start
    // that only reads leaves it as it was
    EXPECT_EQ(QFileInfo(datei).lastModified(), frueher);
    EXPECT_EQ(fileText(datei), vorher);
}

TEST_F(SettingsTest, ModulePathGetsOneSeparator)
{
    // The last row shows that a stored empty path is respected: it neither becomes "/" nor falls
    // back to the data folder, which is the default only while no value exists, as in
    // FirstStartDefaults.
    const struct {
        const char *stored;
        const char *expected;
    } cases[] = {{"/srv/quendra", "/srv/quendra/"}, {"/srv/quendra/", "/srv/quendra/"}, {"", ""}};
    for (const auto &c : cases) {
        // The path stands below "Module" and not in the module's own key. Writing it again in each
        // round replaces the earlier value, so no SetUp is needed between the cases.
        user.writeString(QStringLiteral("Software\\QZSoftware\\Module\\Quendra"), QStringLiteral("Pfad"),
                         QString::fromUtf8(c.stored));
        Modul m;
        EXPECT_EQ(m.e.ModulPfad, QString::fromUtf8(c.expected)) << c.stored;
    }
}

TEST_F(SettingsTest, DirectSettingsUseTheirRowAndDefault)
{
    Modul m;
    TModulspezifische_Einstellungen &e = m.e;
    // These getters and setters work on the store directly and do not pass through the cached
    // fields, so no Schreibe_Registry is needed before the values are read back below.
    EXPECT_EQ(e.GetSelektion_PagingVertragAnzahl(), 100);
    EXPECT_TRUE(e.GetIrisNRW_AusgabeETW());
    EXPECT_EQ(e.GetBereich4_Ueberschrift(), QStringLiteral("Vertreter der Finanzämter"));
    // The default is a single quotation mark character, not an empty text.
    EXPECT_EQ(e.GetDatenanalyse_TextZeichenkette(), QStringLiteral("\""));

    e.SetErfassung_RegJahr(2024);
    EXPECT_EQ(user.readString(kModul + QStringLiteral("\\Erfassung"), QStringLiteral("RegJahr")),
              QStringLiteral("2024"));
    // Switches are stored as "0" and "1". The setting is turned off and then read back, so that
    // the getter has to use the stored value.
    e.SetSelektion_Art(false);
    EXPECT_EQ(user.readString(kModul + QStringLiteral("\\Selektion"), QStringLiteral("Art")), QStringLiteral("0"));
    EXPECT_FALSE(e.GetSelektion_Art());

    // one value, whatever the case of its name
    e.SetDatenkiosk_Email(QStringLiteral("a@b.de"));
    EXPECT_EQ(e.GetDatenkiosk_eMail(), QStringLiteral("a@b.de"));
    EXPECT_EQ(user.valueNames(kModul + QStringLiteral("\\Datenkiosk"))
                  .filter(QStringLiteral("mail"), Qt::CaseInsensitive)
                  .size(),
              1);

    // a byte outside 0..255 and a text that is no number read as the default
    user.writeString(kModul + QStringLiteral("\\Grafikanbindung\\ArcImsVexaLink"), QStringLiteral("VexaLinkVersion"),
                     QStringLiteral("300"));
    // Cutting 300 down to one byte would give 44. The expected 0 shows that a number out of range
    // is rejected as a whole and replaced by the default.
    EXPECT_EQ(e.GetVexaLink_VexaLinkVersion(), 0);
    user.writeString(kModul + QStringLiteral("\\Selektion"), QStringLiteral("PagingVertragAnzahl"),
                     QStringLiteral("viele"));
    EXPECT_EQ(e.GetSelektion_PagingVertragAnzahl(), 100);
}

TEST_F(SettingsTest, ListsAreCountPlusThreeDigitValues)
{
    {
        Modul m;
        // The empty middle line is dropped on saving and the rest is numbered without a gap: "x"
        // becomes SQL_001, "y" becomes SQL_002, and the count is 2.
        m.e.BRW_SQL = QStringList {QStringLiteral("x"), QString(), QStringLiteral("y")};
        m.e.Schreibe_Registry();
    }
    const QString brw = kModul + QStringLiteral("\\Bodenrichtwerte");
    EXPECT_EQ(user.readString(brw, QStringLiteral("SQL_001")), QStringLiteral("x"));
    EXPECT_EQ(user.readString(brw, QStringLiteral("SQL_002")), QStringLiteral("y"));
    EXPECT_FALSE(user.valueExists(brw, QStringLiteral("SQL_003")));
    EXPECT_EQ(user.readString(brw, QStringLiteral("SQL-Zeilen")), QStringLiteral("2"));

    // a gap reads as an empty line
    const QString lage = kModul + QStringLiteral("\\ALB");
    // Reading treats gaps differently from writing. The count of 3 decides how many lines there
    // are, and the missing Lage_002 becomes an empty line, so that "c" keeps its place.
    user.writeString(lage, QStringLiteral("Lage-Zeilen"), QStringLiteral("3"));
    user.writeString(lage, QStringLiteral("Lage_001"), QStringLiteral("a"));
    user.writeString(lage, QStringLiteral("Lage_003"), QStringLiteral("c"));
    Modul m;
    EXPECT_EQ(m.e.ALB_Lage, (QStringList {QStringLiteral("a"), QString(), QStringLiteral("c")}));
    EXPECT_EQ(m.e.BRW_SQL, (QStringList {QStringLiteral("x"), QStringLiteral("y")}));
}

TEST_F(SettingsTest, SignersWithoutFunctionAreDropped)
{
    {
        Modul m;
        // Functions and names belong together by index. The second pair has no function and is
        // dropped as a pair, so "B" goes too and "C" moves up to number 002 together with
        // "Mitglied".
        m.e.Unterzeichner_Funktionen = {QStringLiteral("Vorsitz"), QString(), QStringLiteral("Mitglied")};
        m.e.Unterzeichner_Namen = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        m.e.Schreibe_Registry();
    }
    const QString liste = kModul + QStringLiteral("\\Unterzeichnerliste");
    // The count and the numbered subkeys have to agree. A leftover Unterzeichner_003 would show up
    // in the list of subkeys.
    EXPECT_EQ(user.readString(liste, QStringLiteral("Anzahl")), QStringLiteral("2"));
    EXPECT_EQ(user.subKeys(liste),
              (QStringList {QStringLiteral("Unterzeichner_001"), QStringLiteral("Unterzeichner_002")}));
    Modul m;
    EXPECT_EQ(m.e.Unterzeichner_Funktionen, (QStringList {QStringLiteral("Vorsitz"), QStringLiteral("Mitglied")}));
    EXPECT_EQ(m.e.Unterzeichner_Namen, (QStringList {QStringLiteral("A"), QStringLiteral("C")}));
}

TEST_F(SettingsTest, CachedValuesReadAsTheirDefaultsWhenDamaged)
{
    // A font style is a number, so the word "fett" cannot be used and the default for this
    // heading, 2, takes its place.
    user.writeString(kModul + QStringLiteral("\\Schriftarten\\Überschrift 1"), QStringLiteral("Schriftschnitt"),
                     QStringLiteral("fett"));
    // With both switches stored as 0 neither letterhead would hold. Reading resolves this in
    // favour of the one from the settings, while the preprinted one stays off.
    user.writeString(kModul + QStringLiteral("\\Deckblatt\\Briefkopf_verwenden\\Vorgedruckter_Briefkopf"),
                     QStringLiteral("Ja/Nein"), QStringLiteral("0"));
    user.writeString(kModul + QStringLiteral("\\Deckblatt\\Briefkopf_verwenden\\Briefkopf_aus_Einstellungen"),
                     QStringLiteral("Ja/Nein"), QStringLiteral("0"));
    Modul m;
    EXPECT_EQ(m.e.Schrift[TModulspezifische_Einstellungen::seUeberschrift1].Schriftschnitt, 2);
    // one of the two letterheads always holds
    EXPECT_FALSE(m.e.Deckblatt_VorgedruckterBriefkopf);
    EXPECT_TRUE(m.e.Deckblatt_BriefkopfAusEinstellungen);
}

TEST_F(SettingsTest, SavingKeepsSectionsAsStated)
{
    // Saving rewrites these sections from the fields instead of adding to them, so an outdated
    // name or a list line with too high a number disappears.
    user.writeString(kModul + QStringLiteral("\\ALB"), QStringLiteral("Veraltet"), QStringLiteral("1"));
    user.writeString(kModul + QStringLiteral("\\ADO_Gem_Ms"), QStringLiteral("SQL_009"), QStringLiteral("alt"));
    Modul m;
    // The setter writes "WGS84" to the store at once, while the field keeps the "ETRS89" it read
    // at the start. Schreibe_Registry then writes the field, so the later save wins over the
    // direct setting.
    m.e.SetHPI_Bezugssystem(QStringLiteral("WGS84")); // the cached value was read before
    m.e.Schreibe_Registry();
    EXPECT_FALSE(user.valueExists(kModul + QStringLiteral("\\ALB"), QStringLiteral("Veraltet")));
    EXPECT_FALSE(user.valueExists(kModul + QStringLiteral("\\ADO_Gem_Ms"), QStringLiteral("SQL_009")));
    EXPECT_EQ(m.e.GetHPI_Bezugssystem(), QStringLiteral("ETRS89"));
    EXPECT_EQ(m.e.GetHPI_EPSGCode(), QStringLiteral("25832"));
    // the import acceleration only under its switch
    EXPECT_FALSE(user.valueExists(kModul + QStringLiteral("\\FastImport"), QStringLiteral("useFastImport")));
    // The object created with the switch on writes the value. It is then read through m, whose own
    // switch is off: the switch governs saving, while this getter reads the store.
    Modul schnell(true);
    schnell.e.FastImport_Aktiv = true;
    schnell.e.Schreibe_Registry();
    EXPECT_TRUE(m.e.GetFastImport_useFastImport());
}

TEST_F(SettingsTest, CachedValuesComeBackAsWritten)
{
    Abbild geschrieben;
    {
        Modul m(true);
        Fuellen fuellen;
        modulFelder(m.e, fuellen);
        m.e.Schreibe_Registry();
        // The image is taken after the save, so if saving itself adjusts a field, the adjusted
        // value is what has to come back.
        modulFelder(m.e, geschrieben);
    }
    Modul gelesen(true);
    // A normal start leaves the cached passwords empty, so without this call they would differ
    // from the saved ones and the comparison would fail.
    gelesen.e.Lese_Geheime_Felder();
    Abbild abbild;
    modulFelder(gelesen.e, abbild);
    EXPECT_EQ(abbild.zeilen, geschrieben.zeilen);

    // header and footer items without a text or format keep none
    const QString kf = kModul + QStringLiteral("\\KopfFusszeile\\");
    // The image covers just the fields in modulFelder, so the store is asked directly whether
    // values were written that should not be there.
    EXPECT_FALSE(user.valueExists(kf + QStringLiteral("Objektadresse"), QStringLiteral("Text")));
    EXPECT_FALSE(user.valueExists(kf + QStringLiteral("Aktenzeichen"), QStringLiteral("Format")));
    EXPECT_TRUE(user.valueExists(kf + QStringLiteral("Aktenzeichen"), QStringLiteral("Text")));
    EXPECT_TRUE(user.valueExists(kf + QStringLiteral("Seitenzahl"), QStringLiteral("Format")));
}

TEST_F(SettingsTest, StandardSettingsComeBackAsWritten)
{
    Abbild geschrieben;
    {
        TStandardeinstellungen s;
        // A new object works on the machine-wide settings. The root has to be switched before the
        // fields are filled, since switching reads them anew and would overwrite what was filled
        // in.
        s.SetRootKey(RegistryRoot::CurrentUser);
        Fuellen fuellen;
        standardFelder(s, fuellen);
        s.Winword_Pfad = QStringLiteral("/tmp/qz-winword");
        s.InternetExplorer_Pfad = QStringLiteral("/tmp/qz-browser");
        s.Schreibe_Registry();
        standardFelder(s, geschrieben);
    }
    TStandardeinstellungen gelesen;
    gelesen.SetRootKey(RegistryRoot::CurrentUser);
    Abbild abbild;
    standardFelder(gelesen, abbild);
    // Compares the settings read by a second object, so the values must have gone through the
    // store and cannot come from the memory of the first.
    EXPECT_EQ(abbild.zeilen, geschrieben.zeilen);
    EXPECT_EQ(gelesen.Winword_Pfad, QStringLiteral("/tmp/qz-winword"));
    EXPECT_EQ(gelesen.InternetExplorer_Pfad, QStringLiteral("/tmp/qz-browser"));
    // the hint font is not kept
    EXPECT_EQ(gelesen.Hinweis_Font, QStringLiteral("MS Sans Serif"));
}

TEST_F(SettingsTest, CommitteeMembersAndRiwaGis)
{
    Modul m;
    // Names and professions are two separate texts with one line per person, joined by line
    // number. The third name has no profession to go with it, so "C" is left out and both lists
    // come back with the same length.
    m.e.SetBereich1_TitelName(QStringLiteral("Dr. A\r\nB\r\nC"));
    m.e.SetBereich1_ListeBeruf(QStringLiteral("Architekt\r\nMakler\r\n"));
    QStringList namen;
    QStringList berufe;
    m.e.Lese_Bereich1_Mitglieder(namen, berufe);
    EXPECT_EQ(namen, (QStringList {QStringLiteral("Dr. A"), QStringLiteral("B")}));
    EXPECT_EQ(berufe, (QStringList {QStringLiteral("Architekt"), QStringLiteral("Makler")}));

    QString programm;
    EXPECT_FALSE(m.e.Get_RiwaGIS_Programm(programm));
    // When the program is not found, the argument still receives a text meant for display. Callers
    // must go by the return value and must not use the text as a path.
    EXPECT_EQ(programm, QStringLiteral("(nicht installiert)"));
    user.writeString(QStringLiteral("Software\\RIWA\\RGZInterface"), QStringLiteral("exe"),
                     QStringLiteral("/opt/riwa/rgz"));
    EXPECT_TRUE(m.e.Get_RiwaGIS_Programm(programm));
    EXPECT_EQ(programm, QStringLiteral("/opt/riwa/rgz"));
}

// The example installation's committee: every area has members, the name
// and address stand in the user's letterhead; what an installation holds
// stays.
TEST_F(SettingsTest, TheExampleSettingsNameTheCommitteeAndItsMembers)
{
    {
        Modul m;
        // Area 4 is set before the example data are entered. It stands for what an installation
        // already holds and must still be there afterwards, while the empty areas are filled.
        m.e.SetBereich4_TitelName(QStringLiteral("Eigener Vertreter"));
        m.e.SetBereich4_ListeBeruf(QStringLiteral("Finanzamt"));
    }
    qz::Beispieleinstellungen_Eintragen();
    // Created after the example data were entered, so the members are read from the store by a new
    // start.
    Modul m;
    QStringList namen[4], berufe[4];
    m.e.Lese_Bereich1_Mitglieder(namen[0], berufe[0]);
    m.e.Lese_Bereich2_Mitglieder(namen[1], berufe[1]);
    m.e.Lese_Bereich3_Mitglieder(namen[2], berufe[2]);
    m.e.Lese_Bereich4_Mitglieder(namen[3], berufe[3]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(namen[i].isEmpty()) << i;
        // The two lists are walked by one index, so each member needs a profession and the sizes
        // must match.
        EXPECT_EQ(namen[i].size(), berufe[i].size()) << i;
    }
    EXPECT_EQ(namen[0], QStringList {QStringLiteral("Dipl.-Ing. Johanna Albers")});
    EXPECT_EQ(namen[3], QStringList {QStringLiteral("Eigener Vertreter")});
    TStandardeinstellungen s;
    s.SetRootKey(RegistryRoot::CurrentUser);
    EXPECT_EQ(s.Name_GAA[0], QStringLiteral("Gutachterausschuss für Grundstückswerte"));
    EXPECT_EQ(s.Anschrift.Wohnort, QStringLiteral("34580 Weilingen"));
    // a second run changes nothing
    const QString vorher = fileText(Registry::fileFor(RegistryRoot::CurrentUser));
    qz::Beispieleinstellungen_Eintragen();
    EXPECT_EQ(fileText(Registry::fileFor(RegistryRoot::CurrentUser)), vorher);
}

TEST_F(SettingsTest, PasswordsAsTypedStayOutOfTheSettingsFile)
{
    {
        Modul m;
        // The two passwords take different routes: the proxy password is stored by its setter at
        // once, the Ingrada password is a field and is stored by the save. Both contain "Geheim",
        // so one search further down finds either of them.
        m.e.SetProxy_Password(QStringLiteral("Pr0xyGeheim"));
        m.e.Ingrada_Passwort = QStringLiteral("IngradaGeheim");
        m.e.Schreibe_Registry();
    }
    Modul m;
    EXPECT_EQ(m.e.GetProxy_Password(), QStringLiteral("Pr0xyGeheim"));
    // the cached secret is read only when asked for; a save before that
    // keeps the stored one
    EXPECT_TRUE(m.e.Ingrada_Passwort.isEmpty());
    // The field is empty because it was not read, not because the user cleared it. Saving has to
    // tell these apart, or each save without a prior Lese_Geheime_Felder would wipe the stored
    // password.
    m.e.Schreibe_Registry();
    m.e.Lese_Geheime_Felder();
    EXPECT_EQ(m.e.Ingrada_Passwort, QStringLiteral("IngradaGeheim"));
    EXPECT_FALSE(fileText(Registry::fileFor(RegistryRoot::CurrentUser)).contains(QStringLiteral("Geheim")));
    const QFile::Permissions perms = QFile::permissions(configDir() + QStringLiteral("/secrets.ini"));
    // Masks out the owner's rights and expects nothing to remain: neither the group nor others may
    // read or write the secrets.
    EXPECT_EQ(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // read and emptied, it is emptied in the store as well
    m.e.Ingrada_Passwort.clear();
    m.e.Schreibe_Registry();
    Modul leer;
    leer.e.Lese_Geheime_Felder();
    EXPECT_TRUE(leer.e.Ingrada_Passwort.isEmpty());
}

// A keyring in memory; `offen` false answers as a machine where none runs.
class Schluesselbund : public Keyring::Backend
{
public:
    // The map belongs to the test and is held by reference, so the test can look into it and a
    // second backend can take over the same entries. It must outlive the backend.
    explicit Schluesselbund(QMap<QString, QString> &eintraege, bool offen = true)
        : m_eintraege(eintraege)
        , m_offen(offen)
    { }
    // The value is set on success alone. NotFound and Unavailable are different answers: the first
    // comes from a working keyring without this entry, the second says that there is no keyring to
    // ask.
    Keyring::Result read(const QString &key, QString &value) override
    {
        if (!m_offen)
            return Keyring::Result::Unavailable;
        if (!m_eintraege.contains(key))
            return Keyring::Result::NotFound;
        value = m_eintraege.value(key);
        return Keyring::Result::Ok;
    }
    Keyring::Result write(const QString &key, const QString &value) override
    {
        if (!m_offen)
            return Keyring::Result::Unavailable;
        m_eintraege.insert(key, value);
        return Keyring::Result::Ok;
    }
    Keyring::Result remove(const QString &key) override
    {
        m_eintraege.remove(key);
        return m_offen ? Keyring::Result::Ok : Keyring::Result::Unavailable;
    }

private:
    QMap<QString, QString> &m_eintraege;
    bool m_offen;
};

TEST_F(SettingsTest, SecretsGoToTheKeyringWhereOneRunsAndMoveThereFromTheFile)
{
    QMap<QString, QString> bund;
    // first without a keyring: the user-only file holds the password
    Keyring::setBackend(std::make_unique<Schluesselbund>(bund, false));
    {
        Modul m;
        m.e.SetProxy_Password(QStringLiteral("AltesGeheim"));
        m.e.Schreibe_Registry();
    }
    EXPECT_TRUE(fileText(configDir() + QStringLiteral("/secrets.ini")).contains(QStringLiteral("AltesGeheim")));
    EXPECT_TRUE(bund.isEmpty());

    // a keyring appears: the stored value is still read, and the next
    // write moves every secret into it
    Keyring::setBackend(std::make_unique<Schluesselbund>(bund));
    {
        Modul m;
        EXPECT_EQ(m.e.GetProxy_Password(), QStringLiteral("AltesGeheim"));
        m.e.SetProxy_Password(QStringLiteral("NeuesGeheim"));
        m.e.Schreibe_Registry();
    }
    EXPECT_TRUE(bund.values().contains(QStringLiteral("NeuesGeheim")));
    // Moving means that the file gives up its copy. Both the old and the new password contain
    // "Geheim", so neither may be left there, nor in the settings file.
    EXPECT_FALSE(fileText(configDir() + QStringLiteral("/secrets.ini")).contains(QStringLiteral("Geheim")));
    EXPECT_FALSE(fileText(Registry::fileFor(RegistryRoot::CurrentUser)).contains(QStringLiteral("Geheim")));
    {
        Modul m;
        EXPECT_EQ(m.e.GetProxy_Password(), QStringLiteral("NeuesGeheim"));
        // what a failed save puts back
        const auto stand = m.e.Geheimnisse();
        m.e.SetProxy_Password(QStringLiteral("Verworfen"));
        m.e.Schreibe_Registry();
        m.e.Geheimnisse_Zuruecksetzen(stand);
    }
    EXPECT_EQ(Modul().e.GetProxy_Password(), QStringLiteral("NeuesGeheim"));
    // The backend is set for the whole program and refers to the local map, so it must be removed
    // before the map goes out of scope and before other tests run.
    Keyring::setBackend(nullptr);
}

// --- standard settings ----------------------------------------------------------------------------

TEST_F(SettingsTest, StandardSettingsMachineFirstThenUser)
{
    const QString key = QStringLiteral("Software\\QZSoftware\\Standardeinstellungen");
    machine.writeString(key + QStringLiteral("\\Ansicht"), QStringLiteral("Edit_Font"), QStringLiteral("Arial"));
    // The date format is the unnamed value of its own subkey, not a value called "Datumsformat" in
    // the key above.
    machine.writeString(key + QStringLiteral("\\Datumsformat"), QString(), QStringLiteral("yyyy-mm-dd"));

    TStandardeinstellungen s;
    EXPECT_EQ(s.RootKey, RegistryRoot::LocalMachine);
    EXPECT_EQ(s.Edit_Font, QStringLiteral("Arial"));
    EXPECT_EQ(s.Datumsformat, QStringLiteral("yyyy-mm-dd"));

    // a fresh user: every field has its default, nothing comes over
    s.SetRootKey(RegistryRoot::CurrentUser);
    EXPECT_EQ(s.Edit_Font, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(s.Datumsformat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(s.VG_Editfarbe, qz::kClWindowText);
    EXPECT_EQ(s.HG_Mussfarbe, qz::kClAqua);
    EXPECT_EQ(s.Tabellenfarben, qz::TableColours());
    // The number is 0x9182F7. In the order blue, green, red this is red 0xF7, green 0x82 and blue
    // 0x91.
    EXPECT_EQ(s.Tabellenfarben.HG_Tabelle_Zeilenbeschriftung, 9536247);
    EXPECT_EQ(s.Anschrift.Bez_eMail, QStringLiteral("eMail:"));
    EXPECT_EQ(s.Bankverbindungen.Bez_BLZ_Bank_2, QStringLiteral("BLZ:"));
    EXPECT_EQ(s.Korvel_Laenge_Nullen, 4);
    EXPECT_EQ(s.Name_GAA_Position, 2);

    // the user's own values, written where they are read
    s.Edit_Font = QStringLiteral("DejaVu Sans");
    s.Datumsformat = QStringLiteral("dd.MM.yy");
    s.Schreibe_Registry();
    EXPECT_EQ(user.readString(key + QStringLiteral("\\Datumsformat"), QString()), QStringLiteral("dd.MM.yy"));
    // Makes sure that the format was written to the place it is read from. As a plain value of the
    // key above it would be stored but not found at the next start.
    EXPECT_FALSE(user.valueExists(key, QStringLiteral("Datumsformat")));
    TStandardeinstellungen again;
    again.SetRootKey(RegistryRoot::CurrentUser);
    EXPECT_EQ(again.Edit_Font, QStringLiteral("DejaVu Sans"));
    // A new object starts with the machine-wide settings again and still finds "Arial" there, so
    // the user's save did not touch the machine.
    TStandardeinstellungen machineOnly;
    EXPECT_EQ(machineOnly.Edit_Font, QStringLiteral("Arial"));
}

TEST_F(SettingsTest, StandardSettingsCutLinesAndKeepStaffEntries)
{
    const QString key = QStringLiteral("Software\\QZSoftware\\Standardeinstellungen");
    // Colours may be stored as a name instead of a number; "gelb" is read as yellow.
    user.writeString(key + QStringLiteral("\\Ansicht"), QStringLiteral("HG_Editfarbe"), QStringLiteral("gelb"));
    // The line number in the value name is the array index counted from 0, so "Zeile 3" ends up in
    // element 3. Of its 300 characters 255 are kept.
    user.writeString(key + QStringLiteral("\\Briefkopf\\Titel_Sachverstaendiger"), QStringLiteral("Zeile 3"),
                     QString(300, QLatin1Char('t')));
    TStandardeinstellungen s;
    s.SetRootKey(RegistryRoot::CurrentUser);
    EXPECT_EQ(s.HG_Editfarbe, qz::kClYellow);
    EXPECT_EQ(s.Titel_Sachverstaendiger[3].size(), 255);

    // Unlike signers without a function, staff without initials are kept. The count stays 3, and
    // the middle entry holds its place with an empty text.
    s.Mitarbeiter_Kuerzel = {QStringLiteral("AB"), QString(), QStringLiteral("CD")};
    s.Mitarbeiter_Namen = {QStringLiteral("Albers"), QStringLiteral("Ohne"), QStringLiteral("Claus")};
    s.Schreibe_Registry();
    EXPECT_EQ(
        user.readString(key + QStringLiteral("\\Briefkopf\\Titel_Sachverstaendiger"), QStringLiteral("Zeile 3")).size(),
        255);
    EXPECT_EQ(user.readString(key + QStringLiteral("\\Briefkopf\\Titel_Sachverstaendiger"), QStringLiteral("Zeile 9")),
              QString());
    // Needed besides the comparison above, because a missing value reads as an empty text too. The
    // empty line must really have been written.
    EXPECT_TRUE(
        user.valueExists(key + QStringLiteral("\\Briefkopf\\Titel_Sachverstaendiger"), QStringLiteral("Zeile 9")));
    EXPECT_EQ(user.readString(key + QStringLiteral("\\Mitarbeiterliste"), QStringLiteral("Anzahl")),
              QStringLiteral("3"));
    EXPECT_EQ(user.readString(key + QStringLiteral("\\Mitarbeiterliste\\Mitarbeiter_002"), QStringLiteral("Name")),
              QStringLiteral("Ohne"));
    // Reading again into the same object replaces its lists, so the entries are not added a second
    // time.
    s.Lese_Registry();
    EXPECT_EQ(s.Mitarbeiter_Kuerzel, (QStringList {QStringLiteral("AB"), QString(), QStringLiteral("CD")}));
}

TEST_F(SettingsTest, FontsAndColoursForWidgets)
{
    // The style is a sum of flags: 3 gives bold and italic, 1 gives italic without bold.
    const QFont boldItalic = qz::toQFont({QStringLiteral("Arial"), 3, 14});
    EXPECT_TRUE(boldItalic.bold());
    EXPECT_TRUE(boldItalic.italic());
    EXPECT_EQ(boldItalic.pointSize(), 14);
    const QFont italic = qz::toQFont({QStringLiteral("Arial"), 1, 10});
    EXPECT_FALSE(italic.bold());
    EXPECT_TRUE(italic.italic());

    EXPECT_EQ(qz::toQColor(0x0000FF), QColor(Qt::red)); // 0x00BBGGRR
    EXPECT_EQ(qz::toQColor(qz::kClYellow), QColor(Qt::yellow));
    // System colours have no fixed red, green and blue. They are looked up in the palette of the
    // running application, so this test needs a QApplication.
    EXPECT_EQ(qz::toQColor(qz::kClWindowText), QApplication::palette().color(QPalette::Text));
    // The way back swaps the byte order too: red 0x12 becomes the lowest byte and blue 0x56 the
    // highest.
    EXPECT_EQ(qz::fromQColor(QColor(0x12, 0x34, 0x56)), 0x563412);
}

// --- grid layouts ------------------------------------------------------------------------------------

namespace {

// A window with a grid over a table of the fields A, B, C.
struct GridWindow {
    // The designed columns are independent of the table's fields: tests leave out fields, name one
    // twice or pass an empty name. Missing widths become 100.
    explicit GridWindow(const QStringList &designed, const QList<int> &widths = {})
    {
        // The object names of window and grid become part of the key for layouts, as in
        // "Fenster\\Form_Test\\DBGrid1". All instances share them, so one window reads what
        // another has saved.
        window.setObjectName(QStringLiteral("Form_Test"));
        for (const char *n : {"A", "B", "C"})
            table.addFieldDef(QString::fromLatin1(n), qz::data::FieldType::String, 10);
        table.open();
        // The window is the parent and deletes the grid, so the struct keeps a plain pointer.
        grid = new DBTableView(&window);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->setDataSource(&source);
        QList<GridColumn> columns;
        for (int i = 0; i < designed.size(); ++i)
            columns.append({designed[i], widths.value(i, 100), QString(), true});
        grid->setColumnLayout(columns);
    }
    // Goes through the positions as they are shown, so moved columns appear at their new place.
    // Hidden columns are counted too.
    QStringList order() const
    {
        QStringList out;
        for (int p = 0; p < grid->gridColumnCount(); ++p)
            out << grid->fieldNameAt(p);
        return out;
    }
    // Finds a column by its field wherever it stands now. With two columns of one field the first
    // is taken, so the test with duplicates asks by position instead. An unknown field gives -1.
    int width(const QString &field) const
    {
        for (int p = 0; p < grid->gridColumnCount(); ++p)
            if (grid->fieldNameAt(p) == field)
                return grid->widthAt(p);
        return -1;
    }

    QWidget window;
    qz::data::MemoryDataSet table;
    // Takes the address of the table, which therefore has to be declared before it.
    qz::data::DataSource source {&table};
    DBTableView *grid;
};

} // namespace

TEST_F(SettingsTest, RegistryGridStandardAndUserLayout)
{
    const QString section = kModul + QStringLiteral("\\Suchergebnis");
    // Each window gets its own layout object, but section and name are the same, so the second
    // window continues with what the first one stored.
    auto store = [&](DBTableView *grid) {
        auto *s = new TQZRegistryGrid(grid);
        s->SetDBGrid(grid);
        s->RootKey = RegistryRoot::CurrentUser;
        s->Section = section;
        s->Ident = QStringLiteral("Spalten");
        return s;
    };

    // first show: "Standard" is written, the grid keeps its designed columns
    GridWindow first({"A", "B", "C"}, {50, 60, 70});
    TQZRegistryGrid *s = store(first.grid);
    s->Spaltenlayout_Laden();
    EXPECT_TRUE(user.valueExists(section, QStringLiteral("Standard")));
    EXPECT_FALSE(user.valueExists(section, QStringLiteral("Spalten")));
    EXPECT_EQ(first.order(), (QStringList {"A", "B", "C"}));

    // the user rearranges, renames and hides; closing stores it
    first.grid->horizontalHeader()->moveSection(2, 0);
    first.grid->setWidthAt(1, 33);
    first.grid->setTitleAt(2, QStringLiteral("Bee"));
    first.grid->setVisibleAt(1, false);
    s->Spaltenlayout_Speichern();

    // a window whose grid is designed in another order gets the user's layout
    GridWindow next({"C", "B", "A"});
    TQZRegistryGrid *t = store(next.grid);
    t->Spaltenlayout_Laden();
    EXPECT_EQ(next.order(), (QStringList {"C", "A", "B"}));
    EXPECT_EQ(next.grid->widthAt(1), 33);
    EXPECT_FALSE(next.grid->isVisibleAt(1));
    EXPECT_EQ(next.grid->titleAt(2), QStringLiteral("Bee"));
    EXPECT_EQ(next.grid->titleAt(0), QStringLiteral("C"));
    // The designed width of this window is 100. The 70 comes from the first window, so widths of
    // columns the user did not resize are taken over as well.
    EXPECT_EQ(next.width("C"), 70);

    // reset: the layout the window designed, stored as the user's at the next close
    t->Standardlayout_Laden();
    EXPECT_EQ(next.order(), (QStringList {"C", "B", "A"}));
    EXPECT_EQ(next.width("A"), 100);
    EXPECT_TRUE(next.grid->isVisibleAt(1));
    t->Spaltenlayout_Speichern();
    EXPECT_EQ(user.readString(section, QStringLiteral("Spalten")),
              user.readString(section, QStringLiteral("Standard")));

    // the columns stay while the table is closed and reopened
    next.table.close();
    EXPECT_EQ(next.order(), (QStringList {"C", "B", "A"}));
    next.table.open();
    EXPECT_EQ(next.width("A"), 100);
}

TEST_F(SettingsTest, RegistryGridDamagedValueAndNoGrid)
{
    const QString section = kModul + QStringLiteral("\\Suchergebnis");
    TQZRegistryGrid none;
    none.Section = section;
    none.Ident = QStringLiteral("Spalten");
    none.Spaltenlayout_Laden();
    // Without a grid there is no design to record, so loading must not even create the section for
    // "Standard".
    EXPECT_FALSE(user.keyExists(section));

    GridWindow w({"A", "B"});
    TQZRegistryGrid s;
    s.SetDBGrid(w.grid);
    s.Section = section;
    for (const char *damaged : {"zz", "0102", "515A534C0001"}) {
        user.writeString(section, QStringLiteral("Spalten"), QString::fromLatin1(damaged));
        // A damaged value has to be recognised before the grid is changed. The same grid is used
        // for all three values, and its order must still be the designed one after each failure.
        EXPECT_THROW(s.Lade_Spaltenlayout(QStringLiteral("Spalten")), qz::Exception) << damaged;
        EXPECT_EQ(w.order(), (QStringList {"A", "B"}));
    }
}

TEST_F(SettingsTest, GridColumnLayoutsOfTheBaseForms)
{
    // stored layout (field, width, index) read into a designed order (width 100 each)
    struct Case {
        const char *name;
        QStringList stored;
        QStringList designed;
        QStringList order;
        // In the order of the fields A, B, C and not of the positions, so a wrong width can be
        // told apart from a wrong order.
        QList<int> widths; // of A, B, C
    };
    const Case cases[] = {
        // C is visited first and moved behind B, bringing A in front of the
        // walk: A keeps its designed width, C is visited twice
        {"revisit", {"A", "B", "C"}, {"C", "A", "B"}, {"A", "B", "C"}, {100, 60, 70}},
        {"same order", {"A", "B", "C"}, {"A", "B", "C"}, {"A", "B", "C"}, {50, 60, 70}},
        // C moves behind the walk, A is then moved in front of B: B is never visited
        {"reversed", {"A", "B", "C"}, {"C", "B", "A"}, {"A", "B", "C"}, {50, 100, 70}},
        {"column without section", {"A", "B"}, {"A", "B", "C"}, {"A", "B", "C"}, {50, 60, 100}},
    };
    // Each stored column has a width of its own that differs from the designed 100. A result of
    // 100 therefore shows that the walk did not apply the stored width.
    const QMap<QString, int> storedWidths {{"A", 50}, {"B", 60}, {"C", 70}};
    for (const Case &c : cases) {
        // Clears the layout of the previous case. Otherwise "column without section" would find
        // the section for C left by the case before it.
        SetUp();
        TForm_Einstellung einstellung(RegistryRoot::CurrentUser, QStringLiteral("QUENDRA\\"),
                                      QStringLiteral("Software\\QZSoftware\\"));
        {
            QList<int> widths;
            for (const QString &f : c.stored)
                widths << storedWidths[f];
            // The stored order supplies the index: A, B and C are saved with the indexes 0, 1 and
            // 2.
            GridWindow saved(c.stored, widths);
            einstellung.Schreibe_Gridlayout(saved.window, *saved.grid);
        }
        GridWindow read(c.designed);
        // Walks the positions, sets the width of the column standing there and moves it to its
        // stored index. For "revisit": position 0 moves C to 2, giving A, B, C; position 1 finds
        // B; position 2 finds C again. For "reversed": C moves to 2, giving B, A, C; position 1
        // then moves A to 0.
        einstellung.Lese_Gridlayout(read.window, *read.grid);
        EXPECT_EQ(read.order(), c.order) << c.name;
        EXPECT_EQ((QList<int> {read.width("A"), read.width("B"), read.width("C")}), c.widths) << c.name;
    }

    // "QUENDRA" is the module key "Quendra"
    SetUp();
    // Creates the key in the spelling "Quendra" first. Saving the layout has to use this key,
    // whatever case the form settings use for it, and must not create a second one beside it.
    user.writeString(kModul, QStringLiteral("x"), QStringLiteral("1"));
    TForm_Einstellung einstellung;
    GridWindow w({"A", "B", "C"}, {50, 60, 70});
    einstellung.Schreibe_Gridlayout(w.window, *w.grid);
    EXPECT_EQ(user.subKeys(QStringLiteral("Software\\QZSoftware")), QStringList {QStringLiteral("Quendra")});
    EXPECT_EQ(user.readString(kModul + QStringLiteral("\\Fenster\\Form_Test\\DBGrid1\\C"), QStringLiteral("Width")),
              QStringLiteral("70"));
    EXPECT_EQ(user.readString(kModul + QStringLiteral("\\Fenster\\Form_Test\\DBGrid1\\C"), QStringLiteral("Index")),
              QStringLiteral("2"));
}

TEST_F(SettingsTest, GridLayoutOddEntries)
{
    TForm_Einstellung einstellung;
    const QString key = kModul + QStringLiteral("\\Fenster\\Form_Test\\DBGrid1");

    // a column without field name uses the grid's key itself
    GridWindow unnamed({"A", ""}, {50, 40});
    einstellung.Schreibe_Gridlayout(unnamed.window, *unnamed.grid);
    // The grid's own key takes the values of the unnamed column, width 40 at index 1. Column A has
    // a subkey and does not interfere.
    EXPECT_EQ(user.readString(key, QStringLiteral("Width")), QStringLiteral("40"));
    EXPECT_EQ(user.readString(key, QStringLiteral("Index")), QStringLiteral("1"));

    // an index outside the columns fails; the columns before keep their changes
    SetUp();
    // A has a width but no index, so it stays where it is and the walk goes on to B.
    user.writeString(key + QStringLiteral("\\A"), QStringLiteral("Width"), QStringLiteral("55"));
    user.writeString(key + QStringLiteral("\\B"), QStringLiteral("Width"), QStringLiteral("66"));
    // With three columns the valid indexes are 0 to 2. The width 66 is set before the move to 7
    // fails, so B shows it although the order is unchanged and C is not reached.
    user.writeString(key + QStringLiteral("\\B"), QStringLiteral("Index"), QStringLiteral("7"));
    GridWindow w({"A", "B", "C"});
    EXPECT_THROW(einstellung.Lese_Gridlayout(w.window, *w.grid), qz::EListError);
    EXPECT_EQ(w.width("A"), 55);
    EXPECT_EQ(w.width("B"), 66);
    EXPECT_EQ(w.order(), (QStringList {"A", "B", "C"}));

    // two columns of one field share a section: the second written wins;
    // reading moves the first to index 1, so the second comes to position 0
    // behind the walk and keeps its width
    SetUp();
    GridWindow twice({"A", "A"}, {40, 50});
    einstellung.Schreibe_Gridlayout(twice.window, *twice.grid);
    // Both columns write to the subkey "A": first width 40 and index 0, then width 50 and index 1,
    // which remain.
    EXPECT_EQ(user.readString(key + QStringLiteral("\\A"), QStringLiteral("Width")), QStringLiteral("50"));
    EXPECT_EQ(user.readString(key + QStringLiteral("\\A"), QStringLiteral("Index")), QStringLiteral("1"));
    // The designed widths 30 and 35 tell the two columns apart. Position 0 gives the first one
    // width 50 and moves it to 1; position 1 then meets the same column again, and the second one
    // stays at position 0 with its 35.
    GridWindow read({"A", "A"}, {30, 35});
    einstellung.Lese_Gridlayout(read.window, *read.grid);
    EXPECT_EQ(read.grid->widthAt(0), 35);
    EXPECT_EQ(read.grid->widthAt(1), 50);
}
