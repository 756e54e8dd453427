#include "core/tmodulspezifische_einstellungen.h"

#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/utils_einstellungen.h"
#include "platform/registry/keyring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <stdexcept>

using T = TModulspezifische_Einstellungen;

namespace {

// --- the table of the direct settings -------------------------------------------------

enum class Art { Text, Ordner, Geheim, Int, Bool, Byte, TextR, BoolR };

struct Vorgabe {
    enum Quelle { Fest, Modul, Programm, Daten };
    Quelle quelle;
    const char *text; // fixed text, or the subfolder
    int zahl; // fixed number or Boolean (1/0)
};

constexpr Vorgabe Txt(const char *text)
{
    return {Vorgabe::Fest, text, 0};
}
constexpr Vorgabe Zahl(int n)
{
    return {Vorgabe::Fest, "", n};
}
constexpr Vorgabe Ja {Vorgabe::Fest, "", 1};
constexpr Vorgabe Nein {Vorgabe::Fest, "", 0};
constexpr Vorgabe Modulordner(const char *unter)
{
    return {Vorgabe::Modul, unter, 0};
}
constexpr Vorgabe Programmordner(const char *unter)
{
    return {Vorgabe::Programm, unter, 0};
}
constexpr Vorgabe Datenordner(const char *unter)
{
    return {Vorgabe::Daten, unter, 0};
}

struct Eintrag {
    Art art;
    const char *sektion;
    const char *name;
    Vorgabe vorgabe;
};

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
static_assert(std::size(kTabelle) == kZeilen);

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
    if (section.isEmpty())
        return key;
    return key + QLatin1Char('\\') + section;
}

QString mitTrenner(QString pfad)
{
    Ergaenze_Backslash(pfad);
    return pfad;
}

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

QString standardModulPfad(const QString &modulName)
{
    return benutzerdaten() + QStringLiteral("QZSoftware/") + mitTrenner(modulName);
}

// A folder in its stored spelling; a trailing separator stays.
QString normalisiert(const QString &pfad)
{
    if (pfad.isEmpty())
        return pfad;
    QString out = Langer_Pfadname(pfad);
    if (pfad.endsWith(QLatin1Char('/')) || pfad.endsWith(QLatin1Char('\\')))
        Ergaenze_Backslash(out);
    return out;
}

QString nummer(int i)
{
    return Fuelle_Links_Auf(QString::number(i), 3, QLatin1Char('0'));
}

