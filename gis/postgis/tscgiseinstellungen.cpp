/*
 * Fills the settings of the GIS link from two sources: plain values from a group in the main
 * database, the two passwords from the secret store. A table pairs each key with the field it
 * fills, and the constructor walks it once. A password saved later goes to the store and into the
 * loaded object, so both agree without a reload.
 */
#include "gis/postgis/tscgiseinstellungen.h"

#include "core/geheimablage.h"
#include "core/qzexception.h"
#include "core/tdbeinstellungen.h"

#include <exception>

namespace {

const QString kGruppe = QStringLiteral("SCGIS");

// The keys of the group in the order they are read, and where each goes.
struct Schluessel {
    const char *name;
    // A pointer to a member, not to an object, so one constant table serves every instance through
    // this->*feld.
    QString TSCGISEinstellungen::*feld;
};

// A further text setting needs its field and a line here. Passwords stay out, since this table is
// read from the database.
constexpr Schluessel kSchluessel[] = {
    {"PGAustauschfeld", &TSCGISEinstellungen::PGAustauschfeld},
    {"PGAlkServer", &TSCGISEinstellungen::PGAlkServer},
    {"PGAlkPort", &TSCGISEinstellungen::PGAlkPort},
    {"PGAlkDatenbank", &TSCGISEinstellungen::PGAlkDatenbank},
    {"PGAlkBenutzername", &TSCGISEinstellungen::PGAlkBenutzername},
    {"PGKpsServer", &TSCGISEinstellungen::PGKpsServer},
    {"PGKpsPort", &TSCGISEinstellungen::PGKpsPort},
    {"PGKpsDatenbank", &TSCGISEinstellungen::PGKpsDatenbank},
    {"PGKpsBenutzername", &TSCGISEinstellungen::PGKpsBenutzername},
    {"PGHistorieTab", &TSCGISEinstellungen::PGHistorieTab},
    {"PGFlurstTab", &TSCGISEinstellungen::PGFlurstTab},
    {"PGGrafikTab", &TSCGISEinstellungen::PGGrafikTab},
    {"PGSRID", &TSCGISEinstellungen::PGSRID},
    {"SCServer", &TSCGISEinstellungen::SCServer},
    {"SCPort", &TSCGISEinstellungen::SCPort},
    {"SCTimeout", &TSCGISEinstellungen::SCTimeout},
    {"SCXmlInput", &TSCGISEinstellungen::SCXmlInput},
    {"SCXmlOutput", &TSCGISEinstellungen::SCXmlOutput},
    {"SCReadXmlCmd", &TSCGISEinstellungen::SCReadXmlCmd},
    {"DBMessageLog", &TSCGISEinstellungen::DBMessageLog},
};

} // namespace

TSCGISEinstellungen::TSCGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(kGruppe)
{
    try {
        Lade_Einstellungen(datenbank);
        TDBEinstellungen einstellungen;
        einstellungen.setIBDatabase(datenbank);
        // Checked before the loop because the reads below need an active connection.
        if (!einstellungen.IBXActive())
            throw qz::Exception(QStringLiteral("Es wurde keine Datenbankverbindung zugewiesen."));
        for (const Schluessel &s : kSchluessel)
            this->*s.feld = einstellungen.ReadString(kGruppe, QString::fromLatin1(s.name), QString());
        PGAlkPasswort = qz::Geheimablage::Lesen(Passwortname(QStringLiteral("PGAlkPasswort")));
        PGKpsPasswort = qz::Geheimablage::Lesen(Passwortname(QStringLiteral("PGKpsPasswort")));
    } catch (const std::exception &) {
        // Replaces every standard exception from the block, including the one raised above for a
        // missing connection, by one general message.
        throw qz::Exception(QStringLiteral("Fehler beim Laden der Einstellungen."));
    }
}

bool TSCGISEinstellungen::DB_Protokoll_Aktiv() const
{
    // Compares exactly: "true", "1" or an empty value leave the log off.
    return DBMessageLog == QLatin1String("TRUE");
}

QString TSCGISEinstellungen::Passwortname(const QString &schluessel)
{
    // Reading and saving both build the name here; a changed path would no longer find passwords
    // already stored.
    return qz::Geheimablage::Name(QStringLiteral("Software\\QZSoftware\\SCGIS"), schluessel);
}

void TSCGISEinstellungen::Passwort_Speichern(const QString &schluessel, const QString &passwort)
{
    // Stored first, so if that throws the field keeps its old value. A key other than the two
    // below is stored but changes no field.
    qz::Geheimablage::Schreiben(Passwortname(schluessel), passwort);
    if (schluessel == QLatin1String("PGAlkPasswort"))
        PGAlkPasswort = passwort;
    else if (schluessel == QLatin1String("PGKpsPasswort"))
        PGKpsPasswort = passwort;
}
