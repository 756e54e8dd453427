/*
 * Loads and stores the administration tool's settings through two tables that pair each stored
 * value with a field of TDBWart_Ini, so reading and writing walk the same list and cannot drift
 * apart. Construction sets the defaults and then overlays what is stored; changes reach the
 * registry only through Schreibe_Registry. The two passwords stay outside the tables: the access
 * password is held as a hash, the SYSDBA password goes through Geheimablage.
 */
#include "dbwart/tdbwart_ini.h"

#include "core/benutzerpasswort.h"
#include "core/geheimablage.h"
#include "platform/registry/registry.h"

namespace qz::dbwart {

namespace {

const QString kSysdbaWert = QStringLiteral("Passwort SYSDBA");
const QString kZugangWert = QStringLiteral("Passwort Zugang");

// The text values of the layout: subkey, value name, field.
struct Textwert {
    const char *unterschluessel;
    const char *name;
    // Returns a reference, so one entry serves both to fill the field and to read it out; a lambda
    // without captures converts to this plain function pointer.
    QString &(*feld)(TDBWart_Ini &);
};

// Subkey and name together locate the stored value: changing either makes settings already saved
// unreachable, and the field then keeps its default.
const Textwert kTextwerte[] = {
    {"Netzwerk", "Server-IP", [](TDBWart_Ini &i) -> QString & { return i.Server_IP; }},
    {"Quendra", "GDB-Pfad", [](TDBWart_Ini &i) -> QString & { return i.Quendra.GDB_Pfad; }},
    {"Quendra", "Backupdatei", [](TDBWart_Ini &i) -> QString & { return i.Quendra.Backupdatei; }},
    {"Quendra", "Restoredatei", [](TDBWart_Ini &i) -> QString & { return i.Quendra.Restoredatei; }},
    {"Nachschlag", "GDB-Pfad", [](TDBWart_Ini &i) -> QString & { return i.Nachschlag.GDB_Pfad; }},
    {"Nachschlag", "Backupdatei", [](TDBWart_Ini &i) -> QString & { return i.Nachschlag.Backupdatei; }},
    {"Nachschlag", "Restoredatei", [](TDBWart_Ini &i) -> QString & { return i.Nachschlag.Restoredatei; }},
};

struct Schalter {
    const char *name;
    bool &(*feld)(TDBWart_Ini &);
};

const Schalter kSchalter[] = {
    {"TCP-IP", [](TDBWart_Ini &i) -> bool & { return i.TCP_IP; }},
    {"Unix", [](TDBWart_Ini &i) -> bool & { return i.Unix; }},
};

// Relies on the trailing backslash of the key: "Software\QZSoftware\DBWart\" and "Netzwerk" give
// "Software\QZSoftware\DBWart\Netzwerk".
QString unter(const QString &schluessel, const char *unterschluessel)
{
    return schluessel + QLatin1String(unterschluessel);
}

} // namespace

TDBWart_Ini::TDBWart_Ini(const QString &modulName)
    : m_modulName(modulName)
    , m_schluessel(QStringLiteral("Software\\QZSoftware\\") + modulName + QLatin1Char('\\'))
{
    // Must come before the reading, which takes the current field contents as its fallbacks.
    Setze_Standardwerte();
    Lese_Registry();
}

void TDBWart_Ini::Setze_Standardwerte()
{
    Unix = false;
    TCP_IP = false;
    Server_IP = QStringLiteral("localhost");
    SYSDBA_Passwort.clear();
    Quendra = {};
    Nachschlag = {};
    m_zugangHash.clear();
}

void TDBWart_Ini::Lese_Registry()
{
    const Registry reg;
    for (const Textwert &w : kTextwerte) {
        // The field is both fallback and target, so a value that is not stored leaves it as it
        // was.
        QString &feld = w.feld(*this);
        feld = reg.readString(unter(m_schluessel, w.unterschluessel), QLatin1String(w.name), feld);
    }
    for (const Schalter &s : kSchalter) {
        bool &feld = s.feld(*this);
        feld = reg.readBool(unter(m_schluessel, "Netzwerk"), QLatin1String(s.name), feld);
    }
    const QString hash = reg.readString(m_schluessel, kZugangWert);
    // a value of an older version (no hash) counts as not set
    m_zugangHash = Benutzerpasswort::Ist_Hash(hash) ? hash : QString();
    const QString gemerkt = Geheimablage::Lesen(Geheimablage::Name(m_schluessel, kSysdbaWert));
    // An empty result leaves the password already in the field.
    if (!gemerkt.isEmpty())
        SYSDBA_Passwort = gemerkt;
}

void TDBWart_Ini::Schreibe_Registry()
{
    Registry reg;
    for (const Textwert &w : kTextwerte)
        reg.writeString(unter(m_schluessel, w.unterschluessel), QLatin1String(w.name), w.feld(*this));
    for (const Schalter &s : kSchalter)
        reg.writeBool(unter(m_schluessel, "Netzwerk"), QLatin1String(s.name), s.feld(*this));
    // Without a hash nothing is written, so one stored earlier stays in place.
    if (!m_zugangHash.isEmpty())
        reg.writeString(m_schluessel, kZugangWert, m_zugangHash);
    if (reg.valueExists(m_schluessel, kSysdbaWert))
        reg.deleteValue(m_schluessel, kSysdbaWert);
    if (!SYSDBA_Passwort.isEmpty())
        Geheimablage::Schreiben(Geheimablage::Name(m_schluessel, kSysdbaWert), SYSDBA_Passwort);
}

bool TDBWart_Ini::Zugangspasswort_Gesetzt() const
{
    return !m_zugangHash.isEmpty();
}

bool TDBWart_Ini::Zugangspasswort_Pruefen(const QString &eingabe) const
{
    // The first test keeps an empty hash from reaching Pruefen: with no access password set, every
    // input is refused.
    return Zugangspasswort_Gesetzt()
           && Benutzerpasswort::Pruefen(m_zugangHash, eingabe) == Benutzerpasswort::Ergebnis::Richtig;
}

void TDBWart_Ini::Zugangspasswort_Setzen(const QString &passwort)
{
    m_zugangHash = Benutzerpasswort::Hash(passwort);
}

} // namespace qz::dbwart
