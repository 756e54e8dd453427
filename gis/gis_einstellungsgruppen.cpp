/*
 * Fills the settings object of each GIS link from its own group while the object is being
 * constructed. Each constructor names the group to the base class and then passes the addresses of
 * its fields to the inherited loader, so an object is ready to use once it exists and does not
 * follow later changes in the database. The groups differ mainly in how a read error ends:
 * replaced by one general text, or shown with a prefix while construction goes on.
 */
#include "gis/gis_einstellungsgruppen.h"

#include "core/qzexception.h"
#include "core/utils.h"

namespace {

// The RBGIS and UVGIS settings report any read error with one text.
template <typename Laden>
void Lade_Gesamt(Laden laden)
{
    // The original message is dropped here, so the caller cannot tell which entry failed.
    try {
        laden();
    } catch (const std::exception &) {
        throw qz::Exception(QStringLiteral("Fehler beim Laden der Einstellungen."));
    }
}

} // namespace

TRBGISEinstellungen::TRBGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("RBGIS"))
{
    // Loading belongs in the constructor body: the fields receive their key names only after the
    // base class is constructed, and the loader needs them. A field missing from this list keeps
    // its empty initial value, so a new entry must be added here as well as in the class.
    Lade_Gesamt([&] { Lade_Einstellungen(datenbank, {}, {&XmlAustauschdatei, &GIS_URL, &Scale}); });
}

TUVGISEinstellungen::TUVGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("UVGIS"))
{
    Lade_Gesamt([&] {
        Lade_Einstellungen(datenbank, {},
                           {&Server, &Port, &Service, &AppID, &GDBObject, &XmlAustauschdatei, &BundeslandKennung});
    });
}

TKMLGISEinstellungen::TKMLGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("KML_GIS"), QStringLiteral("KVW-Map-GIS-Schnittstelle L."),
                        QStringLiteral("1.0.0"), true)
{
    // Same two keys as the KVWMAP_GIS group below, but read from KML_GIS; the two classes are not
    // interchangeable.
    Lade_Einstellungen(datenbank, {}, {&GIS_URL, &Bundesland});
}

TKMGISEinstellungen::TKMGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("KVWMAP_GIS"))
{
    Lade_Einstellungen(datenbank, {}, {&GIS_URL, &Bundesland});
}

TPYGISEinstellungen::TPYGISEinstellungen(qz::fb::Database *datenbank)
    : TDateiGISEinstellungen(QStringLiteral("POLY_GIS"), QStringLiteral("Poly-GIS-Schnittstelle"),
                             QStringLiteral("1.0.2"), false)
{
    // The three fields belong to the shared base class, which is complete by now, so their
    // addresses can be handed over.
    Lade_Einstellungen(datenbank, {}, {&ImportFile, &ExportFile, &ExportEXE});
}

TAEDGISEinstellungen::TAEDGISEinstellungen(qz::fb::Database *datenbank)
    : TDateiGISEinstellungen(QStringLiteral("AED_GIS"), QStringLiteral("AED-GIS-Schnittstelle"),
                             QStringLiteral("1.0.0"), true)
{
    // The prefix goes in front of the message shown. As nothing is raised, the caller gets an
    // object even when reading failed, and its entries may then be unfilled.
    Lade_Einstellungen(datenbank, QStringLiteral("AED-GIS Fehler: "), {&ImportFile, &ExportFile, &ExportEXE});
}

TMSGISEinstellungen::TMSGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("MAPSOLUTION-GIS"), QStringLiteral("MapSolution-GIS-Schnittstelle"),
                        QStringLiteral("1.2.0"), true)
{
    // read in the order of the group's keys
    const bool vollstaendig = Lade_Alle(datenbank, QStringLiteral("MapSolution-GIS-Schnittstelle Fehler: "),
                                        {&Quendra2GIS_InfoText_Datei,
                                         &Quendra2GIS_InfoText_Datei_ID_FELD,
                                         &Quendra2GIS_Koordinaten_Datei,
                                         &Quendra2GIS_COMSchnittstelle_Name,
                                         &Quendra2GIS_COMSchnittstelle_Class_Name,
                                         &Quendra2GIS_VexaLink_Token_File,
                                         &GIS2Quendra_Koordinaten_manuell_File,
                                         &GIS2Quendra_Koordinaten_COMSchnittstelle_Name,
                                         &GIS2Quendra_Koordinaten_COMSchnittstelle_Class_Name,
                                         &GIS2Quendra_Koordinaten_Adresse_URL,
                                         &GIS2Quendra_Koordinaten_Flurstueck_URL,
                                         &GIS2Quendra_Koordinaten_No_Dlg_Default_Action,
                                         &HttpCallReadTimeout,
                                         &GIS2Quendra_Koordinaten_Adresse_HsNr_Optional,
                                         &GIS2Quendra_Koordinaten_Adresse_PLZ_Optional,
                                         &GIS2Quendra_Import_Use_RegNrRegJahr,
                                         &GIS2Quendra_Import_Use_RegNrRegJahr_Delimiter,
                                         &Quendra2GIS_Use_RegNrRegJahr,
                                         &Quendra2GIS_Use_RegNrRegJahr_Delimiter,
                                         &GIS2Quendra_Use_VerfahrenID,
                                         &Quendra2GIS_Use_VerfahrenID,
                                         &Quendra2GIS_Use_TM,
                                         &KREISKENNUNG});
    // After a failed read the file entries are left as they are, without replacing variables in
    // them.
    if (!vollstaendig)
        return;
    // Only these four hold file paths to expand: "%TEMP%/info.txt" becomes the value of TEMP
    // followed by "/info.txt". The URL entries are left out, so percent signs in them, as in
    // "%20", stay untouched. A further path entry that may contain variables has to be added to
    // this list.
    for (DBConfig *datei : {&Quendra2GIS_VexaLink_Token_File, &GIS2Quendra_Koordinaten_manuell_File,
                            &Quendra2GIS_InfoText_Datei, &Quendra2GIS_Koordinaten_Datei})
        datei->value = Ersetze_Umgebungsvariablen(datei->value);
}

TCSOGISEinstellungen::TCSOGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("CSO_GIS"))
{
    // No prefix is given here, as in the KML_GIS, KVWMAP_GIS and POLY_GIS groups.
    Lade_Einstellungen(datenbank, {},
                       {&Quendra_Port, &Quendra_Timeout, &GIS_DomainName, &GIS_AnwendungsName, &GIS_DateiName,
                        &GIS_TIMEOUT_DateiName, &Erlaubte_Hosts});
}
