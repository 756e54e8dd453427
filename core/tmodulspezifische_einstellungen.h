#pragma once

// The per-user settings of the main program in the settings tree under
// Software\QZSoftware\<module>\ (HKEY_CURRENT_USER): file folders, print
// fonts and page layout, header, footer and cover page, signers, the
// sources of the land-register, standard-land-value and reference-value
// imports, graphics links, statistics exports, proxy and online accounts.
//
// Two kinds of access live side by side:
// - cached settings: the public fields below, loaded once by Lese_Registry
//   and written back by Schreibe_Registry when a settings dialog is
//   confirmed;
// - direct settings: the Get.../Set... methods of QZ_MODUL_EINSTELLUNGEN,
//   each reading or writing one value at once, without a cache.
//
// Values follow the conventions of the settings tree: every value a text,
// integers decimal, Booleans "1"/"0"; a missing value or a number that is
// not a whole number reads as the default. A list is a count value plus
// values numbered with the 1-based position padded to three digits
// (SQL_001, SQL_002, ...).

#include "core/einstellungswerte.h"
#include "platform/registry/registry.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qz {

// A font of printed documents as the settings keep it: name, style index
// (0 regular, 1 italic, 2 bold, 3 bold italic) and size in points.
struct FontSetting {
    QString Schriftart;
    int Schriftschnitt = 0;
    int Schriftgrad = 0;
    friend bool operator==(const FontSetting &, const FontSetting &) = default;
};

// Page margins in centimetres as texts with a decimal comma ("2,5").
struct PageMargins {
    QString Links;
    QString Rechts;
    QString Oben;
    QString Unten;
    friend bool operator==(const PageMargins &, const PageMargins &) = default;
};

// One item of the document header and footer; Text and Format are used by
// the items that have them.
struct HeaderFooterItem {
    bool Ja = false;
    QString Text;
    int Format = 0;
    int Position = 0;
};

struct SwitchedText {
    bool Ja = false;
    QString Text;
};

struct SwitchedChoice {
    bool Ja = false;
    int Typ = 0;
};

} // namespace qz

