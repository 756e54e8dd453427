#include "gis/gis_einstellungsgruppen.h"

#include "core/qzexception.h"

namespace {

// The RBGIS and UVGIS settings report any read error with one text.
template <typename Laden>
void Lade_Gesamt(Laden laden)
{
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
    Lade_Gesamt([&] { Lade_Einstellungen(datenbank); });
}

TUVGISEinstellungen::TUVGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("UVGIS"))
{
    Lade_Gesamt([&] { Lade_Einstellungen(datenbank); });
}

TKMLGISEinstellungen::TKMLGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("KML_GIS"), QStringLiteral("KVW-Map-GIS-Schnittstelle L."),
                        QStringLiteral("1.0.0"), true)
{
    Lade_Einstellungen(datenbank);
}

TKMGISEinstellungen::TKMGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("KVWMAP_GIS"))
{
    Lade_Einstellungen(datenbank);
}

TPYGISEinstellungen::TPYGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("POLY_GIS"), QStringLiteral("Poly-GIS-Schnittstelle"), QStringLiteral("1.0.2"),
                        false)
{
    Lade_Einstellungen(datenbank);
}

TAEDGISEinstellungen::TAEDGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("AED_GIS"), QStringLiteral("AED-GIS-Schnittstelle"), QStringLiteral("1.0.0"),
                        true)
{
    Lade_Einstellungen(datenbank, QStringLiteral("AED-GIS Fehler: "));
}

TMSGISEinstellungen::TMSGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("MAPSOLUTION-GIS"), QStringLiteral("MapSolution-GIS-Schnittstelle"),
                        QStringLiteral("1.2.0"), true)
{
    Lade_Einstellungen(datenbank, QStringLiteral("MapSolution-GIS-Schnittstelle Fehler: "));
}

TCSOGISEinstellungen::TCSOGISEinstellungen(qz::fb::Database *datenbank)
    : TGISEinstellungen(QStringLiteral("CSO_GIS"))
{
    Lade_Einstellungen(datenbank);
}
