/*
 * Turns the command line into the fields of TKommandozeile by means of tables that pair a switch
 * name with an effect. Lese() sends the parameters through vergleiche(), which runs the effect of
 * each matching entry and notes the switch's name. A new switch needs just a table entry, in the
 * pass that suits it.
 */
#include "shell/kommandozeile.h"

#include "core/qzexception.h"

#include <functional>

const QString TKommandozeile::kSchalter_Cismet = QStringLiteral("\\GIS_CISMET");
const QString TKommandozeile::kSchalter_Riwa2 = QStringLiteral("\\RIWAGIS_START");
const QString TKommandozeile::kSchalter_Riwa3 = QStringLiteral("\\RGZ_START");

namespace {

using Wirkung = std::function<void(TKommandozeile &k, const QString &wert)>;

struct Schalter {
    QString name;
    Wirkung wirkung;
};

// Builds the effect of a flag; whatever follows the switch in the parameter is dropped.
Wirkung setze(bool TKommandozeile::*feld)
{
    return [feld](TKommandozeile &k, const QString &) { k.*feld = true; };
}

Wirkung setze(bool TKommandozeile::*a, bool TKommandozeile::*b)
{
    return [a, b](TKommandozeile &k, const QString &) {
        k.*a = true;
        k.*b = true;
    };
}

Wirkung text(QString TKommandozeile::*feld)
{
    return [feld](TKommandozeile &k, const QString &wert) { k.*feld = wert; };
}

// The flags of the first pass, each compared with every parameter.
const QList<Schalter> &flaggen()
{
    using K = TKommandozeile;
    // "\VERTIS_BS_START" does not begin with "\VERTIS_START", so its entry has to set both fields
    // itself.
    static const QList<Schalter> t = {
        {QStringLiteral("\\SHOW_SQL"), setze(&K::SQL_Anzeigen)},
        {QStringLiteral("\\ENABLE_LOGGING"), setze(&K::Logging_Aktiv)},
        {QStringLiteral("\\UNIX"), setze(&K::Unix_Pfade)},
        {QStringLiteral("\\FAST_IMPORT"), setze(&K::Schnellimport)},
        {QStringLiteral("\\VEXALINK_ENABLE"), setze(&K::VexaLink_Aktiv)},
        {QStringLiteral("\\VEXALINK_ENABLE2"), setze(&K::VexaLink_Aktiv, &K::VexaLink2_Aktiv)},
        {QStringLiteral("\\GIS_RIWA"), setze(&K::GIS_Riwa_Aktiv)},
        {K::kSchalter_Riwa2, setze(&K::GIS_Riwa_Aktiv)},
        {K::kSchalter_Riwa3, setze(&K::GIS_Riwa_Aktiv)},
        {K::kSchalter_Cismet, setze(&K::GIS_CIS_Aktiv)},
        {QStringLiteral("\\BTGIS_START"), setze(&K::BTGIS_Start)},
        {QStringLiteral("\\WEBGIS_INTERGRAPH_START"), setze(&K::WebGIS_Intergraph_Start)},
        {QStringLiteral("\\GMVIEWER_START"), setze(&K::GMViewer_Start)},
        {QStringLiteral("\\INGRADA_START"), setze(&K::Ingrada_Start)},
        {QStringLiteral("\\VERTIS_START"), setze(&K::Vertis_Start)},
        {QStringLiteral("\\VERTIS_BS_START"), setze(&K::Vertis_Start, &K::Vertis_BS_Start)},
        {QStringLiteral("\\HDGIS_START"), setze(&K::HDGIS_Start)},
        {QStringLiteral("\\MDB_IMPORT"),
         [](K &k, const QString &) {
             // Resets the import settings to a run over the full range. This is harmless to the
             // value switches wherever they stand, since they are read in the second pass:
             // "\MDB_START:5 \MDB_IMPORT" still ends with MDB_Start = 5.
             k.MDB_Import = true;
             k.MDB_Datei.clear();
             k.MDB_Log.clear();
             k.MDB_Benutzer.clear();
             k.MDB_Passwortdatei.clear();
             k.MDB_Start = K::kMDB_Start_Alle;
             k.MDB_Ende = K::kMDB_Ende_Alle;
             k.Stiller_Import = false;
         }},
    };
    return t;
}

// The switches of the second pass.
const QList<Schalter> &werte()
{
    using K = TKommandozeile;
    // The colon is part of the name and keeps similar switches apart: "\WE_PASSWORTDATEI:x" does
    // not match "\WE_PASSWORT:".
    static const QList<Schalter> t = {
        {QStringLiteral("\\WE_PFAD:"), text(&K::Korvel_Pfad)},
        {QStringLiteral("\\WE_BENUTZER:"),
         [](K &k, const QString &w) {
             k.WE_Benutzer_Gegeben = true;
             k.WE_Benutzer = w;
             k.Login_Benutzer = w;
         }},
        {QStringLiteral("\\WE_PASSWORT:"),
         [](K &k, const QString &w) {
             k.WE_Passwort = w;
             k.Login_Passwort = w;
         }},
        {QStringLiteral("\\WE_PASSWORTDATEI:"), text(&K::WE_Passwortdatei)},
        {QStringLiteral("\\ID_EINHEIT:"), text(&K::ID_Einheit)},
        {QStringLiteral("\\SERVER:"),
         [](K &k, const QString &w) {
             k.Server = w;
             // Tells "\SERVER:" with an empty value from a switch that was not given.
             k.Server_Gegeben = true;
         }},
        {QStringLiteral("\\PFAD:"),
         [](K &k, const QString &w) {
             k.Pfad = w;
             k.Pfad_Gegeben = true;
         }},
        {QStringLiteral("\\GMB_MASTER"), setze(&K::GMB_Master)},
        {QStringLiteral("\\THPBASISPFAD:"), text(&K::THP_Basispfad)},
        {QStringLiteral("\\THPDB:"), text(&K::THP_DB)},
        {QStringLiteral("\\THPSERVERNAME:"), text(&K::THP_Servername)},
        {QStringLiteral("\\THPEXE:"), text(&K::THP_Exe)},
    };
    return t;
}

// The switches of the import mode (second pass, only with "\MDB_IMPORT").
const QList<Schalter> &importwerte()
{
    using K = TKommandozeile;
    static const QList<Schalter> t = {
        {QStringLiteral("\\MDB_UNSICHTBAR"), setze(&K::Stiller_Import)},
        {QStringLiteral("\\MDB_DATEI:"), text(&K::MDB_Datei)},
        {QStringLiteral("\\MDB_LOG:"), text(&K::MDB_Log)},
        {QStringLiteral("\\MDB_BENUTZER:"),
         [](K &k, const QString &w) {
             k.MDB_Benutzer = w;
             // Shares the login field with "\WE_BENUTZER:", but WE_Benutzer keeps its own value:
             // after "\WE_BENUTZER:a \MDB_BENUTZER:b" the login is b and WE_Benutzer is a.
             k.Login_Benutzer = w;
         }},
        {QStringLiteral("\\MDB_PASSWORTDATEI:"), text(&K::MDB_Passwortdatei)},
        {QStringLiteral("\\MDB_START:"), [](K &k, const QString &w) { k.MDB_Start = qz::StrToInt(w); }},
        {QStringLiteral("\\MDB_ENDE:"), [](K &k, const QString &w) { k.MDB_Ende = qz::StrToInt(w); }},
    };
    return t;
}

// Compares the parameter with every switch of the table.
void vergleiche(TKommandozeile &k, const QList<Schalter> &tabelle, const QString &parameter)
{
    // The upper-case copy serves the comparison alone; the value is cut from the original.
    const QString gross = parameter.toUpper();
    // The search goes on after a match, because one parameter may fit several entries.
    for (const Schalter &s : tabelle) {
        if (!gross.startsWith(s.name))
            continue;
        QString name = s.name.mid(1);
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        // "\we_pfad:C:\Daten" records "WE_PFAD" and passes on "C:\Daten", the text after the 9
        // characters of the switch.
        k.Schalternamen.insert(name);
        s.wirkung(k, parameter.mid(s.name.size()));
    }
}

} // namespace

void TKommandozeile::Lese(const QStringList &parameter)
{
    // Nothing is reset here or below, so fields keep what they held before the call.
    if (parameter.isEmpty())
        return;
    // The whole first pass must be over before the second, which depends on MDB_Import even when
    // "\MDB_IMPORT" is the last parameter.
    for (const QString &p : parameter)
        vergleiche(*this, flaggen(), p);
    // Parameters form the outer loop, so their order on the command line, not the order of the
    // tables, decides which value wins. If a number cannot be converted, the exception leaves the
    // earlier parameters applied.
    for (const QString &p : parameter) {
        vergleiche(*this, werte(), p);
        if (MDB_Import)
            vergleiche(*this, importwerte(), p);
    }
}