// The direct settings, one line each:
//   kind, reader, writer, section below the module key, value name, default.
// Kinds: Text, Int, Bool, Byte (0..255, another stored number reads as the
// default), Ordner (a folder: normalised and ending with a separator on
// reading), Geheim (a secret kept out of the settings file, see the .cpp),
// TextR / BoolR (reader only; the writer column is ignored).
// Defaults: Txt(text), Zahl(n), Ja, Nein, Modulordner(sub) = ModulPfad +
// sub + separator, Programmordner(sub) = the program folder + sub +
// separator, Datenordner(sub) = the user's application data folder + sub +
// separator.
// Value names compare regardless of case, so "eMail" of the reader and
// "Email" of the writer of Datenkiosk are one value. "GesperrteVetraege" is
// spelled as the values have always been named.
// clang-format off
#define QZ_MODUL_EINSTELLUNGEN(X) \
    X(Text, GetPfad_Bilder, SetPfad_Bilder, "Dateiablage", "Bilder", Programmordner("Dateiablage")) \
    X(Ordner, GetPfad_Individualtabellen, SetPfad_Individualtabellen, "Dateiablage", "Individualtabellen", Modulordner("Individualtabellen")) \
    X(Ordner, GetPfad_Pruefprotokolle, SetPfad_Pruefprotokolle, "Dateiablage", "Pruefprotokolle", Modulordner("Prüfprotokolle")) \
    X(Ordner, GetPfad_Datenbank, SetPfad_Datenbank, "Dateiablage", "Datenbank", Modulordner("Datenbanken")) \
    X(Text, GetImportExport_Pfad, SetImportExport_Pfad, "ImportExport", "Pfad", Programmordner("ImportExport")) \
    X(Text, GetDatenanalyse_ExcelPfad, SetDatenanalyse_ExcelPfad, "Datenanalyse", "Excel-Pfad", Programmordner("Datenanalyse")) \
    X(Text, GetDatenanalyse_TextPfad, SetDatenanalyse_TextPfad, "Datenanalyse", "Text-Pfad", Programmordner("Datenanalyse")) \
    X(Text, GetDatenanalyse_TextTrennzeichen, SetDatenanalyse_TextTrennzeichen, "Datenanalyse", "Text-Trennzeichen", Txt(";")) \
    X(Text, GetDatenanalyse_TextZeilentrenner, SetDatenanalyse_TextZeilentrenner, "Datenanalyse", "Text-Zeilentrenner", Txt("##")) \
    X(Text, GetDatenanalyse_TextZeichenkette, SetDatenanalyse_TextZeichenkette, "Datenanalyse", "Text-Zeichenkette", Txt("\"")) \
    X(Bool, GetDatenanalyse_TextKopfzeile, SetDatenanalyse_TextKopfzeile, "Datenanalyse", "Text-Kopfzeile", Nein) \
    X(Bool, GetDatenanalyse_Excel, SetDatenanalyse_Excel, "Datenanalyse", "Excel", Nein) \
    X(Bool, GetDatenanalyse_DoppelteWerte, SetDatenanalyse_DoppelteWerte, "Datenanalyse", "DoppelteWerte", Nein) \
    X(Text, GetDatenanalyse_KlassenStartColor, SetDatenanalyse_KlassenStartColor, "Datenanalyse", "Klassen-StartColor", Txt("$00C2FAFF")) \
    X(Text, GetDatenanalyse_KlassenEndColor, SetDatenanalyse_KlassenEndColor, "Datenanalyse", "Klassen-EndColor", Txt("$002C489E")) \
    X(Text, GetDatenanalyse_LetztesProfil, SetDatenanalyse_LetztesProfil, "Datenanalyse", "LetztesProfil", Txt("")) \
    X(Bool, GetSelektion_Art, SetSelektion_Art, "Selektion", "Art", Ja) \
    X(Bool, GetSelektion_PagingAktiviert, SetSelektion_PagingAktiviert, "Selektion", "PagingAktiviert", Nein) \
    X(Int, GetSelektion_PagingVertragAnzahl, SetSelektion_PagingVertragAnzahl, "Selektion", "PagingVertragAnzahl", Zahl(100)) \
    X(Int, GetErfassung_RegJahr, SetErfassung_RegJahr, "Erfassung", "RegJahr", Zahl(0)) \
    X(Text, GetErfassung_GAAKennung, SetErfassung_GAAKennung, "Erfassung", "GAAKennung", Txt("")) \
    X(BoolR, GetFastImport_useFastImport, -, "FastImport", "useFastImport", Nein) \
    X(Text, GetBereich1_Ueberschrift, SetBereich1_Ueberschrift, "Gutachterausschuss\\Bereich1", "Überschrift", Txt("Vorsitz")) \
    X(Text, GetBereich1_TitelName, SetBereich1_TitelName, "Gutachterausschuss\\Bereich1", "TitelName", Txt("")) \
    X(Text, GetBereich1_ListeBeruf, SetBereich1_ListeBeruf, "Gutachterausschuss\\Bereich1", "ListeBeruf", Txt("")) \
    X(Text, GetBereich2_Ueberschrift, SetBereich2_Ueberschrift, "Gutachterausschuss\\Bereich2", "Überschrift", Txt("Stellvertreter")) \
    X(Text, GetBereich2_TitelName, SetBereich2_TitelName, "Gutachterausschuss\\Bereich2", "TitelName", Txt("")) \
    X(Text, GetBereich2_ListeBeruf, SetBereich2_ListeBeruf, "Gutachterausschuss\\Bereich2", "ListeBeruf", Txt("")) \
    X(Text, GetBereich3_Ueberschrift, SetBereich3_Ueberschrift, "Gutachterausschuss\\Bereich3", "Überschrift", Txt("Ehrenamtlicher Gutachter")) \
    X(Text, GetBereich3_TitelName, SetBereich3_TitelName, "Gutachterausschuss\\Bereich3", "TitelName", Txt("")) \
    X(Text, GetBereich3_ListeBeruf, SetBereich3_ListeBeruf, "Gutachterausschuss\\Bereich3", "ListeBeruf", Txt("")) \
    X(Text, GetBereich4_Ueberschrift, SetBereich4_Ueberschrift, "Gutachterausschuss\\Bereich4", "Überschrift", Txt("Vertreter der Finanzämter")) \
    X(Text, GetBereich4_TitelName, SetBereich4_TitelName, "Gutachterausschuss\\Bereich4", "TitelName", Txt("")) \
    X(Text, GetBereich4_ListeBeruf, SetBereich4_ListeBeruf, "Gutachterausschuss\\Bereich4", "ListeBeruf", Txt("")) \
    X(Int, GetGrafikanbindung_ArtGrafikanbindung, SetGrafikanbindung_ArtGrafikanbindung, "Grafikanbindung", "ArtGrafikanbindung", Zahl(0)) \
    X(Byte, GetVexaLink_VexaLinkVersion, SetVexaLink_VexaLinkVersion, "Grafikanbindung\\ArcImsVexaLink", "VexaLinkVersion", Zahl(0)) \
    X(Bool, GetVexaLink_DDEServerAktiv, SetVexaLink_DDEServerAktiv, "Grafikanbindung\\ArcImsVexaLink", "DDEServerAktiv", Nein) \
    X(Text, GetVexaLink_DDEServerThema, SetVexaLink_DDEServerThema, "Grafikanbindung\\ArcImsVexaLink", "DDEServerThema", Txt("QZQuendraServer")) \
    X(Text, GetVexaLink_DDEClientClientName, SetVexaLink_DDEClientClientName, "Grafikanbindung\\ArcImsVexaLink", "DDEClientClientName", Txt("VexaLink")) \
    X(Text, GetVexaLink_DDEClientThema, SetVexaLink_DDEClientThema, "Grafikanbindung\\ArcImsVexaLink", "DDEClientThema", Txt("VexaLinkServer")) \
    X(Text, GetVexaLink_Feldtrennzeichen, SetVexaLink_Feldtrennzeichen, "Grafikanbindung\\ArcImsVexaLink", "Feldtrennzeichen", Txt("#")) \
    X(Text, GetVexaLink_Flurstuecktrenner, SetVexaLink_Flurstuecktrenner, "Grafikanbindung\\ArcImsVexaLink", "Flurstuecktrenner", Txt("|")) \
    X(Text, GetVexaLink_Datei, SetVexaLink_Datei, "Grafikanbindung\\ArcImsVexaLink", "Datei", Txt("quendra.txt")) \
    X(Bool, GetVexaLink_ErfassungFlur, SetVexaLink_ErfassungFlur, "Grafikanbindung\\ArcImsVexaLink", "ErfassungFlur", Nein) \
    X(Text, GetVexaLink_Schnittstelle, SetVexaLink_Schnittstelle, "Grafikanbindung\\ArcImsVexaLink", "Schnittstelle", Txt("QZQuendraFlurstuecke")) \
    X(Text, GetVexaLink_Pfad, SetVexaLink_Pfad, "Grafikanbindung\\ArcImsVexaLink", "Pfad", Datenordner("VexaLink/Austausch")) \
    X(Text, GetVexaLink_IDFeld, SetVexaLink_IDFeld, "Grafikanbindung\\ArcImsVexaLink", "IDFeld", Txt("INFOTEXT")) \
    X(Text, GetCismet_Austauschdatei, SetCismet_Austauschdatei, "Grafikanbindung\\Cismet", "Austauschdatei", Txt("")) \
    X(Text, GetCismet_URL, SetCismet_URL, "Grafikanbindung\\Cismet", "URL", Txt("http://localhost:9099/executeSearch?query=kaufvertraege_by_ids&classId=25&domain=QUENDRA&ids=")) \
    X(Text, GetBTGIS_Quendra_XML, SetBTGIS_Quendra_XML, "Grafikanbindung\\BT_GIS", "Quendra_XML", Txt("0")) \
    X(Text, GetBTGIS_Quendra_Analyses_EXE, SetBTGIS_Quendra_Analyses_EXE, "Grafikanbindung\\BT_GIS", "Quendra_Analyses_EXE", Txt("")) \
    X(Text, GetBTGIS_BT_XML, SetBTGIS_BT_XML, "Grafikanbindung\\BT_GIS", "BT_XML", Txt("")) \
    X(Text, GetBTGIS_BT_XML_Result, SetBTGIS_BT_XML_Result, "Grafikanbindung\\BT_GIS", "BT_XML_Result", Txt("")) \
    X(Text, GetHDGisImportDatei, SetHDGisImportDatei, "Grafikanbindung\\HD_GIS", "HDGisImportDatei", Txt("")) \
    X(Text, GetHDGisExportDatei, SetHDGisExportDatei, "Grafikanbindung\\HD_GIS", "HDGisExportDatei", Txt("")) \
    X(Text, GetHDGisSchnittstelle, SetHDGisSchnittstelle, "Grafikanbindung\\HD_GIS", "HDGisSchnittstelle", Txt("")) \
    X(Text, GetRiwaGIS_Datei, SetRiwaGIS_Datei, "Grafikanbindung\\RiwaGIS", "Datei", Txt("")) \
    X(Bool, GetRiwaGIS_Terminalserver, SetRiwaGIS_Terminalserver, "Grafikanbindung\\RiwaGIS", "Terminalserver", Nein) \
    X(Text, GetDatenkiosk_eMail, SetDatenkiosk_Email, "Datenkiosk", "eMail", Txt("")) \
    X(Geheim, GetDatenkiosk_Passwort, SetDatenkiosk_Passwort, "Datenkiosk", "Passwort", Txt("")) \
    X(Bool, GetDatenkiosk_Sichtbar, SetDatenkiosk_Sichtbar, "Datenkiosk", "Sichtbar", Nein) \
    X(Bool, GetDatenkiosk_AGB, SetDatenkiosk_AGB, "Datenkiosk", "DatenkioskAGB", Nein) \
    X(Bool, GetProxy_Aktiv, SetProxy_Aktiv, "Proxy", "Aktiv", Nein) \
    X(Text, GetProxy_Server, SetProxy_Server, "Proxy", "Server", Txt("")) \
    X(Text, GetProxy_Port, SetProxy_Port, "Proxy", "Port", Txt("")) \
    X(Text, GetProxy_Username, SetProxy_Username, "Proxy", "Username", Txt("")) \
    X(Geheim, GetProxy_Password, SetProxy_Password, "Proxy", "Password", Txt("")) \
    X(Text, GetCore_Benutzer, SetCore_Benutzer, "Statistiken\\Core", "Benutzer", Txt("")) \
    X(Text, GetCore_Organisation, SetCore_Organisation, "Statistiken\\Core", "Organisation", Txt("")) \
    X(Text, GetCore_Strasse, SetCore_Strasse, "Statistiken\\Core", "Strasse", Txt("")) \
    X(Text, GetCore_HNr, SetCore_HNr, "Statistiken\\Core", "HNr", Txt("")) \
    X(Text, GetCore_PLZ, SetCore_PLZ, "Statistiken\\Core", "PLZ", Txt("")) \
    X(Text, GetCore_Ort, SetCore_Ort, "Statistiken\\Core", "Ort", Txt("")) \
    X(Geheim, GetCore_Kennwort, SetCore_Kennwort, "Statistiken\\Core", "Kennwort", Txt("")) \
    X(Geheim, GetCore_Passwort_Verwuerfelt, SetCore_Passwort_Verwuerfelt, "Statistiken\\Core", "Passwort", Txt("")) \
    X(Bool, GetCore_Sichtbar, SetCore_Sichtbar, "Statistiken\\Core", "Sichtbar", Nein) \
    X(Text, GetHPI_Bezugssystem, SetHPI_Bezugssystem, "Statistiken\\HPI", "Bezugssystem", Txt("ETRS89")) \
    X(Text, GetHPI_Koordinatensystem, SetHPI_Koordinatensystem, "Statistiken\\HPI", "Koordinatensystem", Txt("UTM32N")) \
    X(Text, GetHPI_EPSGCode, SetHPI_EPSGCode, "Statistiken\\HPI", "EPSG-Code", Txt("25832")) \
    X(Text, GetHPI_Berichtseinheit, SetHPI_Berichtseinheit, "Statistiken\\HPI", "Berichtseinheit", Txt("")) \
    X(Bool, GetHPI_GesperrteVetraege, SetHPI_GesperrteVetraege, "Statistiken\\HPI", "GesperrteVetraege", Nein) \
    X(Bool, GetHPI_Differenzdatenabgabe, SetHPI_Differenzdatenabgabe, "Statistiken\\HPI", "Differenzdatenabgabe", Nein) \
    X(Text, GetStatistikKaufwerte_Berichtsempfaenger, SetStatistikKaufwerte_Berichtsempfaenger, "StatistikKaufwerte", "Berichtsempfaenger", Txt("")) \
    X(Text, GetStatistikKaufwerte_Berichtseinheit, SetStatistikKaufwerte_Berichtseinheit, "StatistikKaufwerte", "Berichtseinheit", Txt("")) \
    X(TextR, GetRLP_Finanzamt, -, "Statistiken\\Finanzverwaltung RLP", "Finanzamt", Txt("")) \
    X(Text, GetSaarland_OFD, SetSaarland_OFD, "Statistiken\\Saarland", "OFD", Txt("")) \
    X(Text, GetSaarland_GAAKuerzel, SetSaarland_GAAKuerzel, "Statistiken\\Saarland", "GAAKuerzel", Txt("")) \
    X(Text, GetSaarland_Finanzamt, SetSaarland_Finanzamt, "Statistiken\\Saarland", "Finanzamt", Txt("")) \
    X(Bool, GetSaarland_GesperrteVetraege, SetSaarland_GesperrteVetraege, "Statistiken\\Saarland", "GesperrteVetraege", Nein) \
    X(Text, GetSachsen_OFD, SetSachsen_OFD, "Statistiken\\Sachsen", "OFD", Txt("")) \
    X(Text, GetSachsen_GAAKuerzel, SetSachsen_GAAKuerzel, "Statistiken\\Sachsen", "GAAKuerzel", Txt("")) \
    X(Text, GetSachsen_Finanzamt, SetSachsen_Finanzamt, "Statistiken\\Sachsen", "Finanzamt", Txt("")) \
    X(Text, GetSachsen_Grunderwerbsliste, SetSachsen_Grunderwerbsliste, "Statistiken\\Sachsen", "Grunderwerbsliste", Txt("")) \
    X(Bool, GetSachsen_GesperrteVetraege, SetSachsen_GesperrteVetraege, "Statistiken\\Sachsen", "GesperrteVetraege", Nein) \
    X(Bool, GetSachsen_Differenzdatenabgabe, SetSachsen_Differenzdatenabgabe, "Statistiken\\Sachsen", "Differenzdatenabgabe", Nein) \
    X(Text, GetBayern_GAASchluessel, SetBayern_GAASchluessel, "Statistiken\\Bayern", "GAASchluessel", Txt("")) \
    X(Text, GetBayern_KreisSchluessel, SetBayern_KreisSchluessel, "Statistiken\\Bayern", "KreisSchluessel", Txt("")) \
    X(Bool, GetBayern_GesperrteVetraege, SetBayern_GesperrteVetraege, "Statistiken\\Bayern", "GesperrteVetraege", Nein) \
    X(Text, GetMV_OFD, SetMV_OFD, "Statistiken\\MV", "OFD", Txt("")) \
    X(Text, GetMV_GAAKuerzel, SetMV_GAAKuerzel, "Statistiken\\MV", "GAAKuerzel", Txt("")) \
    X(Text, GetMV_Finanzamt, SetMV_Finanzamt, "Statistiken\\MV", "Finanzamt", Txt("")) \
    X(Text, GetMV_Grunderwerbsliste, SetMV_Grunderwerbsliste, "Statistiken\\MV", "Grunderwerbsliste", Txt("")) \
    X(Bool, GetMV_GesperrteVetraege, SetMV_GesperrteVetraege, "Statistiken\\MV", "GesperrteVetraege", Nein) \
    X(Bool, GetMV_Differenzdatenabgabe, SetMV_Differenzdatenabgabe, "Statistiken\\MV", "Differenzdatenabgabe", Nein) \
    X(Text, GetIrisNRW_Bezeichnung, SetIrisNRW_Bezeichnung, "IrisNRW", "Bezeichnung", Txt("")) \
    X(Text, GetIrisNRW_Gemeinde, SetIrisNRW_Gemeinde, "IrisNRW", "Gemeinde", Txt("")) \
    X(Text, GetIrisNRW_Bezugssystem, SetIrisNRW_Bezugssystem, "IrisNRW", "Bezugssystem", Txt("")) \
    X(Text, GetIrisNRW_ZusatzRW, SetIrisNRW_ZusatzRW, "IrisNRW", "ZusatzRW", Txt("")) \
    X(Text, GetIrisNRW_Gemeindekennzeichen, SetIrisNRW_Gemeindekennzeichen, "IrisNRW", "Gemeindekennzeichen", Txt("")) \
    X(Text, GetIrisNRW_Gutachterausschusskennziffer, SetIrisNRW_Gutachterausschusskennziffer, "IrisNRW", "Gutachterausschusskennziffer", Txt("")) \
    X(Bool, GetIrisNRW_AusgabeETW, SetIrisNRW_AusgabeETW, "IrisNRW", "AusgabeETW", Ja) \
    X(Bool, GetIrisNRW_GemeindeDirekt, SetIrisNRW_GemeindeDirekt, "IrisNRW", "GemeindeDirekt", Ja) \
    X(Bool, GetIrisNRW_BRWListe, SetIrisNRW_BRWListe, "IrisNRW", "BRWListe", Ja) \
    X(Geheim, GetIngrada_Passwort, SetIngrada_Passwort, "IngradaWeb", "ingradapasswort", Txt(""))