// Lines of a multi-line text; a line break at the end starts no line.
QStringList zeilen(const QString &text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    QStringList out = text.split(umbruch);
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

QString geheimDatei()
{
    return QFileInfo(qz::Registry::fileFor(qz::RegistryRoot::CurrentUser)).absolutePath()
           + QStringLiteral("/secrets.ini");
}

QString geheimName(const QString &key, const QString &name)
{
    QString k = key + QLatin1Char('\\') + name;
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList teile = k.toLower().split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return teile.join(QLatin1Char('/'));
}

void nurFuerBenutzer(const QString &datei)
{
    QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// --- cached settings: folders, lists, lookups --------------------------------------------

struct OrdnerFeld {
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

struct TextFeld {
    QString T::*feld;
    const char *sektion;
    const char *name;
};

const TextFeld kVerbindungen[] = {
    {&T::ALB_ConnectionString, "ALB", "ConnectionString"},
    {&T::ALB_Benutzer, "ALB", "Benutzer"},
    {&T::ALB_Passwort, "ALB", "Passwort"},
    {&T::BRW_ConnectionString, "Bodenrichtwerte", "ConnectionString"},
    {&T::BRW_Benutzer, "Bodenrichtwerte", "Benutzer"},
    {&T::BRW_Passwort, "Bodenrichtwerte", "Passwort"},
    {&T::IRW_ConnectionString, "Immobilienrichtwerte", "ConnectionString"},
    {&T::IRW_Benutzer, "Immobilienrichtwerte", "Benutzer"},
    {&T::IRW_Passwort, "Immobilienrichtwerte", "Passwort"},
};

struct SchalterFeld {
    bool T::*feld;
    const char *sektion;
    const char *name;
};

const SchalterFeld kAlbSchalter[] = {
    {&T::ALB_ImportLageFeld, "ALB", "Import Lage Feld"},
    {&T::ALB_ImportLageWeitere, "ALB", "Import Lage Weitere"},
    {&T::ALB_ImportNutzungFeld, "ALB", "Import Nutzung Feld"},
    {&T::ALB_ImportNutzungWeitere, "ALB", "Import Nutzung Weitere"},
    {&T::ALB_Gemarkungsschluessel, "ALB", "ALB_Gemarkungsschluessel"},
};

const TextFeld kWebGisTexte[] = {
    {&T::WebGis_ExportVerzeichnis, "WebGis-Intergraph", "export_verzeichnis"},
    {&T::WebGis_ImportVerzeichnisKoordinatenabruf, "WebGis-Intergraph", "import_verzeichnis_koordinatenabruf"},
    {&T::WebGis_ImportVerzeichnisFlur, "WebGis-Intergraph", "import_verzeichnis_flur"},
};

const SchalterFeld kWebGisSchalter[] = {
    {&T::Ingrada_UseJSON, "IngradaWeb", "UseJSON"},
    {&T::Ingrada_AutoSend, "IngradaWeb", "AutoSend"},
    {&T::BPI_Letzten, "BPI", "LETZTEN"},
};

// IngradaWeb's password is one of the secrets.
const TextFeld kIngradaTexte[] = {
    {&T::Ingrada_ServerUrl, "IngradaWeb", "ingradaserverurl"},
    {&T::Ingrada_User, "IngradaWeb", "ingradauser"},
    {&T::Ingrada_Verzeichnis, "IngradaWeb", "ingradaverzeichnis"},
    {&T::VertisGis_ServerUrl, "VertisGis", "vertisgisserverurl"},
};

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

QString TModulspezifische_Einstellungen::Schriftebene_Name(int ebene)
{
    return ebene >= 0 && ebene < seAnzahl ? utf8(kSchriftebenen[ebene]) : QString();
}

void TModulspezifische_Einstellungen::Setze_Standardwerte()
{
    const QString arial = QStringLiteral("Arial");
    Vorgabe_Schrift = {{
        {arial, 0, 12}, // Standardtext
        {arial, 2, 14}, // Überschrift 1
        {arial, 2, 12},
        {arial, 2, 12},
        {arial, 2, 12},
        {arial, 0, 12}, // Inhaltsverzeichnis
        {arial, 0, 10}, // Kopfzeile
    }};
    Vorgabe_Seitenrand = {QStringLiteral("2,5"), QStringLiteral("1,5"), QStringLiteral("2,0"), QStringLiteral("2,0")};

    ALB_ImportLageFeld = true;
    ALB_ImportLageWeitere = false;
    ALB_ImportNutzungFeld = true;
    ALB_ImportNutzungWeitere = false;
    ALB_Gemarkungsschluessel = false;

    Grafik_ServerIP = QStringLiteral("localhost");
    Grafik_ServerPort = 5211;
    Grafik_ClientPort = 5212;
    Grafik_TimeOutVerbindungsaufbau = 15;
    Grafik_TimeOutAntwort = 600;

    // everything else empty until it is read
    for (const OrdnerFeld &o : kOrdner)
        (this->*o.feld).clear();
    Schrift = {};
    Inhaltsverzeichnis_Ebenen = 0;
    Inhaltsverzeichnis_Fuellzeichen = 0;
    Seitenrand = {};
    Kopfzeile_Aktenzeichen = {};
    Kopfzeile_Seitenzahl = {};
    Kopfzeile_FreierText = {};
    Kopfzeile_Objektadresse = {};
    Kopfzeile_NameSachverstaendiger = {};
    Deckblatt_Anwendergruppe = 0;
    Deckblatt_VorgedruckterBriefkopf = false;
    Deckblatt_BriefkopfAusEinstellungen = false;
    Deckblatt_AbsenderKuvertfenster = {};
    Deckblatt_Versandanweisungen = {};
    Deckblatt_VorlageTyp = 0;
    Deckblatt_PfadLogo.clear();
    Unterzeichner_Funktionen.clear();
    Unterzeichner_Namen.clear();
    Unterzeichner_Ortsangabe.clear();
    Hintergrundbild_Position = 0;
    Hintergrundbild_Pfad.clear();
    ALB_SQLPfad.clear();
    for (const TextFeld &f : kVerbindungen)
        (this->*f.feld).clear();
    for (const ListenFeld &l : kListen)
        (this->*l.feld).clear();
    for (const AdoFeld &a : kAdo) {
        (this->*a.liste).clear();
        (this->*a.verbindung).clear();
    }
    ImportSchnittstelle_Datei.clear();
    for (const TextFeld &f : kWebGisTexte)
        (this->*f.feld).clear();
    for (const TextFeld &f : kIngradaTexte)
        (this->*f.feld).clear();
    Ingrada_Passwort.clear();
    Ingrada_UseJSON = false;
    Ingrada_AutoSend = false;
    BPI_Letzten = false;
    HPI_Bezugssystem.clear();
    HPI_Koordinatensystem.clear();
    HPI_Berichtseinheit.clear();
    HPI_EPSGCode.clear();
    FastImport_Aktiv = false;
}

void TModulspezifische_Einstellungen::Definiere_ModulRegKey()
{
    QZ_ModulRegKey = QStringLiteral("Software\\QZSoftware\\") + QZ_ModulName + QLatin1Char('\\');
    Lese_ModulPfad();
}

void TModulspezifische_Einstellungen::Lese_ModulPfad()
{
    ModulPfad = Lese_RegString(kModulWurzel, QZ_ModulName, QStringLiteral("Pfad"), standardModulPfad(QZ_ModulName));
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
    const QString text = Lese_RegString(key, section, name, QString());
    if (text.isEmpty())
        return vorgabe;
    try {
        return qz::StrToInt(text);
    } catch (const qz::EConvertError &) {
        return vorgabe;
    }
}

void TModulspezifische_Einstellungen::Schreibe_RegInteger(const QString &key, const QString &section,
                                                          const QString &name, int wert)
{
    Schreibe_RegString(key, section, name, QString::number(wert));
}

bool TModulspezifische_Einstellungen::Lese_RegBool(const QString &key, const QString &section, const QString &name,
                                                   bool vorgabe) const
{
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
    const int wert = Lese_RegInteger(key, section, name, vorgabe);
    return wert >= 0 && wert <= 255 ? quint8(wert) : vorgabe;
}

QString TModulspezifische_Einstellungen::Lese_Geheim(const QString &section, const QString &name) const
{
    QString imSchluesselbund;
    if (qz::Keyring::read(geheimName(schluessel(QZ_ModulRegKey, section), name), imSchluesselbund)
        == qz::Keyring::Result::Ok)
        return imSchluesselbund;
    const QString datei = geheimDatei();
    if (QFile::exists(datei)) {
        QSettings s(datei, QSettings::IniFormat);
        const QVariant wert = s.value(geheimName(schluessel(QZ_ModulRegKey, section), name));
        if (wert.isValid())
            return wert.toString();
    }
    return Lese_RegString(QZ_ModulRegKey, section, name, QString());
}

void TModulspezifische_Einstellungen::Schreibe_Geheim(const QString &section, const QString &name, const QString &wert)
{
    const QString k = geheimName(schluessel(QZ_ModulRegKey, section), name);
    const QString datei = geheimDatei();
    if (qz::Keyring::write(k, wert) == qz::Keyring::Result::Ok) {
        // kept in the keyring: no copy stays in the files
        if (QFile::exists(datei)) {
            QSettings s(datei, QSettings::IniFormat);
            if (s.contains(k)) {
                s.remove(k);
                s.sync();
            }
        }
        qz::Registry reg = benutzer();
        const QString key = schluessel(QZ_ModulRegKey, section);
        if (reg.valueExists(key, name))
            reg.deleteValue(key, name);
        return;
    }
    QDir().mkpath(QFileInfo(datei).absolutePath());
    if (!QFile::exists(datei)) {
        QFile neu(datei);
        if (neu.open(QIODevice::WriteOnly))
            neu.close();
    }
    nurFuerBenutzer(datei);
    {
        QSettings s(datei, QSettings::IniFormat);
        s.setValue(geheimName(schluessel(QZ_ModulRegKey, section), name), wert);
        s.sync();
        if (s.status() != QSettings::NoError)
            throw std::runtime_error(
                QStringLiteral("Die Einstellungen können nicht gespeichert werden: %1").arg(datei).toStdString());
    }
    nurFuerBenutzer(datei);
    qz::Registry reg = benutzer();
    const QString key = schluessel(QZ_ModulRegKey, section);
    if (reg.valueExists(key, name))
        reg.deleteValue(key, name);
}

std::vector<TModulspezifische_Einstellungen::Geheimnis> TModulspezifische_Einstellungen::Geheimnisse() const
{
    std::vector<Geheimnis> alle;
    for (const Eintrag &e : kTabelle)
        if (e.art == Art::Geheim)
            alle.push_back({utf8(e.sektion), utf8(e.name), Lese_Geheim(utf8(e.sektion), utf8(e.name))});
    alle.push_back({QStringLiteral("IngradaWeb"), QStringLiteral("ingradapasswort"),
                    Lese_Geheim(QStringLiteral("IngradaWeb"), QStringLiteral("ingradapasswort"))});
    return alle;
}

void TModulspezifische_Einstellungen::Geheimnisse_Zuruecksetzen(const std::vector<Geheimnis> &stand)
{
    for (const Geheimnis &g : stand)
        Schreibe_Geheim(g.sektion, g.name, g.wert);
}

// --- direct settings --------------------------------------------------------------------------

QString TModulspezifische_Einstellungen::Vorgabe_Text(int zeile) const
{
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
        const QString wert = Lese_Geheim(sektion, name);
        return wert.isEmpty() ? Vorgabe_Text(zeile) : wert;
    }
    case Art::Ordner:
        return mitTrenner(normalisiert(Lese_RegString(QZ_ModulRegKey, sektion, name, Vorgabe_Text(zeile))));
    default: return Lese_RegString(QZ_ModulRegKey, sektion, name, Vorgabe_Text(zeile));
    }
}

int TModulspezifische_Einstellungen::Lese_Zahl(int zeile) const
{
    const Eintrag &e = kTabelle[zeile];
    const QString sektion = utf8(e.sektion);
    const QString name = utf8(e.name);
    switch (e.art) {
    case Art::Bool:
    case Art::BoolR: return Lese_RegBool(QZ_ModulRegKey, sektion, name, e.vorgabe.zahl != 0) ? 1 : 0;
    case Art::Byte: return Lese_RegByte(QZ_ModulRegKey, sektion, name, quint8(e.vorgabe.zahl));
    default: return Lese_RegInteger(QZ_ModulRegKey, sektion, name, e.vorgabe.zahl);
    }
}

void TModulspezifische_Einstellungen::Schreibe_Text(int zeile, const QString &wert)
{
    const Eintrag &e = kTabelle[zeile];
    if (e.art == Art::Geheim)
        Schreibe_Geheim(utf8(e.sektion), utf8(e.name), wert);
    else
        Schreibe_RegString(QZ_ModulRegKey, utf8(e.sektion), utf8(e.name), wert);
}

void TModulspezifische_Einstellungen::Schreibe_Zahl(int zeile, int wert)
{
    const Eintrag &e = kTabelle[zeile];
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
#define QZ_MODUL_DEF(art, G, S, sektion, name, vorgabe) QZ_MODUL_DEF_##art(G, S)

QZ_MODUL_EINSTELLUNGEN(QZ_MODUL_DEF)

// --- committee members and RiwaGIS -------------------------------------------------------------

void TModulspezifische_Einstellungen::Lese_Bereich_Mitglieder(const QString &bereich, QStringList &titelNamen,
                                                              QStringList &berufe) const
{
    const QString sektion = QStringLiteral("Gutachterausschuss\\") + bereich;
    titelNamen = zeilen(Lese_RegString(QZ_ModulRegKey, sektion, QStringLiteral("TitelName"), QString()));
    berufe = zeilen(Lese_RegString(QZ_ModulRegKey, sektion, QStringLiteral("ListeBeruf"), QString()));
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
    const int anzahl = Lese_RegInteger(QZ_ModulRegKey, section, countName, 0);
    for (int i = 1; i <= anzahl; ++i)
        liste << Lese_RegString(QZ_ModulRegKey, section, itemPrefix + nummer(i), QString());
}

void TModulspezifische_Einstellungen::Schreibe_Liste(const QString &section, const QString &countName,
                                                     const QString &itemPrefix, const QStringList &liste)
{
    int geschrieben = 0;
    for (const QString &zeile : liste) {
        if (zeile.isEmpty())
            continue;
        ++geschrieben;
        Schreibe_RegString(QZ_ModulRegKey, section, itemPrefix + nummer(geschrieben), zeile);
    }
    Schreibe_RegInteger(QZ_ModulRegKey, section, countName, geschrieben);
}

// --- cached settings -------------------------------------------------------------------------------

void TModulspezifische_Einstellungen::Lese_Registry()
{
    const QString &K = QZ_ModulRegKey;
    const QString dateiablage = QStringLiteral("Dateiablage");

    // 1. folders
    for (const OrdnerFeld &o : kOrdner)
        this->*o.feld =
            normalisiert(Lese_RegString(K, dateiablage, utf8(o.name), unterordner(ModulPfad, utf8(o.unter))));

    // 2. fonts
    for (int e = 0; e < seAnzahl; ++e) {
        const QString sektion = QStringLiteral("Schriftarten\\") + Schriftebene_Name(e);
        const qz::FontSetting &v = Vorgabe_Schrift[e];
        Schrift[e].Schriftart = Lese_RegString(K, sektion, QStringLiteral("Schriftart"), v.Schriftart);
        Schrift[e].Schriftschnitt = Lese_RegInteger(K, sektion, QStringLiteral("Schriftschnitt"), v.Schriftschnitt);
        Schrift[e].Schriftgrad = Lese_RegInteger(K, sektion, QStringLiteral("Schriftgrad"), v.Schriftgrad);
    }
    const QString inhalt = QStringLiteral("Schriftarten\\Inhaltsverzeichnis");
    Inhaltsverzeichnis_Ebenen = Lese_RegInteger(K, inhalt, QStringLiteral("Ebenen"), 4);
    Inhaltsverzeichnis_Fuellzeichen = Lese_RegInteger(K, inhalt, QStringLiteral("Füllzeichen"), 0);

    // 3. margins
    const QString raender = QStringLiteral("Seitenraender");
    Seitenrand.Links = Lese_RegString(K, raender, QStringLiteral("Seitenrand_Links"), Vorgabe_Seitenrand.Links);
    Seitenrand.Rechts = Lese_RegString(K, raender, QStringLiteral("Seitenrand_Rechts"), Vorgabe_Seitenrand.Rechts);
    Seitenrand.Oben = Lese_RegString(K, raender, QStringLiteral("Seitenrand_Oben"), Vorgabe_Seitenrand.Oben);
    Seitenrand.Unten = Lese_RegString(K, raender, QStringLiteral("Seitenrand_Unten"), Vorgabe_Seitenrand.Unten);

    // 4. header and footer, cover page
    const QString kf = QStringLiteral("KopfFusszeile\\");
    auto leseEintrag = [&](qz::HeaderFooterItem &item, const QString &teil, bool ja, const QString &text, int format,
                           int position) {
        item.Ja = Lese_RegBool(K, kf + teil, kJaNein, ja);
        item.Text = Lese_RegString(K, kf + teil, QStringLiteral("Text"), text);
        item.Format = Lese_RegInteger(K, kf + teil, QStringLiteral("Format"), format);
        item.Position = Lese_RegInteger(K, kf + teil, QStringLiteral("Position"), position);
    };
    leseEintrag(Kopfzeile_Aktenzeichen, QStringLiteral("Aktenzeichen"), false, QString(), 0, 0);
    leseEintrag(Kopfzeile_Seitenzahl, QStringLiteral("Seitenzahl"), true, QStringLiteral("Seite"), 2, 6);
    leseEintrag(Kopfzeile_FreierText, QStringLiteral("Freier_Text"), false, QString(), 0, 0);
    leseEintrag(Kopfzeile_Objektadresse, QStringLiteral("Objektadresse"), false, QString(), 0, 0);
    leseEintrag(Kopfzeile_NameSachverstaendiger, QStringLiteral("Name_Sachverstaendiger"), false, QString(), 0, 0);

    Deckblatt_Anwendergruppe = Lese_RegInteger(K, QStringLiteral("Deckblatt\\Anwendergruppe"), QString(), 0);
    Deckblatt_VorgedruckterBriefkopf =
        Lese_RegBool(K, QStringLiteral("Deckblatt\\Briefkopf_verwenden\\Vorgedruckter_Briefkopf"), kJaNein, false);
    Deckblatt_BriefkopfAusEinstellungen =
        Lese_RegBool(K, QStringLiteral("Deckblatt\\Briefkopf_verwenden\\Briefkopf_aus_Einstellungen"), kJaNein, false);
    if (!Deckblatt_VorgedruckterBriefkopf)
        Deckblatt_BriefkopfAusEinstellungen = true;
    Deckblatt_AbsenderKuvertfenster.Ja =
        Lese_RegBool(K, QStringLiteral("Deckblatt\\Absender_Kuvertfenster"), kJaNein, false);
    Deckblatt_AbsenderKuvertfenster.Text =
        Lese_RegString(K, QStringLiteral("Deckblatt\\Absender_Kuvertfenster"), QStringLiteral("Text"), QString());
    Deckblatt_Versandanweisungen.Ja = Lese_RegBool(K, QStringLiteral("Deckblatt\\Versandanweisungen"), kJaNein, false);
    Deckblatt_Versandanweisungen.Typ =
        Lese_RegInteger(K, QStringLiteral("Deckblatt\\Versandanweisungen"), QStringLiteral("Typ"), 1);
    Deckblatt_VorlageTyp = Lese_RegInteger(K, QStringLiteral("Deckblatt\\VorlageTyp"), QStringLiteral("Typ"), 0);
    Deckblatt_PfadLogo = Lese_RegString(K, QStringLiteral("Deckblatt\\Pfad_Deckblatt_Logo"), QString(), QString());

    // 5. signers, background picture
    const QString unterzeichner = QStringLiteral("Unterzeichnerliste");
    Unterzeichner_Funktionen.clear();
    Unterzeichner_Namen.clear();
    const int anzahl = Lese_RegInteger(K, unterzeichner, QStringLiteral("Anzahl"), 0);
    for (int i = 1; i <= anzahl; ++i) {
        const QString eintrag = unterzeichner + QStringLiteral("\\Unterzeichner_") + nummer(i);
        Unterzeichner_Funktionen << Lese_RegString(K, eintrag, QStringLiteral("Funktion"), QString());
        Unterzeichner_Namen << Lese_RegString(K, eintrag, QStringLiteral("Name"), QString());
    }
    Unterzeichner_Ortsangabe = Lese_RegString(K, unterzeichner, QStringLiteral("Ortsangabe"), QString());
    Hintergrundbild_Position = Lese_RegInteger(K, QStringLiteral("Hintergrundbild"), QStringLiteral("Position"), 0);
    Hintergrundbild_Pfad = Lese_RegString(K, QStringLiteral("Hintergrundbild"), QStringLiteral("Pfad"), QString());

    // 6. ALB switches
    for (const SchalterFeld &s : kAlbSchalter)
        this->*s.feld = Lese_RegBool(K, utf8(s.sektion), utf8(s.name), this->*s.feld);
    ALB_SQLPfad = Lese_RegString(K, QStringLiteral("ALB"), QStringLiteral("SQL-Pfad"), ALB_SQLPfad);

    // 7. lists
    for (const ListenFeld &l : kListen)
        Lese_Liste(utf8(l.sektion), utf8(l.anzahl), utf8(l.praefix), this->*l.feld);

    // 8. connections of the import sources
    for (const TextFeld &f : kVerbindungen)
        this->*f.feld = Lese_RegString(K, utf8(f.sektion), utf8(f.name), this->*f.feld);

    // 9. the six lookups
    const QString sqlZeilen = QStringLiteral("SQL-Zeilen");
    const QString sqlPraefix = QStringLiteral("SQL_");
    const QString verbindung = QStringLiteral("ConnectionString");
    for (const AdoFeld &a : kAdo) {
        Lese_Liste(utf8(a.sektion), sqlZeilen, sqlPraefix, this->*a.liste);
        if (a.verbindungGleichDanach)
            this->*a.verbindung = Lese_RegString(K, utf8(a.sektion), verbindung, this->*a.verbindung);
    }
    for (const AdoFeld &a : kAdo)
        if (!a.verbindungGleichDanach)
            this->*a.verbindung = Lese_RegString(K, utf8(a.sektion), verbindung, this->*a.verbindung);

    // 10. import interface, graphics link
    ImportSchnittstelle_Datei =
        Lese_RegString(K, QStringLiteral("Import-Schnittstelle"), QStringLiteral("Datei"), ImportSchnittstelle_Datei);
    const QString grafik = QStringLiteral("Grafikanbindung");
    Grafik_ServerIP = Lese_RegString(K, grafik, QStringLiteral("Server_IP"), Grafik_ServerIP);
    Grafik_ServerPort = Lese_RegInteger(K, grafik, QStringLiteral("Server_Port"), Grafik_ServerPort);
    Grafik_ClientPort = Lese_RegInteger(K, grafik, QStringLiteral("Client_Port"), Grafik_ClientPort);
    Grafik_TimeOutVerbindungsaufbau =
        Lese_RegInteger(K, grafik, QStringLiteral("TimeOut_Verbindungsaufbau"), Grafik_TimeOutVerbindungsaufbau);
    Grafik_TimeOutAntwort = Lese_RegInteger(K, grafik, QStringLiteral("TimeOut_Antwort"), Grafik_TimeOutAntwort);

    // 11. the terms of the data kiosk exist from the first start on
    SetDatenkiosk_AGB(GetDatenkiosk_AGB());

    // 12. web GIS
    for (const TextFeld &f : kWebGisTexte)
        this->*f.feld = Lese_RegString(K, utf8(f.sektion), utf8(f.name), this->*f.feld);
    for (const SchalterFeld &s : kWebGisSchalter)
        this->*s.feld = Lese_RegBool(K, utf8(s.sektion), utf8(s.name), this->*s.feld);
    for (const TextFeld &f : kIngradaTexte)
        this->*f.feld = Lese_RegString(K, utf8(f.sektion), utf8(f.name), this->*f.feld);
    Ingrada_Passwort = Lese_Geheim(QStringLiteral("IngradaWeb"), QStringLiteral("ingradapasswort"));

    // 13. house price index
    HPI_Bezugssystem = GetHPI_Bezugssystem();
    HPI_Koordinatensystem = GetHPI_Koordinatensystem();
    HPI_Berichtseinheit = GetHPI_Berichtseinheit();
    HPI_EPSGCode = GetHPI_EPSGCode();

    // 14. import acceleration, only under its switch
    if (Schnellimport)
        FastImport_Aktiv = GetFastImport_useFastImport();
}

void TModulspezifische_Einstellungen::Schreibe_Registry()
{
    const QString &K = QZ_ModulRegKey;
    qz::Registry reg = benutzer();
    const QString dateiablage = QStringLiteral("Dateiablage");

    for (const OrdnerFeld &o : kOrdner)
        Schreibe_RegString(K, dateiablage, utf8(o.name), this->*o.feld);

    for (int e = 0; e < seAnzahl; ++e) {
        const QString sektion = QStringLiteral("Schriftarten\\") + Schriftebene_Name(e);
        Schreibe_RegString(K, sektion, QStringLiteral("Schriftart"), Schrift[e].Schriftart);
        Schreibe_RegInteger(K, sektion, QStringLiteral("Schriftschnitt"), Schrift[e].Schriftschnitt);
        Schreibe_RegInteger(K, sektion, QStringLiteral("Schriftgrad"), Schrift[e].Schriftgrad);
    }
    const QString inhalt = QStringLiteral("Schriftarten\\Inhaltsverzeichnis");
    Schreibe_RegInteger(K, inhalt, QStringLiteral("Ebenen"), Inhaltsverzeichnis_Ebenen);
    Schreibe_RegInteger(K, inhalt, QStringLiteral("Füllzeichen"), Inhaltsverzeichnis_Fuellzeichen);

    const QString raender = QStringLiteral("Seitenraender");
    Schreibe_RegString(K, raender, QStringLiteral("Seitenrand_Links"), Seitenrand.Links);
    Schreibe_RegString(K, raender, QStringLiteral("Seitenrand_Rechts"), Seitenrand.Rechts);
    Schreibe_RegString(K, raender, QStringLiteral("Seitenrand_Oben"), Seitenrand.Oben);
    Schreibe_RegString(K, raender, QStringLiteral("Seitenrand_Unten"), Seitenrand.Unten);

    // the items write the values they have
    const QString kf = QStringLiteral("KopfFusszeile\\");
    auto schreibeEintrag = [&](const qz::HeaderFooterItem &item, const QString &teil, bool mitText, bool mitFormat) {
        Schreibe_RegBool(K, kf + teil, kJaNein, item.Ja);
        if (mitText)
            Schreibe_RegString(K, kf + teil, QStringLiteral("Text"), item.Text);
        if (mitFormat)
            Schreibe_RegInteger(K, kf + teil, QStringLiteral("Format"), item.Format);
        Schreibe_RegInteger(K, kf + teil, QStringLiteral("Position"), item.Position);
    };
    schreibeEintrag(Kopfzeile_Aktenzeichen, QStringLiteral("Aktenzeichen"), true, false);
    schreibeEintrag(Kopfzeile_Seitenzahl, QStringLiteral("Seitenzahl"), true, true);
    schreibeEintrag(Kopfzeile_FreierText, QStringLiteral("Freier_Text"), true, false);
    schreibeEintrag(Kopfzeile_Objektadresse, QStringLiteral("Objektadresse"), false, false);
    schreibeEintrag(Kopfzeile_NameSachverstaendiger, QStringLiteral("Name_Sachverstaendiger"), false, false);

    Schreibe_RegInteger(K, QStringLiteral("Deckblatt\\Anwendergruppe"), QString(), Deckblatt_Anwendergruppe);
    Schreibe_RegBool(K, QStringLiteral("Deckblatt\\Briefkopf_verwenden\\Vorgedruckter_Briefkopf"), kJaNein,
                     Deckblatt_VorgedruckterBriefkopf);
    Schreibe_RegBool(K, QStringLiteral("Deckblatt\\Briefkopf_verwenden\\Briefkopf_aus_Einstellungen"), kJaNein,
                     Deckblatt_BriefkopfAusEinstellungen);
    Schreibe_RegBool(K, QStringLiteral("Deckblatt\\Absender_Kuvertfenster"), kJaNein,
                     Deckblatt_AbsenderKuvertfenster.Ja);
    Schreibe_RegString(K, QStringLiteral("Deckblatt\\Absender_Kuvertfenster"), QStringLiteral("Text"),
                       Deckblatt_AbsenderKuvertfenster.Text);
    Schreibe_RegBool(K, QStringLiteral("Deckblatt\\Versandanweisungen"), kJaNein, Deckblatt_Versandanweisungen.Ja);
    Schreibe_RegInteger(K, QStringLiteral("Deckblatt\\Versandanweisungen"), QStringLiteral("Typ"),
                        Deckblatt_Versandanweisungen.Typ);
    Schreibe_RegInteger(K, QStringLiteral("Deckblatt\\VorlageTyp"), QStringLiteral("Typ"), Deckblatt_VorlageTyp);
    Schreibe_RegString(K, QStringLiteral("Deckblatt\\Pfad_Deckblatt_Logo"), QString(), Deckblatt_PfadLogo);

    // 1. signers: the section anew, entries without a function left out
    const QString unterzeichner = QStringLiteral("Unterzeichnerliste");
    reg.deleteKey(schluessel(K, unterzeichner));
    int geschrieben = 0;
    for (int i = 0; i < Unterzeichner_Funktionen.size(); ++i) {
        if (Unterzeichner_Funktionen[i].isEmpty())
            continue;
        ++geschrieben;
        const QString eintrag = unterzeichner + QStringLiteral("\\Unterzeichner_") + nummer(geschrieben);
        Schreibe_RegString(K, eintrag, QStringLiteral("Funktion"), Unterzeichner_Funktionen[i]);
        Schreibe_RegString(K, eintrag, QStringLiteral("Name"), Unterzeichner_Namen.value(i));
    }
    Schreibe_RegInteger(K, unterzeichner, QStringLiteral("Anzahl"), geschrieben);
    Schreibe_RegString(K, unterzeichner, QStringLiteral("Ortsangabe"), Unterzeichner_Ortsangabe);

    Schreibe_RegInteger(K, QStringLiteral("Hintergrundbild"), QStringLiteral("Position"), Hintergrundbild_Position);
    Schreibe_RegString(K, QStringLiteral("Hintergrundbild"), QStringLiteral("Pfad"), Hintergrundbild_Pfad);

    // 2. ALB holds afterwards exactly the values of the instance
    reg.deleteKey(schluessel(K, QStringLiteral("ALB")));
    for (const SchalterFeld &s : kAlbSchalter)
        Schreibe_RegBool(K, utf8(s.sektion), utf8(s.name), this->*s.feld);
    Schreibe_RegString(K, QStringLiteral("ALB"), QStringLiteral("SQL-Pfad"), ALB_SQLPfad);

    // 3. lists: their non-empty lines; Bodenrichtwerte and
    // Immobilienrichtwerte keep numbered values beyond the new count
    for (const ListenFeld &l : kListen)
        Schreibe_Liste(utf8(l.sektion), utf8(l.anzahl), utf8(l.praefix), this->*l.feld);
    for (const TextFeld &f : kVerbindungen)
        Schreibe_RegString(K, utf8(f.sektion), utf8(f.name), this->*f.feld);

    // 4./5. the lookups, each section anew
    const QString sqlZeilen = QStringLiteral("SQL-Zeilen");
    const QString sqlPraefix = QStringLiteral("SQL_");
    const QString verbindung = QStringLiteral("ConnectionString");
    for (const AdoFeld &a : kAdo) {
        reg.deleteKey(schluessel(K, utf8(a.sektion)));
        Schreibe_Liste(utf8(a.sektion), sqlZeilen, sqlPraefix, this->*a.liste);
        if (a.verbindungGleichDanach)
            Schreibe_RegString(K, utf8(a.sektion), verbindung, this->*a.verbindung);
    }
    for (const AdoFeld &a : kAdo)
        if (!a.verbindungGleichDanach)
            Schreibe_RegString(K, utf8(a.sektion), verbindung, this->*a.verbindung);

    Schreibe_RegString(K, QStringLiteral("Import-Schnittstelle"), QStringLiteral("Datei"), ImportSchnittstelle_Datei);

    // 6. graphics, web GIS, house price index
    const QString grafik = QStringLiteral("Grafikanbindung");
    Schreibe_RegString(K, grafik, QStringLiteral("Server_IP"), Grafik_ServerIP);
    Schreibe_RegInteger(K, grafik, QStringLiteral("Server_Port"), Grafik_ServerPort);
    Schreibe_RegInteger(K, grafik, QStringLiteral("Client_Port"), Grafik_ClientPort);
    Schreibe_RegInteger(K, grafik, QStringLiteral("TimeOut_Verbindungsaufbau"), Grafik_TimeOutVerbindungsaufbau);
    Schreibe_RegInteger(K, grafik, QStringLiteral("TimeOut_Antwort"), Grafik_TimeOutAntwort);
    for (const TextFeld &f : kWebGisTexte)
        Schreibe_RegString(K, utf8(f.sektion), utf8(f.name), this->*f.feld);
    for (const SchalterFeld &s : kWebGisSchalter)
        Schreibe_RegBool(K, utf8(s.sektion), utf8(s.name), this->*s.feld);
    for (const TextFeld &f : kIngradaTexte)
        Schreibe_RegString(K, utf8(f.sektion), utf8(f.name), this->*f.feld);
    Schreibe_Geheim(QStringLiteral("IngradaWeb"), QStringLiteral("ingradapasswort"), Ingrada_Passwort);
    if (Schnellimport)
        Schreibe_RegBool(K, QStringLiteral("FastImport"), QStringLiteral("useFastImport"), FastImport_Aktiv);
    SetHPI_EPSGCode(HPI_EPSGCode);
    SetHPI_Bezugssystem(HPI_Bezugssystem);
    SetHPI_Koordinatensystem(HPI_Koordinatensystem);
    SetHPI_Berichtseinheit(HPI_Berichtseinheit);
}
