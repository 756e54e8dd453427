/*
 * Answers from the command line switches in the context which GIS pages, radios and groups are
 * shown. Everything rests on Schalter_Gesetzt, which compares the beginnings of names;
 * WebGis_Variante and the tests for single links just supply the names. Nothing is cached, so each
 * call searches the list again.
 */
#include "shell/settings/ui/ts_grafikanbindung_schalter.h"

#include "shell/kommandozeile.h"
#include "shell/settings/ui/teinstellungsseite.h"

namespace {

QString ohneBackslash(QString name)
{
    if (name.startsWith(QLatin1Char('\\')))
        name.remove(0, 1);
    return name.toUpper();
}

bool einer(const TEinstellungskontext &k, std::initializer_list<QString> namen)
{
    for (const QString &n : namen)
        if (Schalter_Gesetzt(k, n))
            return true;
    return false;
}

} // namespace

bool Schalter_Gesetzt(const TEinstellungskontext &k, const QString &name)
{
    const QString gesucht = ohneBackslash(name);
    // Every text starts with an empty one, so an empty name would match any switch.
    if (gesucht.isEmpty())
        return false;
    // A given switch matches when it starts with the name: "\gis_riwa=x" matches GIS_RIWA, "\GIS"
    // doesn't.
    for (const QString &s : k.Schalter)
        if (ohneBackslash(s).startsWith(gesucht))
            return true;
    return false;
}

// The first match wins: with GMVIEWER_START and INGRADA_START both given the result is GeoMedia.
TWebGisVariante WebGis_Variante(const TEinstellungskontext &k)
{
    if (Schalter_Gesetzt(k, QStringLiteral("GMVIEWER_START")))
        return TWebGisVariante::GeoMedia;
    if (einer(k, {QStringLiteral("VERTIS_START"), QStringLiteral("VERTIS_BS_START")}))
        return TWebGisVariante::VertisGIS;
    if (Schalter_Gesetzt(k, QStringLiteral("INGRADA_START")))
        return TWebGisVariante::IngradaWeb;
    if (Schalter_Gesetzt(k, QStringLiteral("WEBGIS_INTERGRAPH_START")))
        return TWebGisVariante::Intergraph;
    return TWebGisVariante::Keine;
}

// Keine shares the Intergraph text, so a caller gets a caption in any case.
QString WebGis_Caption(TWebGisVariante v)
{
    switch (v) {
    case TWebGisVariante::GeoMedia: return QStringLiteral("GIS-GeoMedia (Viewer)");
    case TWebGisVariante::VertisGIS: return QStringLiteral("VertisGIS");
    case TWebGisVariante::IngradaWeb: return QStringLiteral("Ingrada-Web");
    case TWebGisVariante::Intergraph:
    case TWebGisVariante::Keine: break;
    }
    return QStringLiteral("WEBGIS-Intergraph");
}

bool VexaLink_Sichtbar(const TEinstellungskontext &k)
{
    return Schalter_Gesetzt(k, QStringLiteral("VEXALINK_ENABLE"));
}

// VEXALINK_ENABLE2 also starts with VEXALINK_ENABLE, so this switch alone makes VexaLink_Sichtbar
// true as well, but not the other way round.
bool MapReader_Sichtbar(const TEinstellungskontext &k)
{
    return Schalter_Gesetzt(k, QStringLiteral("VEXALINK_ENABLE2"));
}

bool Riwa_Sichtbar(const TEinstellungskontext &k)
{
    return einer(k, {QStringLiteral("GIS_RIWA"), TKommandozeile::kSchalter_Riwa2, TKommandozeile::kSchalter_Riwa3});
}

bool BTGIS_Sichtbar(const TEinstellungskontext &k)
{
    return Schalter_Gesetzt(k, QStringLiteral("BTGIS_START"));
}

bool Cismet_Sichtbar(const TEinstellungskontext &k)
{
    return Schalter_Gesetzt(k, TKommandozeile::kSchalter_Cismet);
}

bool HDGIS_Sichtbar(const TEinstellungskontext &k)
{
    return Schalter_Gesetzt(k, QStringLiteral("HDGIS_START"));
}