// clang-format on

// Declarations of the readers and writers per kind.
#define QZ_MODUL_DEKL_Text(G, S)                                                                                       \
    QString G() const;                                                                                                 \
    void S(const QString &wert);
#define QZ_MODUL_DEKL_Ordner(G, S) QZ_MODUL_DEKL_Text(G, S)
#define QZ_MODUL_DEKL_Geheim(G, S) QZ_MODUL_DEKL_Text(G, S)
#define QZ_MODUL_DEKL_Int(G, S)                                                                                        \
    int G() const;                                                                                                     \
    void S(int wert);
#define QZ_MODUL_DEKL_Bool(G, S)                                                                                       \
    bool G() const;                                                                                                    \
    void S(bool wert);
#define QZ_MODUL_DEKL_Byte(G, S)                                                                                       \
    quint8 G() const;                                                                                                  \
    void S(quint8 wert);
#define QZ_MODUL_DEKL_TextR(G, S) QString G() const;
#define QZ_MODUL_DEKL_BoolR(G, S) bool G() const;
#define QZ_MODUL_DEKL(art, G, S, sektion, name, vorgabe) QZ_MODUL_DEKL_##art(G, S)

class TModulspezifische_Einstellungen
{
public:
    // The text levels of the fonts, in the order of Schrift and Vorgabe_Schrift.
    enum Schriftebene {
        seStandardtext,
        seUeberschrift1,
        seUeberschrift2,
        seUeberschrift3,
        seUeberschrift4,
        seInhaltsverzeichnis,
        seKopfzeile,
        seAnzahl
    };
    // Section below Schriftarten of each level ("Überschrift 1", ...).
    static QString Schriftebene_Name(int ebene);

