/*
 * Keeps the settings of one module for the current user in two ways. The rows of
 * QZ_MODUL_EINSTELLUNGEN become getters and setters that go to the store at each call, while the
 * fields of the instance are filled together by Lese_Registry and written back together by
 * Schreibe_Registry. Section names come from QZ_ModulRegKey and many folder defaults from
 * ModulPfad, so QZ_ModulName has to be set and Definiere_ModulRegKey called before either. Secrets
 * go their own way: Lese_Registry leaves their cached fields empty, and Lese_Geheime_Felder fills
 * them on demand.
 */
#include "core/tmodulspezifische_einstellungen.h"

#include "core/cipherconstants.h"
#include "core/einstellungswerte.h"
#include "core/geheimablage.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/utils_einstellungen.h"
#include "platform/firebird/databasename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <stdexcept>
#include <variant>

using T = TModulspezifische_Einstellungen;

namespace {

// --- the table of the direct settings -------------------------------------------------

enum class Art { Text, Ordner, Geheim, Int, Bool, Byte, TextR, BoolR };

// The default of a table row in a form that is fixed at compile time. With Fest the text or the
// number is the default itself; with the other three sources text is a subfolder, which
// Vorgabe_Text hangs under a base folder known only at run time.
struct Vorgabe {
    enum Quelle { Fest, Modul, Programm, Daten };
    Quelle quelle;
    const char *text; // fixed text, or the subfolder
    int zahl; // fixed number or Boolean (1/0)
};

// The row keeps only the pointer, so the text has to outlive the table, as a string literal does.
constexpr Vorgabe Txt(const char *text)
{
    return {Vorgabe::Fest, text, 0};
}
constexpr Vorgabe Zahl(int n)
{
    // The text is empty rather than null, so Vorgabe_Text can convert it for a row of this kind
    // too.
    return {Vorgabe::Fest, "", n};
}
constexpr Vorgabe Ja {Vorgabe::Fest, "", 1};
constexpr Vorgabe Nein {Vorgabe::Fest, "", 0};
// Lies under ModulPfad and so follows the path that is stored for the module.
constexpr Vorgabe Modulordner(const char *unter)
{
    return {Vorgabe::Modul, unter, 0};
}
// Lies under the standard path of the module and stays there even when the stored path of the
// module points elsewhere.
constexpr Vorgabe Programmordner(const char *unter)
{
    return {Vorgabe::Programm, unter, 0};
}
constexpr Vorgabe Datenordner(const char *unter)
{
    return {Vorgabe::Daten, unter, 0};
}

// One direct setting. The kind decides twice: at compile time it picks the macro that makes the
// getter and setter, at run time it picks the branch in Lese_Text, Lese_Zahl and Schreibe_Text.
// Section and name are the place in the store, so changing either cuts the setting off from values
// already saved and the getter returns the default again.
struct Eintrag {
    Art art;
    const char *sektion;
    const char *name;
    Vorgabe vorgabe;
};

// The same list of rows is expanded three times: here to row numbers, next to kTabelle and further
// down to the member functions. Its order makes z_ plus the getter's name the index of that
// getter's row. The numbers themselves are not stored, so rows can be inserted or moved without
// touching saved settings.
enum Zeile {
#define QZ_MODUL_ZEILE(art, G, S, sektion, name, vorgabe) z_##G,
    QZ_MODUL_EINSTELLUNGEN(QZ_MODUL_ZEILE)
#undef QZ_MODUL_ZEILE
        kZeilen
};

constexpr Eintrag kTabelle[] = {
#define QZ_MODUL_EINTRAG(art, G, S, sektion, name, vorgabe) {Art::art, sektion, name, vorgabe},
    QZ_MODUL_EINSTELLUNGEN(QZ_MODUL_EINTRAG)
#undef QZ_MODUL_EINTRAG
};
// Lese_Text, Lese_Zahl and the writers index the table without a range check; they rely on one
// entry for each row number.
static_assert(std::size(kTabelle) == kZeilen);

// Section and value names contain umlauts, such as "Füllzeichen". Read as Latin-1, the two bytes
// of the "ü" would become two characters and the name would be a different one in the store.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// --- places and folders ----------------------------------------------------------------------

const QString kModulWurzel = QStringLiteral("Software\\QZSoftware\\Module\\");
const QString kRiwaSchluessel = QStringLiteral("Software\\RIWA\\RGZInterface");

qz::Registry benutzer()
{
    return qz::Registry(qz::RegistryRoot::CurrentUser);
}

QString schluessel(const QString &key, const QString &section)
{
    return qz::Einstellungsschluessel(key, section);
}

// Taken by value because Ergaenze_Backslash changes its argument in place; the caller's path stays
// as it was.
QString mitTrenner(QString pfad)
{
    Ergaenze_Backslash(pfad);
    return pfad;
}

// The parts are joined as they are, so the base must already end in a separator: "/a/" and "Temp"
// meet as "/a/Temp", but "/a" and "Temp" would become "/aTemp".
QString unterordner(const QString &basis, const QString &unter)
{
    return mitTrenner(basis + unter);
}

// The user's data folder, where this system keeps its files by default
// (the program's own folder is no place to write to).
QString benutzerdaten()
{
    return mitTrenner(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

// Serves both as the default for the stored module path and as the base of the Programm folders.
QString standardModulPfad(const QString &modulName)
{
    return benutzerdaten() + QStringLiteral("QZSoftware/") + mitTrenner(modulName);
}

// A folder in its stored spelling; a trailing separator stays.
QString normalisiert(const QString &pfad)
{
    if (pfad.isEmpty())
        return pfad;
    // Whether a separator is added afterwards is decided by the incoming path, not by the form in
    // which Langer_Pfadname returns it.
    QString out = Langer_Pfadname(pfad);
    if (pfad.endsWith(QLatin1Char('/')) || pfad.endsWith(QLatin1Char('\\')))
        Ergaenze_Backslash(out);
    return out;
}

QString nummer(int i)
{
    return qz::Einstellungsnummer(i);
}

// Lines of a multi-line text; a line break at the end starts no line.
QStringList zeilen(const QString &text)
{
    if (text.isEmpty())
        return {};
    // The pair stands first in the pattern so that "\r\n" counts as one break; with "\r" first it
    // would be two and leave an empty line between any two lines.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    QStringList out = text.split(umbruch);
    // Only one empty line is dropped: "A\nB\n" splits into A, B and an empty text and gives two
    // lines, while "A\n\n" keeps one empty line after A. Empty lines in the middle stay too, which
    // keeps lists that are paired by position in step.
    if (out.last().isEmpty())
        out.removeLast();
    return out;
}

// --- secrets ----------------------------------------------------------------------------------
// Passwords that would otherwise stand in the settings file (proxy, web GIS,
// and the scrambled ones of the data shop and the CORE delivery) are kept in
// the desktop keyring, or where none runs in a file of their own beside the
// settings file that only the user may read; a value still found in the
// settings file or that file is read from there and moves over at the next
// write.

// --- cached settings: the table of their values, lists, lookups ---------------------------

struct OrdnerFeld {
    // Pointers to members let one constant table serve every instance; Werte applies them to its
    // own object. The second column is the value name in the store, the third the subfolder for
    // the default, and the two need not agree, as the first row shows.
    QString T::*feld;
    const char *name;
    const char *unter;
};

const OrdnerFeld kOrdner[] = {
    {&T::Pfad_Kaufpreisauskuenfte, "Kaufpreisauskünfte", "Erteilte_Auskünfte"},
    {&T::Pfad_Statistiken, "Statistiken", "Statistiken"},
    {&T::Pfad_Auswertungen, "Auswertungen", "Auswertungen"},
    {&T::Pfad_Textvorlagen, "Textvorlagen", "Textvorlagen"},
    {&T::Pfad_Print, "Print", "Print"},
    {&T::Pfad_Temp, "Temp", "Temp"},
    {&T::Pfad_Nachschlagetabellen, "Nachschlagetabellen", "Nachschlagetabellen"},
    {&T::Pfad_System, "System", "System"},
};

// The same pointer is used on Seitenrand and on Vorgabe_Seitenrand, so a margin and its default
// cannot be mixed up.
const qz::Benanntes_Feld<qz::PageMargins, QString> kRaender[] = {
    {&qz::PageMargins::Links, "Seitenrand_Links"},
    {&qz::PageMargins::Rechts, "Seitenrand_Rechts"},
    {&qz::PageMargins::Oben, "Seitenrand_Oben"},
    {&qz::PageMargins::Unten, "Seitenrand_Unten"},
};

// The items of header and footer with their defaults; each writes only the
// values it has (Ja and Position always).
struct KopfFussFeld {
    qz::HeaderFooterItem T::*feld;
    const char *teil;
    qz::HeaderFooterItem vorgabe;
    // A value switched off here is still read into the item; Werte marks it with Nur_Lesen so that
    // Schreibe_Registry passes it over.
    bool mitText;
    bool mitFormat;
};

const KopfFussFeld kKopfFuss[] = {
    {&T::Kopfzeile_Aktenzeichen, "Aktenzeichen", {false, QString(), 0, 0}, true, false},
    {&T::Kopfzeile_Seitenzahl, "Seitenzahl", {true, QStringLiteral("Seite"), 2, 6}, true, true},
    {&T::Kopfzeile_FreierText, "Freier_Text", {false, QString(), 0, 0}, true, false},
    {&T::Kopfzeile_Objektadresse, "Objektadresse", {false, QString(), 0, 0}, false, false},
    {&T::Kopfzeile_NameSachverstaendiger, "Name_Sachverstaendiger", {false, QString(), 0, 0}, false, false},
};

// Values whose default on reading is the value the instance holds; the
// last column is what Setze_Standardwerte gives them (text, or number and
// switch as 1/0).
struct Feld {
    const char *sektion;
    const char *name;
    // The type held here decides which default column counts: the text for a QString, the number
    // for int and bool. A number therefore needs an empty text before it, as in the row of
    // Server_Port with "" and 5211.
    std::variant<QString T::*, int T::*, bool T::*> feld;
    const char *standardText = "";
    int standardZahl = 0;
};

const Feld kFelder[] = {
    {"ALB", "Import Lage Feld", &T::ALB_ImportLageFeld, "", 1},
    {"ALB", "Import Lage Weitere", &T::ALB_ImportLageWeitere},
    {"ALB", "Import Nutzung Feld", &T::ALB_ImportNutzungFeld, "", 1},
    {"ALB", "Import Nutzung Weitere", &T::ALB_ImportNutzungWeitere},
    {"ALB", "ALB_Gemarkungsschluessel", &T::ALB_Gemarkungsschluessel},
    {"ALB", "SQL-Pfad", &T::ALB_SQLPfad},
    // connections of the import sources
    {"ALB", "ConnectionString", &T::ALB_ConnectionString},
    {"ALB", "Benutzer", &T::ALB_Benutzer},
    {"ALB", "Passwort", &T::ALB_Passwort},
    {"Bodenrichtwerte", "ConnectionString", &T::BRW_ConnectionString},
    {"Bodenrichtwerte", "Benutzer", &T::BRW_Benutzer},
    {"Bodenrichtwerte", "Passwort", &T::BRW_Passwort},
    {"Immobilienrichtwerte", "ConnectionString", &T::IRW_ConnectionString},
    {"Immobilienrichtwerte", "Benutzer", &T::IRW_Benutzer},
    {"Immobilienrichtwerte", "Passwort", &T::IRW_Passwort},
    // import interface, graphics link
    {"Import-Schnittstelle", "Datei", &T::ImportSchnittstelle_Datei},
    {"Grafikanbindung", "Server_IP", &T::Grafik_ServerIP, "localhost"},
    {"Grafikanbindung", "Server_Port", &T::Grafik_ServerPort, "", 5211},
    {"Grafikanbindung", "Client_Port", &T::Grafik_ClientPort, "", 5212},
    {"Grafikanbindung", "TimeOut_Verbindungsaufbau", &T::Grafik_TimeOutVerbindungsaufbau, "", 15},
    {"Grafikanbindung", "TimeOut_Antwort", &T::Grafik_TimeOutAntwort, "", 600},
    // web GIS
    {"WebGis-Intergraph", "export_verzeichnis", &T::WebGis_ExportVerzeichnis},
    {"WebGis-Intergraph", "import_verzeichnis_koordinatenabruf", &T::WebGis_ImportVerzeichnisKoordinatenabruf},
    {"WebGis-Intergraph", "import_verzeichnis_flur", &T::WebGis_ImportVerzeichnisFlur},
    {"IngradaWeb", "UseJSON", &T::Ingrada_UseJSON},
    {"IngradaWeb", "AutoSend", &T::Ingrada_AutoSend},
    {"BPI", "LETZTEN", &T::BPI_Letzten},
    {"IngradaWeb", "ingradaserverurl", &T::Ingrada_ServerUrl},
    {"IngradaWeb", "ingradauser", &T::Ingrada_User},
    {"IngradaWeb", "ingradaverzeichnis", &T::Ingrada_Verzeichnis},
    {"VertisGis", "vertisgisserverurl", &T::VertisGis_ServerUrl},
};

// Cached values that are direct settings too (their row gives place and
// default; the web GIS password is one of the secrets).
struct DirektFeld {
    // A field of this table is a copy of a direct setting. Writing the row through Schreibe_Text
    // does not change the copy, and the next Schreibe_Registry stores the copy again, so a change
    // that should last has to reach the field as well.
    QString T::*feld;
    Zeile zeile;
};

const DirektFeld kDirekt[] = {
    {&T::HPI_Bezugssystem, z_GetHPI_Bezugssystem},       {&T::HPI_Koordinatensystem, z_GetHPI_Koordinatensystem},
    {&T::HPI_Berichtseinheit, z_GetHPI_Berichtseinheit}, {&T::HPI_EPSGCode, z_GetHPI_EPSGCode},
    {&T::Ingrada_Passwort, z_GetIngrada_Passwort},
};

// A list is stored as a count and as numbered values that start with the prefix. Lists sharing a
// section need a count name and a prefix of their own, as the two of Immobilienrichtwerte have.
struct ListenFeld {
    QStringList T::*feld;
    const char *sektion;
    const char *anzahl;
    const char *praefix;
};

// In the order in which they are read.
const ListenFeld kListen[] = {
    {&T::BRW_SQL, "Bodenrichtwerte", "SQL-Zeilen", "SQL_"},
    {&T::IRW_SQL, "Immobilienrichtwerte", "SQL-Zeilen", "SQL_"},
    {&T::IRW_SQLDef, "Immobilienrichtwerte", "SQL-Zeilen-Def", "SQL-Def_"},
    {&T::ALB_Grundbuch, "ALB", "Grundbuch-Zeilen", "Grundbuch_"},
    {&T::ALB_GrundbuchKey, "ALB", "Grundbuch_Key-Zeilen", "Grundbuch_Key_"},
    {&T::ALB_Lage, "ALB", "Lage-Zeilen", "Lage_"},
    {&T::ALB_Boden, "ALB", "Boden-Zeilen", "Boden_"},
    {&T::ALB_Flurstueck, "ALB", "Flurstueck-Zeilen", "Flurstueck_"},
    {&T::ALB_FlurstueckKey, "ALB", "Flurstueck_Key-Zeilen", "Flurstueck_Key_"},
    {&T::ALB_Nutzung, "ALB", "Nutzung-Zeilen", "Nutzung_"},
    {&T::ALB_NutzKey, "ALB", "NutzKey-Zeilen", "NutzKey_"},
    {&T::ALB_StrPlzOrt, "ALB", "StrPlzOrt-Zeilen", "StrPlzOrt_"},
    {&T::ALB_StrFluGes, "ALB", "StrFluGes-Zeilen", "StrFluGes_"},
};

// Each lookup has a section to itself, which is what allows Schreibe_Registry to delete the whole
// section before it writes the list.
struct AdoFeld {
    QStringList T::*liste;
    QString T::*verbindung;
    const char *sektion;
    bool verbindungGleichDanach; // the connection follows the list at once
};

const AdoFeld kAdo[] = {
    {&T::ADO_Ort_Str_SQL, &T::ADO_Ort_Str_ConnectionString, "ADO_Ort_Str", true},
    {&T::ADO_Gem_Ms_SQL, &T::ADO_Gem_Ms_ConnectionString, "ADO_Gem_Ms", true},
    {&T::ADO_RWHWFlaeche_SQL, &T::ADO_RWHWFlaeche_ConnectionString, "ADO_RWHWFlaeche", false},
    {&T::ADO_Gemarkungsschluessel_SQL, &T::ADO_Gemarkungsschluessel_ConnectionString, "ADO_Gemarkungsschlüssel", false},
    {&T::ADO_OrtGemarkungsschluessel_SQL, &T::ADO_OrtGemarkungsschluessel_ConnectionString,
     "ADO_OrtGemarkungsschlüssel", false},
    {&T::ADO_Grundbuchbezirk_Ort_SQL, &T::ADO_Grundbuchbezirk_Ort_ConnectionString, "ADO_Grundbuchbezirk_Ort", false},
};

// The lookups in the order of their values: each list, the connection of
// those that have it at once after it, then the other connections.
template <class Liste, class Verbindung>
void jedeNachschlagequelle(Liste &&liste, Verbindung &&verbindung)
{
    // For each lookup the list comes before its connection, whether the connection follows at once
    // or in the second pass. Writing depends on this: the list step deletes the section, so a
    // connection written earlier would be lost.
    for (const AdoFeld &a : kAdo) {
        liste(a);
        if (a.verbindungGleichDanach)
            verbindung(a);
    }
    // With the rows of kAdo this pass handles the last four connections, after all six lists are
    // done.
    for (const AdoFeld &a : kAdo)
        if (!a.verbindungGleichDanach)
            verbindung(a);
}

const QString kSqlZeilen = QStringLiteral("SQL-Zeilen");
const QString kSqlPraefix = QStringLiteral("SQL_");
const QString kVerbindung = QStringLiteral("ConnectionString");

// The position is the font level and has to match the order in Vorgabe_Schrift and Schrift. The
// names are also part of the section names under "Schriftarten", so a renamed level no longer
// finds its saved font and falls back to its default.
const char *const kSchriftebenen[T::seAnzahl] = {
    "Standardtext",  "Überschrift 1",      "Überschrift 2", "Überschrift 3",
    "Überschrift 4", "Inhaltsverzeichnis", "Kopfzeile",
};

const QString kJaNein = QStringLiteral("Ja/Nein");

} // namespace

// --- construction ------------------------------------------------------------------------------

TModulspezifische_Einstellungen::TModulspezifische_Einstellungen()
{
    Setze_Standardwerte();
}

// A level outside the range gives an empty name instead of reading past the table.
QString TModulspezifische_Einstellungen::Schriftebene_Name(int ebene)
{
    return ebene >= 0 && ebene < seAnzahl ? utf8(kSchriftebenen[ebene]) : QString();
}

void TModulspezifische_Einstellungen::Setze_Standardwerte()
{
    const QString arial = QStringLiteral("Arial");
    // Set before Werte is called below, because the table takes its font and margin defaults from
    // these two members.
    Vorgabe_Schrift = {{
        {arial, 0, 12}, // Standardtext
        {arial, 2, 14}, // Überschrift 1
        {arial, 2, 12},
        {arial, 2, 12},
        {arial, 2, 12},
        {arial, 0, 12}, // Inhaltsverzeichnis
        {arial, 0, 10}, // Kopfzeile
    }};
    // Margins are texts with a decimal comma, in the form in which they are stored, not numbers.
    Vorgabe_Seitenrand = {QStringLiteral("2,5"), QStringLiteral("1,5"), QStringLiteral("2,0"), QStringLiteral("2,0")};

    // everything else empty until it is read, the values of kFelder as stated
    qz::Leere_Einstellungen(Werte());
    // Has to follow the clearing above: the rows of kFelder are part of Werte too, so the other
    // order would wipe values such as the port 5211 again. What is set here is also what
    // Lese_Registry uses when the store has no value.
    for (const Feld &f : kFelder)
        std::visit(qz::Jeweils {[&](QString T::*text) { this->*text = utf8(f.standardText); },
                                [&](int T::*zahl) { this->*zahl = f.standardZahl; },
                                [&](bool T::*schalter) { this->*schalter = f.standardZahl != 0; }},
                   f.feld);
    for (const DirektFeld &d : kDirekt)
        (this->*d.feld).clear();
    // The secret fields are empty now without having been read. With the flag false,
    // Schreibe_Registry does not take that emptiness for a deleted password.
    m_geheimeGelesen = false;
    Unterzeichner_Funktionen.clear();
    Unterzeichner_Namen.clear();
    for (const ListenFeld &l : kListen)
        (this->*l.feld).clear();
    for (const AdoFeld &a : kAdo) {
        (this->*a.liste).clear();
        (this->*a.verbindung).clear();
    }
    FastImport_Aktiv = false;
}

void TModulspezifische_Einstellungen::Definiere_ModulRegKey()
{
    // For a module named X the settings lie under "Software\QZSoftware\X\", while its path is kept
    // apart from them, in section X under "Software\QZSoftware\Module\". The name must be set
    // before this call, since both places are built from it.
    QZ_ModulRegKey = QStringLiteral("Software\\QZSoftware\\") + QZ_ModulName + QLatin1Char('\\');
    Lese_ModulPfad();
}

void TModulspezifische_Einstellungen::Lese_ModulPfad()
{
    ModulPfad = Lese_RegString(kModulWurzel, QZ_ModulName, QStringLiteral("Pfad"), standardModulPfad(QZ_ModulName));
    // A stored path may lack the separator at its end, and unterordner joins without adding one.
    Ergaenze_Backslash(ModulPfad);
}

// --- one value ----------------------------------------------------------------------------------

QString TModulspezifische_Einstellungen::Lese_RegString(const QString &key, const QString &section, const QString &name,
                                                        const QString &vorgabe) const
{
    return benutzer().readString(schluessel(key, section), name, vorgabe);
}

void TModulspezifische_Einstellungen::Schreibe_RegString(const QString &key, const QString &section,
                                                         const QString &name, const QString &wert)
{
    benutzer().writeString(schluessel(key, section), name, wert);
}

int TModulspezifische_Einstellungen::Lese_RegInteger(const QString &key, const QString &section, const QString &name,
                                                     int vorgabe) const
{
    return qz::Lese_Einstellungszahl(benutzer(), schluessel(key, section), name, vorgabe);
}

void TModulspezifische_Einstellungen::Schreibe_RegInteger(const QString &key, const QString &section,
                                                          const QString &name, int wert)
{
    // Numbers are stored as decimal text, so they share the one writer for strings.
    Schreibe_RegString(key, section, name, QString::number(wert));
}

bool TModulspezifische_Einstellungen::Lese_RegBool(const QString &key, const QString &section, const QString &name,
                                                   bool vorgabe) const
{
    // Any number other than 0 counts as true; the default makes the same trip as 1 or 0.
    return Lese_RegInteger(key, section, name, vorgabe ? 1 : 0) != 0;
}

void TModulspezifische_Einstellungen::Schreibe_RegBool(const QString &key, const QString &section, const QString &name,
                                                       bool wert)
{
    Schreibe_RegString(key, section, name, wert ? QStringLiteral("1") : QStringLiteral("0"));
}

quint8 TModulspezifische_Einstellungen::Lese_RegByte(const QString &key, const QString &section, const QString &name,
                                                     quint8 vorgabe) const
{
    // A value outside 0 to 255 is replaced by the default and not cut to the range: a stored 300
    // with default 5 gives 5, where a plain cast would give 44.
    const int wert = Lese_RegInteger(key, section, name, vorgabe);
    return wert >= 0 && wert <= 255 ? quint8(wert) : vorgabe;
}

QString TModulspezifische_Einstellungen::Lese_Geheim(const QString &section, const QString &name) const
{
    // The secret store comes first and the settings file is asked only when it yields nothing. An
    // empty secret therefore cannot be told from a missing one.
    const QString wert = qz::Geheimablage::Lesen(qz::Geheimablage::Name(schluessel(QZ_ModulRegKey, section), name));
    return wert.isEmpty() ? Lese_RegString(QZ_ModulRegKey, section, name, QString()) : wert;
}

void TModulspezifische_Einstellungen::Schreibe_Geheim(const QString &section, const QString &name, const QString &wert)
{
    // The same combined key names the secret in its store and the old value in the settings file,
    // so Lese_Geheim looks for both under matching names.
    const QString key = schluessel(QZ_ModulRegKey, section);
    qz::Geheimablage::Schreiben(qz::Geheimablage::Name(key, name), wert);
    // no copy stays in the settings file
    qz::Registry reg = benutzer();
    // Lese_Geheim falls back to the settings file when the store is empty, so after clearing a
    // password a copy left here would bring the old one back. The check beforehand spares a
    // deletion when there is nothing to delete.
    if (reg.valueExists(key, name))
        reg.deleteValue(key, name);
}

QString TModulspezifische_Einstellungen::Core_Kennwort()
{
    // Carries a password from the old scrambled setting over to the new one on first use, so this
    // getter may write. A new password wins whenever there is one; without an old one the empty
    // text is returned and nothing is stored.
    const QString kennwort = GetCore_Kennwort();
    const QString alt = GetCore_Passwort_Verwuerfelt();
    if (!kennwort.isEmpty() || alt.isEmpty())
        return kennwort;
    const QString klar = Text_Verwuerfeln(alt, qz::cipher::kZugangsparameterSeed, true);
    // The new value is stored before the old one is cleared, so an exception in between leaves the
    // old one to be carried over at the next call.
    SetCore_Kennwort(klar);
    SetCore_Passwort_Verwuerfelt(QString());
    return klar;
}

std::vector<TModulspezifische_Einstellungen::Geheimnis> TModulspezifische_Einstellungen::Geheimnisse() const
{
    std::vector<Geheimnis> alle;
    // Takes a snapshot of all secret rows. It reads with Lese_Geheim and not with Lese_Text, so a
    // secret that is not set is recorded as empty and not as the default of its row.
    for (const Eintrag &e : kTabelle)
        if (e.art == Art::Geheim)
            alle.push_back({utf8(e.sektion), utf8(e.name), Lese_Geheim(utf8(e.sektion), utf8(e.name))});
    return alle;
}

void TModulspezifische_Einstellungen::Geheimnisse_Zuruecksetzen(const std::vector<Geheimnis> &stand)
{
    // Empty values are written as well, which clears secrets that were set after the snapshot.
    // Only the store is put back; the cached fields of the instance keep what they hold.
    for (const Geheimnis &g : stand)
        Schreibe_Geheim(g.sektion, g.name, g.wert);
}

// --- direct settings --------------------------------------------------------------------------

QString TModulspezifische_Einstellungen::Vorgabe_Text(int zeile) const
{
    // Worked out at each call, since ModulPfad may change at run time. For a row of the kind
    // Modulordner("Temp") and a ModulPfad of "/srv/x/" the result is "/srv/x/Temp" with a
    // separator at its end.
    const Vorgabe &v = kTabelle[zeile].vorgabe;
    switch (v.quelle) {
    case Vorgabe::Modul: return unterordner(ModulPfad, utf8(v.text));
    case Vorgabe::Programm:
        // the program's files lie in the module's folder by default
        return unterordner(standardModulPfad(QZ_ModulName), utf8(v.text));
    case Vorgabe::Daten: return unterordner(benutzerdaten(), utf8(v.text));
    case Vorgabe::Fest: break;
    }
    return utf8(v.text);
}

QString TModulspezifische_Einstellungen::Lese_Text(int zeile) const
{
    const Eintrag &e = kTabelle[zeile];
    const QString sektion = utf8(e.sektion);
    const QString name = utf8(e.name);
    switch (e.art) {
    case Art::Geheim: {
        // A secret has no default inside the read itself, so the default of the row is put in here
        // when nothing is stored.
        const QString wert = Lese_Geheim(sektion, name);
        return wert.isEmpty() ? Vorgabe_Text(zeile) : wert;
    }
    case Art::Ordner: {
        const QString ordner = Lese_RegString(QZ_ModulRegKey, sektion, name, Vorgabe_Text(zeile));
        // a folder on a database server ("host/port:pfad") is the server's
        // to resolve: it is no folder of this machine
        if (qz::fb::parseDatabaseName(ordner).onServer())
            return qz::fb::withFolderSeparator(ordner);
        // The separator is added to every folder of this machine, even if it was stored without
        // one, so callers can append a file name directly.
        return mitTrenner(normalisiert(ordner));
    }
    default: return Lese_RegString(QZ_ModulRegKey, sektion, name, Vorgabe_Text(zeile));
    }
}

int TModulspezifische_Einstellungen::Lese_Zahl(int zeile) const
{
    const Eintrag &e = kTabelle[zeile];
    const QString sektion = utf8(e.sektion);
    const QString name = utf8(e.name);
    // Each kind goes through its own reader so that its checks apply: switches become exactly 1 or
    // 0, and bytes out of range become their default before the getter casts them to quint8.
    switch (e.art) {
    case Art::Bool:
    case Art::BoolR: return Lese_RegBool(QZ_ModulRegKey, sektion, name, e.vorgabe.zahl != 0) ? 1 : 0;
    case Art::Byte: return Lese_RegByte(QZ_ModulRegKey, sektion, name, quint8(e.vorgabe.zahl));
    default: return Lese_RegInteger(QZ_ModulRegKey, sektion, name, e.vorgabe.zahl);
    }
}

void TModulspezifische_Einstellungen::Schreibe_Text(int zeile, const QString &wert)
{
    // The only place where a direct text setting is sent either to the secret store or to the
    // settings file; the setters made by the macros all come through here.
    const Eintrag &e = kTabelle[zeile];
    if (e.art == Art::Geheim)
        Schreibe_Geheim(utf8(e.sektion), utf8(e.name), wert);
    else
        Schreibe_RegString(QZ_ModulRegKey, utf8(e.sektion), utf8(e.name), wert);
}

void TModulspezifische_Einstellungen::Schreibe_Zahl(int zeile, int wert)
{
    const Eintrag &e = kTabelle[zeile];
    // Switches arrive as 1 or 0 and are stored as the same text that Schreibe_RegBool would write,
    // so Lese_RegBool reads both alike.
    Schreibe_RegInteger(QZ_ModulRegKey, utf8(e.sektion), utf8(e.name), wert);
}

// The readers and writers of the table rows.
#define QZ_MODUL_DEF_Text(G, S)                                                                                        \
    QString T::G() const                                                                                               \
    {                                                                                                                  \
        return Lese_Text(z_##G);                                                                                       \
    }                                                                                                                  \
    void T::S(const QString &wert)                                                                                     \
    {                                                                                                                  \
        Schreibe_Text(z_##G, wert);                                                                                    \
    }
// Folders and secrets need no functions of their own, because Lese_Text and Schreibe_Text look up
// the kind in the row.
#define QZ_MODUL_DEF_Ordner(G, S) QZ_MODUL_DEF_Text(G, S)
#define QZ_MODUL_DEF_Geheim(G, S) QZ_MODUL_DEF_Text(G, S)
#define QZ_MODUL_DEF_Int(G, S)                                                                                         \
    int T::G() const                                                                                                   \
    {                                                                                                                  \
        return Lese_Zahl(z_##G);                                                                                       \
    }                                                                                                                  \
    void T::S(int wert)                                                                                                \
    {                                                                                                                  \
        Schreibe_Zahl(z_##G, wert);                                                                                    \
    }
#define QZ_MODUL_DEF_Bool(G, S)                                                                                        \
    bool T::G() const                                                                                                  \
    {                                                                                                                  \
        return Lese_Zahl(z_##G) != 0;                                                                                  \
    }                                                                                                                  \
    void T::S(bool wert)                                                                                               \
    {                                                                                                                  \
        Schreibe_Zahl(z_##G, wert ? 1 : 0);                                                                            \
    }
#define QZ_MODUL_DEF_Byte(G, S)                                                                                        \
    quint8 T::G() const                                                                                                \
    {                                                                                                                  \
        return quint8(Lese_Zahl(z_##G));                                                                               \
    }                                                                                                                  \
    void T::S(quint8 wert)                                                                                             \
    {                                                                                                                  \
        Schreibe_Zahl(z_##G, wert);                                                                                    \
    }
// The kinds ending in R get a getter only. Code in this class can still write such a row by its
// number through Schreibe_Text or Schreibe_Zahl.
#define QZ_MODUL_DEF_TextR(G, S)                                                                                       \
    QString T::G() const                                                                                               \
    {                                                                                                                  \
        return Lese_Text(z_##G);                                                                                       \
    }
#define QZ_MODUL_DEF_BoolR(G, S)                                                                                       \
    bool T::G() const                                                                                                  \
    {                                                                                                                  \
        return Lese_Zahl(z_##G) != 0;                                                                                  \
    }
// Pastes the kind onto the macro name, so a row of kind Int expands QZ_MODUL_DEF_Int. A new kind
// needs a value in Art, a macro with the matching name and, where the default branch does not fit,
// a case in the readers.
#define QZ_MODUL_DEF(art, G, S, sektion, name, vorgabe) QZ_MODUL_DEF_##art(G, S)

QZ_MODUL_EINSTELLUNGEN(QZ_MODUL_DEF)

// --- committee members and RiwaGIS -------------------------------------------------------------

void TModulspezifische_Einstellungen::Lese_Bereich_Mitglieder(const QString &bereich, QStringList &titelNamen,
                                                              QStringList &berufe) const
{
    // Titles with names and professions are two separate texts that belong together line by line.
    const QString sektion = QStringLiteral("Gutachterausschuss\\") + bereich;
    titelNamen = zeilen(Lese_RegString(QZ_ModulRegKey, sektion, QStringLiteral("TitelName"), QString()));
    berufe = zeilen(Lese_RegString(QZ_ModulRegKey, sektion, QStringLiteral("ListeBeruf"), QString()));
    // The longer list is cut to the length of the shorter one, so both can be walked with one
    // index: three names and two professions leave two pairs, and the third name is dropped.
    while (titelNamen.size() > berufe.size())
        titelNamen.removeLast();
    while (berufe.size() > titelNamen.size())
        berufe.removeLast();
}

void TModulspezifische_Einstellungen::Lese_Bereich1_Mitglieder(QStringList &titelNamen, QStringList &berufe) const
{
    Lese_Bereich_Mitglieder(QStringLiteral("Bereich1"), titelNamen, berufe);
}

void TModulspezifische_Einstellungen::Lese_Bereich2_Mitglieder(QStringList &titelNamen, QStringList &berufe) const
{
    Lese_Bereich_Mitglieder(QStringLiteral("Bereich2"), titelNamen, berufe);
}

void TModulspezifische_Einstellungen::Lese_Bereich3_Mitglieder(QStringList &titelNamen, QStringList &berufe) const
{
    Lese_Bereich_Mitglieder(QStringLiteral("Bereich3"), titelNamen, berufe);
}

void TModulspezifische_Einstellungen::Lese_Bereich4_Mitglieder(QStringList &titelNamen, QStringList &berufe) const
{
    Lese_Bereich_Mitglieder(QStringLiteral("Bereich4"), titelNamen, berufe);
}

bool TModulspezifische_Einstellungen::Get_RiwaGIS_Programm(QString &programm) const
{
    const qz::Registry reg = benutzer();
    // Only the existence of the value decides, so an entry with an empty text also returns true.
    // Otherwise programm is filled with a notice and not with a path, and the result has to be
    // checked before it is used as one.
    if (reg.valueExists(kRiwaSchluessel, QStringLiteral("exe"))) {
        programm = reg.readString(kRiwaSchluessel, QStringLiteral("exe"));
        return true;
    }
    programm = QStringLiteral("(nicht installiert)");
    return false;
}

// --- lists ---------------------------------------------------------------------------------------

void TModulspezifische_Einstellungen::Lese_Liste(const QString &section, const QString &countName,
                                                 const QString &itemPrefix, QStringList &liste) const
{
    liste.clear();
    // The count decides how much is read. A number with no value gives an empty line, so the list
    // still has as many lines as the count says; a count of 0 or below gives an empty list.
    const int anzahl = Lese_RegInteger(QZ_ModulRegKey, section, countName, 0);
    for (int i = 1; i <= anzahl; ++i)
        liste << Lese_RegString(QZ_ModulRegKey, section, itemPrefix + nummer(i), QString());
}

void TModulspezifische_Einstellungen::Schreibe_Liste(const QString &section, const QString &countName,
                                                     const QString &itemPrefix, const QStringList &liste)
{
    // Counts the lines written rather than the position in the list, so the stored numbers have no
    // gaps: "a", "", "b" become number 1 and number 2 with a count of 2. The empty line does not
    // come back on reading.
    int geschrieben = 0;
    for (const QString &zeile : liste) {
        if (zeile.isEmpty())
            continue;
        ++geschrieben;
        Schreibe_RegString(QZ_ModulRegKey, section, itemPrefix + nummer(geschrieben), zeile);
    }
    // Numbered values above this count are not deleted here, but Lese_Liste stops at the count and
    // does not see them.
    Schreibe_RegInteger(QZ_ModulRegKey, section, countName, geschrieben);
}

// --- cached settings -------------------------------------------------------------------------------

qz::Einstellungstabelle TModulspezifische_Einstellungen::Werte()
{
    using W = qz::Einstellungswert;
    // Ties places in the store to fields of this instance and their defaults; clearing, reading
    // and writing all run over this one table, so a new cached value needs only one entry. It is
    // built anew for each use because the defaults depend on ModulPfad and on values the fields
    // hold at that moment.
    qz::Einstellungstabelle w;
    for (const OrdnerFeld &o : kOrdner)
        w.push_back(
            W::Text(QStringLiteral("Dateiablage"), utf8(o.name), this->*o.feld, unterordner(ModulPfad, utf8(o.unter)))
                .Lesen_Mit(normalisiert));

    // One section for each font level, with the default taken at the same index as the field.
    for (int e = 0; e < seAnzahl; ++e) {
        const QString sektion = QStringLiteral("Schriftarten\\") + Schriftebene_Name(e);
        const qz::FontSetting &v = Vorgabe_Schrift[e];
        w.push_back(W::Text(sektion, QStringLiteral("Schriftart"), Schrift[e].Schriftart, v.Schriftart));
        w.push_back(W::Zahl(sektion, QStringLiteral("Schriftschnitt"), Schrift[e].Schriftschnitt, v.Schriftschnitt));
        w.push_back(W::Zahl(sektion, QStringLiteral("Schriftgrad"), Schrift[e].Schriftgrad, v.Schriftgrad));
    }
    // This is also the section of the font level of that name, so it holds the three font values
    // as well as these two.
    const QString inhalt = QStringLiteral("Schriftarten\\Inhaltsverzeichnis");
    w.push_back(W::Zahl(inhalt, QStringLiteral("Ebenen"), Inhaltsverzeichnis_Ebenen, 4));
    w.push_back(W::Zahl(inhalt, QStringLiteral("Füllzeichen"), Inhaltsverzeichnis_Fuellzeichen, 0));

    for (const auto &r : kRaender)
        w.push_back(
            W::Text(QStringLiteral("Seitenraender"), utf8(r.name), Seitenrand.*r.feld, Vorgabe_Seitenrand.*r.feld));

    for (const KopfFussFeld &k : kKopfFuss) {
        const QString sektion = QStringLiteral("KopfFusszeile\\") + utf8(k.teil);
        qz::HeaderFooterItem &item = this->*k.feld;
        w.push_back(W::Schalter(sektion, kJaNein, item.Ja, k.vorgabe.Ja));
        w.push_back(W::Text(sektion, QStringLiteral("Text"), item.Text, k.vorgabe.Text).Nur_Lesen(!k.mitText));
        w.push_back(W::Zahl(sektion, QStringLiteral("Format"), item.Format, k.vorgabe.Format).Nur_Lesen(!k.mitFormat));
        w.push_back(W::Zahl(sektion, QStringLiteral("Position"), item.Position, k.vorgabe.Position));
    }

    const QString briefkopf = QStringLiteral("Deckblatt\\Briefkopf_verwenden\\");
    const QString kuvert = QStringLiteral("Deckblatt\\Absender_Kuvertfenster");
    const QString versand = QStringLiteral("Deckblatt\\Versandanweisungen");
    w.push_back(W::Zahl(QStringLiteral("Deckblatt\\Anwendergruppe"), QString(), Deckblatt_Anwendergruppe, 0));
    w.push_back(W::Schalter(briefkopf + QStringLiteral("Vorgedruckter_Briefkopf"), kJaNein,
                            Deckblatt_VorgedruckterBriefkopf, false));
    w.push_back(W::Schalter(briefkopf + QStringLiteral("Briefkopf_aus_Einstellungen"), kJaNein,
                            Deckblatt_BriefkopfAusEinstellungen, false));
    w.push_back(W::Schalter(kuvert, kJaNein, Deckblatt_AbsenderKuvertfenster.Ja, false));
    w.push_back(W::Text(kuvert, QStringLiteral("Text"), Deckblatt_AbsenderKuvertfenster.Text));
    w.push_back(W::Schalter(versand, kJaNein, Deckblatt_Versandanweisungen.Ja, false));
    w.push_back(W::Zahl(versand, QStringLiteral("Typ"), Deckblatt_Versandanweisungen.Typ, 1));
    w.push_back(W::Zahl(QStringLiteral("Deckblatt\\VorlageTyp"), QStringLiteral("Typ"), Deckblatt_VorlageTyp, 0));
    w.push_back(W::Text(QStringLiteral("Deckblatt\\Pfad_Deckblatt_Logo"), QString(), Deckblatt_PfadLogo));

    w.push_back(W::Text(QStringLiteral("Unterzeichnerliste"), QStringLiteral("Ortsangabe"), Unterzeichner_Ortsangabe));
    w.push_back(W::Zahl(QStringLiteral("Hintergrundbild"), QStringLiteral("Position"), Hintergrundbild_Position, 0));
    w.push_back(W::Text(QStringLiteral("Hintergrundbild"), QStringLiteral("Pfad"), Hintergrundbild_Pfad));

    for (const Feld &f : kFelder)
        std::visit(
            qz::Jeweils {
                [&](QString T::*text) {
                    // The field is both target and default: a value missing from the store leaves
                    // it unchanged. After Setze_Standardwerte that is the stated default; on a
                    // second Lese_Registry without a reset it is the value read before.
                    w.push_back(W::Text(utf8(f.sektion), utf8(f.name), this->*text, this->*text));
                },
                [&](int T::*zahl) { w.push_back(W::Zahl(utf8(f.sektion), utf8(f.name), this->*zahl, this->*zahl)); },
                [&](bool T::*schalter) {
                    w.push_back(W::Schalter(utf8(f.sektion), utf8(f.name), this->*schalter, this->*schalter));
                }},
            f.feld);
    return w;
}

qz::Einstellungspaare TModulspezifische_Einstellungen::Unterzeichner()
{
    // entries without a function are left out
    return {QStringLiteral("Unterzeichnerliste"),
            QStringLiteral("Unterzeichner_"),
            QStringLiteral("Funktion"),
            QStringLiteral("Name"),
            &Unterzeichner_Funktionen,
            &Unterzeichner_Namen,
            true};
}

void TModulspezifische_Einstellungen::Lese_Registry()
{
    const qz::Registry reg = benutzer();
    // Runs before the letterhead rule below, which tests a switch that this call has just filled.
    qz::Lese_Einstellungen(reg, QZ_ModulRegKey, Werte());
    // one of the two letterheads always holds
    if (!Deckblatt_VorgedruckterBriefkopf)
        Deckblatt_BriefkopfAusEinstellungen = true;
    qz::Lese_Einstellungspaare(reg, QZ_ModulRegKey, Unterzeichner());

    for (const ListenFeld &l : kListen)
        Lese_Liste(utf8(l.sektion), utf8(l.anzahl), utf8(l.praefix), this->*l.feld);

    // the six lookups
    jedeNachschlagequelle(
        [&](const AdoFeld &a) { Lese_Liste(utf8(a.sektion), kSqlZeilen, kSqlPraefix, this->*a.liste); },
        [&](const AdoFeld &a) {
            // As with kFelder, a connection missing from the store keeps the value the instance
            // holds.
            this->*a.verbindung = Lese_RegString(QZ_ModulRegKey, utf8(a.sektion), kVerbindung, this->*a.verbindung);
        });

    // the terms of the data kiosk exist from the first start on; written
    // only then (a write stores the whole file and waits for the disk)
    if (const Eintrag &agb = kTabelle[z_GetDatenkiosk_AGB];
        !reg.valueExists(schluessel(QZ_ModulRegKey, utf8(agb.sektion)), utf8(agb.name)))
        SetDatenkiosk_AGB(GetDatenkiosk_AGB());

    // Secret fields are emptied and not read, so the secret store is not asked until
    // Lese_Geheime_Felder is called. The other fields get their stored value or the default of
    // their row.
    for (const DirektFeld &d : kDirekt)
        if (kTabelle[d.zeile].art == Art::Geheim)
            (this->*d.feld).clear();
        else
            this->*d.feld = Lese_Text(d.zeile);
    // Makes the next Lese_Geheime_Felder read again, even if the secrets had been loaded before
    // this call.
    m_geheimeGelesen = false;

    // import acceleration, only under its switch
    if (Schnellimport)
        FastImport_Aktiv = GetFastImport_useFastImport();
}

void TModulspezifische_Einstellungen::Lese_Geheime_Felder()
{
    // A second call does nothing, so a password changed in the field since the first one is not
    // overwritten by the stored one.
    if (m_geheimeGelesen)
        return;
    for (const DirektFeld &d : kDirekt)
        if (kTabelle[d.zeile].art == Art::Geheim)
            this->*d.feld = Lese_Text(d.zeile);
    // Set only after all fields are read; if a read throws, the secrets do not count as loaded and
    // an empty field is not written over a stored password.
    m_geheimeGelesen = true;
}

void TModulspezifische_Einstellungen::Schreibe_Registry()
{
    const QString &K = QZ_ModulRegKey;
    qz::Registry reg = benutzer();

    // the signers and ALB anew: afterwards they hold exactly the values of
    // the instance
    qz::Schreibe_Einstellungspaare(reg, K, Unterzeichner());
    // Has to come before Werte and the lists are written, since both put values into this section.
    // Numbered lines of earlier, longer ALB lists disappear with it.
    reg.deleteKey(schluessel(K, QStringLiteral("ALB")));
    qz::Schreibe_Einstellungen(reg, K, Werte());

    // lists: their non-empty lines; Bodenrichtwerte and
    // Immobilienrichtwerte keep numbered values beyond the new count
    for (const ListenFeld &l : kListen)
        Schreibe_Liste(utf8(l.sektion), utf8(l.anzahl), utf8(l.praefix), this->*l.feld);

    // the lookups, each section anew
    jedeNachschlagequelle(
        [&](const AdoFeld &a) {
            // Removes lines beyond the new count and the old connection too; the connection step
            // that follows writes the current one.
            reg.deleteKey(schluessel(K, utf8(a.sektion)));
            Schreibe_Liste(utf8(a.sektion), kSqlZeilen, kSqlPraefix, this->*a.liste);
        },
        [&](const AdoFeld &a) { Schreibe_RegString(K, utf8(a.sektion), kVerbindung, this->*a.verbindung); });

    // A secret is written if it was loaded or if the field holds something. An empty field that
    // was never loaded is passed over, because writing it would delete the stored password; one
    // that was loaded and then emptied is written and so clears it.
    for (const DirektFeld &d : kDirekt)
        if (kTabelle[d.zeile].art != Art::Geheim || m_geheimeGelesen || !(this->*d.feld).isEmpty())
            Schreibe_Text(d.zeile, this->*d.feld);
    // With Schnellimport off the stored switch stays as it is, because Lese_Registry did not load
    // it into FastImport_Aktiv either.
    if (Schnellimport)
        Schreibe_Zahl(z_GetFastImport_useFastImport, FastImport_Aktiv ? 1 : 0);
}
