#pragma once

// The statements the link reads the valuation database with: the columns
// of the complex, building, unit and their rows that the takeover copies.
// The connect prepares all of them, so that a table or column the database
// lacks ends the connect, not a takeover halfway.

#include <QString>
#include <QStringList>

namespace wedb {

inline QString Anlage()
{
    return QStringLiteral(
        "SELECT ID, PLZ, ORT, GEMEINDEKENNZIFFER, INTERNE_NUMMER, JAHR_DER_TEILUNGSERKLAERUNG, GEOREFERENZIERUNG, "
        "KAUFVERTRAG_ERFASST_AM, KAUFVERTRAG_ERFASST_DURCH, ZULETZT_BEARBEITET_AM, ZULETZT_BEARBEITET_DURCH, "
        "GUTACHTERAUSSCHUSSKENNUNG, GESAMTFLAECHE, ANZAHL_EINHEITEN FROM ANLAGE WHERE ID = ?");
}

// One building; the older databases lack PASSIVHAUS, DENKMALSCHUTZ and AUFZUG.
inline QString Gebaeude(bool alt)
{
    return QStringLiteral(
               "SELECT ID, ID_ANLAGE, BEZEICHNUNG, LFD_NUMMER, BAUJAHR, FIKTIVES_BAUJAHR, ANZAHL_GESCHOSSE, "
               "ANZAHL_SONDEREIGENTUEMER, ANZAHL_TEILEIGENTUME, ENERGIEBEDARF_VERBRAUCH, ENERGIEBEDARF_NACH, "
               "BRW_NUMMER, LAGEQUALITAET, GEBIETSGLIEDERUNG, ERSCHLIESSUNG_ZUSTAND, ERSCHLIESSUNG_BEITRAG, "
               "BAUWEISE_ART_DER_NUTZUNG, BAUWEISE_TYP, LAGE_RELATIV, LAGE_HIMMELSRICHTUNG, "
               "LAGE_ERSCHLIESSUNGSSYSTEM, MASS_BAULICHE_NUTZUNG, GRUNDBUCH_DETAILS_ANGEGEBEN, "
               "KATASTER_DETAILS_ANGEGEBEN, SUMME_WTE, OBJEKTKATEGORIE, OBJEKTZUSTAND")
           + (alt ? QString() : QStringLiteral(", PASSIVHAUS, DENKMALSCHUTZ, AUFZUG"))
           + QStringLiteral(" FROM GEBAEUDE WHERE ID = ? ORDER BY LFD_NUMMER");
}

inline QString Einheit()
{
    return QStringLiteral(
        "SELECT ID, ID_GEBAEUDE, STRASSE, HAUSNR, STRASSENSCHLUESSEL, GRUNDBUCH_BLATT, GRUNDBUCH_LFD_NR, "
        "SONDEREIGENTUM, GESCHOSS, ORIENTIERUNG, AUFTEILUNGSPLAN_NR, SONDERNUTZUNGSRECHT, WOHNFLAECHE, "
        "AUSSTATTUNGSSTANDARD, MODERNISIERUNGSJAHR, RAUMANZAHL, TEILMARKT, ANZAHL_VERAEUSSERUNGEN, ME_VON, ME_ANTEIL, "
        "VK_VON, VK_ANTEIL, VE_VON, VE_ANTEIL, RE_VON, RE_ANTEIL, BALKON, BARRIEREFREI FROM EINHEIT WHERE ID = ?");
}

inline QString Grundbuch()
{
    return QStringLiteral("SELECT ID, ID_ANLAGE, GRUNDBUCH_LFD_NR, GRUNDBUCHBAND, GRUNDBUCHBEZIRK, GRUNDBUCHBLATT, "
                          "RECHTE_BELASTUNGEN FROM GRUNDBUCH WHERE ID_ANLAGE = ? ORDER BY ID");
}

inline QString Flurstuecke()
{
    return QStringLiteral(
        "SELECT ID, ID_GRUNDBUCH, BODENSCHAETZUNG, FLAECHE, FLUR, FLURSTUCK_1, FLURSTUCK_2, GEMARKUNG, "
        "GEMARKUNGSSCHLUESSEL, GIS_INFOTEXT, GIS_ISSET, GK_H, GK_R, NUTZUNG, NOTIZ, KATASTERKARTE, LAGE, HINWEISE, "
        "TEILFLAECHE FROM FLURSTUECKE WHERE ID_GRUNDBUCH = ? ORDER BY ID");
}

inline QString Bauteile()
{
    return QStringLiteral(
        "SELECT ID, ID_EINHEIT, BEZEICHNUNG FROM BESONDERE_BAUTEILE WHERE ID_EINHEIT = ? ORDER BY ID");
}

inline QString Einrichtungen()
{
    return QStringLiteral(
        "SELECT ID, ID_EINHEIT, BEZEICHNUNG FROM BESONDERE_EINRICHTUNGEN WHERE ID_EINHEIT = ? ORDER BY ID");
}

inline QString Sondernutzung()
{
    return QStringLiteral("SELECT ID, ID_EINHEIT, BEZ, WERT FROM SONDERNUTZUNG WHERE ID_EINHEIT = ? ORDER BY ID");
}

inline QString Zusatzobjekte()
{
    return QStringLiteral(
        "SELECT ID, ID_ANLAGE, BEZ, EXTERN, OBJEKT, PFAD, TYP FROM ZUS_OBJEKTE WHERE ID_ANLAGE = ? ORDER BY ID");
}

// From a unit's key: its complex's key.
inline QString Anlage_Zu_Einheit()
{
    return QStringLiteral("SELECT A.ID FROM ANLAGE A JOIN GEBAEUDE G ON G.ID_ANLAGE = A.ID "
                          "JOIN EINHEIT E ON E.ID_GEBAEUDE = G.ID WHERE E.ID = ?");
}

// From a unit's key: its building's key and its complex's object kind.
inline QString Gebaeude_Zu_Einheit()
{
    return QStringLiteral("SELECT G.ID, A.OBJEKTART FROM EINHEIT E JOIN GEBAEUDE G ON G.ID = E.ID_GEBAEUDE "
                          "JOIN ANLAGE A ON A.ID = G.ID_ANLAGE WHERE E.ID = ?");
}

inline QStringList Abfragen(bool gebaeudeAlt)
{
    return {
        Anlage(),        Gebaeude(gebaeudeAlt), Einheit(),       Grundbuch(),         Flurstuecke(),        Bauteile(),
        Einrichtungen(), Sondernutzung(),       Zusatzobjekte(), Anlage_Zu_Einheit(), Gebaeude_Zu_Einheit()};
}

} // namespace wedb