    // Creates the lists and sets the defaults (Setze_Standardwerte).
    TModulspezifische_Einstellungen();
    // One instance per owner; it is re-created from the settings, not copied.
    TModulspezifische_Einstellungen(const TModulspezifische_Einstellungen &) = delete;
    TModulspezifische_Einstellungen &operator=(const TModulspezifische_Einstellungen &) = delete;

    // --- cached settings --------------------------------------------------------
    QString QZ_ModulRegKey; // "Software\QZSoftware\<module>\"
    QString ModulPfad; // the module's base folder, ending with a separator
    QString QZ_ModulName; // set by the owner before Definiere_ModulRegKey
    // The owner's flag of the \FAST_IMPORT switch: only then FastImport_Aktiv
    // is read and written.
    bool Schnellimport = false;

    QString Pfad_Kaufpreisauskuenfte;
    QString Pfad_Statistiken;
    QString Pfad_Auswertungen;
    QString Pfad_Textvorlagen;
    QString Pfad_Print;
    QString Pfad_Temp;
    QString Pfad_Nachschlagetabellen;
    QString Pfad_System;

    std::array<qz::FontSetting, seAnzahl> Vorgabe_Schrift;
    std::array<qz::FontSetting, seAnzahl> Schrift;
    int Inhaltsverzeichnis_Ebenen = 0;
    int Inhaltsverzeichnis_Fuellzeichen = 0;

    qz::PageMargins Vorgabe_Seitenrand;
    qz::PageMargins Seitenrand;

    qz::HeaderFooterItem Kopfzeile_Aktenzeichen; // Ja, Text, Position
    qz::HeaderFooterItem Kopfzeile_Seitenzahl; // Ja, Text, Format, Position
    qz::HeaderFooterItem Kopfzeile_FreierText; // Ja, Text, Position
    qz::HeaderFooterItem Kopfzeile_Objektadresse; // Ja, Position
    qz::HeaderFooterItem Kopfzeile_NameSachverstaendiger; // Ja, Position

    int Deckblatt_Anwendergruppe = 0;
    bool Deckblatt_VorgedruckterBriefkopf = false;
    bool Deckblatt_BriefkopfAusEinstellungen = false;
    qz::SwitchedText Deckblatt_AbsenderKuvertfenster;
    qz::SwitchedChoice Deckblatt_Versandanweisungen;
    int Deckblatt_VorlageTyp = 0;
    QString Deckblatt_PfadLogo;

    QStringList Unterzeichner_Funktionen; // parallel lists
    QStringList Unterzeichner_Namen;
    QString Unterzeichner_Ortsangabe;

    int Hintergrundbild_Position = 0;
    QString Hintergrundbild_Pfad;

    // Passwords of the import sources are kept in the form their settings
    // dialogs produce (the text cipher); this class moves them unchanged.
    QString ALB_SQLPfad;
    QString BRW_ConnectionString, BRW_Benutzer, BRW_Passwort;
    QString ALB_Benutzer, ALB_Passwort, ALB_ConnectionString;
    QString IRW_ConnectionString, IRW_Benutzer, IRW_Passwort;
    QStringList BRW_SQL;
    QStringList IRW_SQL;
    QStringList IRW_SQLDef;
    QStringList ALB_Flurstueck;
    QStringList ALB_FlurstueckKey;
    QStringList ALB_Grundbuch;
    QStringList ALB_GrundbuchKey;
    QStringList ALB_Boden;
    QStringList ALB_Nutzung;
    QStringList ALB_NutzKey;
    QStringList ALB_Lage;
    QStringList ALB_StrPlzOrt;
    QStringList ALB_StrFluGes;
    bool ALB_ImportLageFeld = true;
    bool ALB_ImportLageWeitere = false;
    bool ALB_ImportNutzungFeld = true;
    bool ALB_ImportNutzungWeitere = false;
    bool ALB_Gemarkungsschluessel = false;

    QString ADO_Ort_Str_ConnectionString;
    QStringList ADO_Ort_Str_SQL;
    QString ADO_Gem_Ms_ConnectionString;
    QStringList ADO_Gem_Ms_SQL;
    QString ADO_Gemarkungsschluessel_ConnectionString;
    QStringList ADO_Gemarkungsschluessel_SQL;
    QString ADO_RWHWFlaeche_ConnectionString;
    QStringList ADO_RWHWFlaeche_SQL;
    QString ADO_OrtGemarkungsschluessel_ConnectionString;
    QStringList ADO_OrtGemarkungsschluessel_SQL;
    QString ADO_Grundbuchbezirk_Ort_ConnectionString;
    QStringList ADO_Grundbuchbezirk_Ort_SQL;

    QString ImportSchnittstelle_Datei;

    QString Grafik_ServerIP;
    int Grafik_ServerPort = 0;
    int Grafik_ClientPort = 0;
    int Grafik_TimeOutVerbindungsaufbau = 0;
    int Grafik_TimeOutAntwort = 0;

    QString WebGis_ExportVerzeichnis;
    QString WebGis_ImportVerzeichnisKoordinatenabruf;
    QString WebGis_ImportVerzeichnisFlur;
    // The names under which the web GIS link knows these three folders.
    QString &WebGis_Export_Verzeichnis = WebGis_ExportVerzeichnis;
    QString &WebGis_Import_Koordinaten_Verzeichnis = WebGis_ImportVerzeichnisKoordinatenabruf;
    QString &WebGis_Import_Flur_Verzeichnis = WebGis_ImportVerzeichnisFlur;
    QString Ingrada_ServerUrl, Ingrada_User, Ingrada_Passwort, Ingrada_Verzeichnis;
    QString VertisGis_ServerUrl;
    bool Ingrada_UseJSON = false;
    bool Ingrada_AutoSend = false;
    bool BPI_Letzten = false;
    QString HPI_Bezugssystem, HPI_Koordinatensystem, HPI_Berichtseinheit, HPI_EPSGCode;
    bool FastImport_Aktiv = false;

    // --- construction and loading ---------------------------------------------------
    void Setze_Standardwerte();
    // QZ_ModulRegKey from QZ_ModulName, then Lese_ModulPfad.
    void Definiere_ModulRegKey();
    void Lese_ModulPfad();
    // Reads the cached fields, except the secrets among them
    // (Ingrada_Passwort): those come from the keyring, which may ask the
    // user to unlock it, and are read by Lese_Geheime_Felder when a page
    // that shows them asks.
    void Lese_Registry();
    void Lese_Geheime_Felder();
    // Writes the cached fields back; a failed write raises the registry's
    // error (std::runtime_error). A secret field not read since the last
    // Lese_Registry is written only when it was given a value.
    void Schreibe_Registry();

    // --- one value below HKEY_CURRENT_USER ------------------------------------------
    // key: a key path such as QZ_ModulRegKey; section: a subkey path below
    // it (may be empty or contain backslashes); name: the value name (empty:
    // the key's unnamed value).
    QString Lese_RegString(const QString &key, const QString &section, const QString &name,
                           const QString &vorgabe) const;
    void Schreibe_RegString(const QString &key, const QString &section, const QString &name, const QString &wert);
    int Lese_RegInteger(const QString &key, const QString &section, const QString &name, int vorgabe) const;
    void Schreibe_RegInteger(const QString &key, const QString &section, const QString &name, int wert);
    bool Lese_RegBool(const QString &key, const QString &section, const QString &name, bool vorgabe) const;
    void Schreibe_RegBool(const QString &key, const QString &section, const QString &name, bool wert);
    // An integer in 0..255, else the default.
    quint8 Lese_RegByte(const QString &key, const QString &section, const QString &name, quint8 vorgabe) const;

    // --- direct settings ----------------------------------------------------------------
    QZ_MODUL_EINSTELLUNGEN(QZ_MODUL_DEKL)

    // Committee members of area 1..4: the lines of TitelName into titelNamen,
    // those of ListeBeruf into berufe; the longer list loses its last lines
    // until both have the same count.
    void Lese_Bereich1_Mitglieder(QStringList &titelNamen, QStringList &berufe) const;
    void Lese_Bereich2_Mitglieder(QStringList &titelNamen, QStringList &berufe) const;
    void Lese_Bereich3_Mitglieder(QStringList &titelNamen, QStringList &berufe) const;
    void Lese_Bereich4_Mitglieder(QStringList &titelNamen, QStringList &berufe) const;

    // The program of the RiwaGIS interface (Software\RIWA\RGZInterface\exe,
    // written by that product): the path and true; "(nicht installiert)"
    // and false when the value does not exist.
    bool Get_RiwaGIS_Programm(QString &programm) const;

    // Every secret as it stands, to be put back after a save that failed
    // half-way (the keyring is not part of the settings files).
    struct Geheimnis {
        QString sektion, name, wert;
    };
    std::vector<Geheimnis> Geheimnisse() const;
    void Geheimnisse_Zuruecksetzen(const std::vector<Geheimnis> &stand);

    // The password of the statistics connector as the program sends it on.
    // It lives in the secret store as it is (Kennwort); the scrambled value
    // an earlier version kept (Passwort) is taken over once and removed.
    QString Core_Kennwort();

private:
    // The cached values of the instance, each with its place, default and
    // writing rule, and the signers.
    qz::Einstellungstabelle Werte();
    qz::Einstellungspaare Unterzeichner();
    void Lese_Bereich_Mitglieder(const QString &bereich, QStringList &titelNamen, QStringList &berufe) const;
    void Lese_Liste(const QString &section, const QString &countName, const QString &itemPrefix,
                    QStringList &liste) const;
    void Schreibe_Liste(const QString &section, const QString &countName, const QString &itemPrefix,
                        const QStringList &liste);
    // whether the secret fields hold what the keyring holds
    bool m_geheimeGelesen = false;
    QString Lese_Geheim(const QString &section, const QString &name) const;
    void Schreibe_Geheim(const QString &section, const QString &name, const QString &wert);
    // The one reader and writer behind the direct settings, by table row.
    QString Lese_Text(int zeile) const;
    int Lese_Zahl(int zeile) const;
    void Schreibe_Text(int zeile, const QString &wert);
    void Schreibe_Zahl(int zeile, int wert);
    QString Vorgabe_Text(int zeile) const;
};

#undef QZ_MODUL_DEKL_Text
#undef QZ_MODUL_DEKL_Ordner
#undef QZ_MODUL_DEKL_Geheim
#undef QZ_MODUL_DEKL_Int
#undef QZ_MODUL_DEKL_Bool
#undef QZ_MODUL_DEKL_Byte
#undef QZ_MODUL_DEKL_TextR
#undef QZ_MODUL_DEKL_BoolR
#undef QZ_MODUL_DEKL
