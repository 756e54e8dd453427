/*
 * Builds one scrollable page from tables of radios and fields, fills it from the module settings
 * and writes it back. Command line switches decide which radios and groups show, but hidden
 * controls are still loaded and stored, so their settings survive. Fields listed in the tables go
 * through m_felder, which gets their accessors in the constructor; ports, timeouts, the version
 * and the Riwa checkbox are handled one by one. Pruefen checks the range of the ports, while
 * Speichern merely skips text that is no number. A radio's position in m_radios is the kind number
 * that is loaded and stored.
 */
#include "shell/settings/ui/ts_grafikanbindung.h"

#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

using T = TModulspezifische_Einstellungen;

namespace {

using Sichtbarkeit = bool (*)(const TEinstellungskontext &);

// One radio button of the page: the kind it stands for, its text and the test that shows it. The
// rows must stand in ascending kind order from 0 without gaps, because the constructor appends the
// radios to m_radios in table order and the rest of the page looks them up there by kind.
struct Anbindung {
    int art;
    const char *caption;
    Sichtbarkeit sichtbar; // null: always
};

// The radios in the order they stand on the page.
const Anbindung kAnbindungen[] = {
    {agKeine, "keine Grafikanbindung", nullptr},
    {agXMLIP, " XML-IP-Schnittstelle (LVermGEO RLP Dasy)", nullptr},
    {agArcIMS, "ARCIMS-Anbindung über VexaLink (DDE)", VexaLink_Sichtbar},
    {agArcMap, "ARCMap-Anbindung über VexaLink", VexaLink_Sichtbar},
    {agMapReader, "MapReader-Anbindung über VexaLink", MapReader_Sichtbar},
    {agRiwa, "RIWA - GIS", Riwa_Sichtbar},
    {agBTGIS, "BT - GIS", BTGIS_Sichtbar},
    {agCismet, "Cismet - GIS", Cismet_Sichtbar},
    {agHDGIS, "HD - GIS", HDGIS_Sichtbar},
};

// A table row couples caption, object name, getter and setter of one setting, so a further text
// field needs just a row. This single row has its own table because the read-only server name has
// to stand above it in the form.
const qz::TextZeile kDDEServer[] = {
    {"Thema:", "Edit_DDEServerThema", &T::GetVexaLink_DDEServerThema, &T::SetVexaLink_DDEServerThema},
};

const qz::TextZeile kDDEClient[] = {
    {"ServerName:", "Edit_DDEClientName", &T::GetVexaLink_DDEClientClientName, &T::SetVexaLink_DDEClientClientName},
    {"Thema:", "Edit_DDEClientThema", &T::GetVexaLink_DDEClientThema, &T::SetVexaLink_DDEClientThema},
};

const qz::TextZeile kVexaLink[] = {
    {"Feldtrennzeichen:", "Edit_Feldtrennzeichen", &T::GetVexaLink_Feldtrennzeichen, &T::SetVexaLink_Feldtrennzeichen},
    {"Flurstueck-/Featuretrenner:", "Edit_Flurstuecktrenner", &T::GetVexaLink_Flurstuecktrenner,
     &T::SetVexaLink_Flurstuecktrenner},
    {"Dateiname:", "Edit_VexaLinkDatei", &T::GetVexaLink_Datei, &T::SetVexaLink_Datei},
    {"Pfad:", "Edit_VexaLinkPfad", &T::GetVexaLink_Pfad, &T::SetVexaLink_Pfad},
    {"ID-Feld:", "Edit_IDFeld", &T::GetVexaLink_IDFeld, &T::SetVexaLink_IDFeld},
    {"Schnittstellenname:", "Edit_Schnittstelle", &T::GetVexaLink_Schnittstelle, &T::SetVexaLink_Schnittstelle},
};

const qz::SchalterZeile kDDEServerAktiv[] = {
    {"DDE-Server aktivieren", "CB_DDEServerAktiv", &T::GetVexaLink_DDEServerAktiv, &T::SetVexaLink_DDEServerAktiv},
};

const qz::SchalterZeile kErfassungFlur[] = {
    {"Feld \"Flur\" einer Gemarkung wird nicht erfasst", "CB_ErfassungFlur", &T::GetVexaLink_ErfassungFlur,
     &T::SetVexaLink_ErfassungFlur},
};

const qz::TextZeile kRiwa[] = {
    {"Dateiname:", "Edit_RiwaDatei", &T::GetRiwaGIS_Datei, &T::SetRiwaGIS_Datei},
};

const qz::TextZeile kBTGIS[] = {
    {"Schnittstelle [exe]:", "Edit_BTGIS_Exe", &T::GetBTGIS_Quendra_Analyses_EXE, &T::SetBTGIS_Quendra_Analyses_EXE},
    {"Export-Datei [xml]", "Edit_BTGIS_Export", &T::GetBTGIS_Quendra_XML, &T::SetBTGIS_Quendra_XML},
    {"Anfrage-Datei [xml]", "Edit_BTGIS_Anfrage", &T::GetBTGIS_BT_XML, &T::SetBTGIS_BT_XML},
    {"Import-Datei: [xml]", "Edit_BTGIS_Import", &T::GetBTGIS_BT_XML_Result, &T::SetBTGIS_BT_XML_Result},
};

const qz::TextZeile kCismet[] = {
    {"Cismet-DLL (Pfad+Dateiname):", "Edit_CismetURL", &T::GetCismet_URL, &T::SetCismet_URL},
};

const qz::TextZeile kHDGIS[] = {
    {"Export-Datei [txt]:", "Edit_HDGIS_Export", &T::GetHDGisExportDatei, &T::SetHDGisExportDatei},
    {"ImportDatei [txt]:", "Edit_HDGIS_Import", &T::GetHDGisImportDatei, &T::SetHDGisImportDatei},
    {"Schnittstelle [exe]:", "Edit_HDGIS_Exe", &T::GetHDGisSchnittstelle, &T::SetHDGisSchnittstelle},
};

QGroupBox *gruppe(const QString &caption, const char *name, QWidget *parent)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromUtf8(name));
    return g;
}

// QSpinBox clamps to the range: a stored 0 shows as 1 and is written back as 1 by Speichern, a
// stored 5000 becomes 3600.
QSpinBox *sekunden(const char *name, QWidget *parent)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromUtf8(name));
    s->setRange(1, 3600);
    return s;
}

// "caption [spin] s (remark)" as one form row.
void sekundenZeile(QFormLayout *form, const QString &caption, QSpinBox *spin, const QString &bemerkung)
{
    auto *zeile = new QWidget(form->parentWidget());
    auto *h = new QHBoxLayout(zeile);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(spin);
    h->addWidget(new QLabel(QStringLiteral("s"), zeile));
    h->addWidget(new QLabel(bemerkung, zeile));
    h->addStretch();
    form->addRow(caption, zeile);
}

} // namespace

TS_Grafikanbindung::TS_Grafikanbindung(TEinstellungskontext &k, QWidget *parent)
    : TEinstellungsseite(k, QStringLiteral("TS_Grafikanbindung"), QStringLiteral("Grafikanbindung"), 802270, parent)
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(scroll);
    // The groups hang on this inner widget, not on the page, so that they scroll; the page's own
    // layout holds just the scroll area.
    auto *inhalt = new QWidget(scroll);
    scroll->setWidget(inhalt);
    auto *v = new QVBoxLayout(inhalt);

    // kind of the link
    auto *gbArt = gruppe(QStringLiteral(" Grafikanbindung "), "GB_Art", inhalt);
    auto *vArt = new QVBoxLayout(gbArt);
    // A button group is exclusive by default, so ticking one radio clears the rest, hidden ones
    // included.
    RG_Art = new QButtonGroup(this);
    for (const Anbindung &a : kAnbindungen) {
        auto *rb = new QRadioButton(QString::fromUtf8(a.caption), gbArt);
        rb->setObjectName(QStringLiteral("RB_Art_%1").arg(a.art));
        RG_Art->addButton(rb, a.art);
        vArt->addWidget(rb);
        m_radios << rb;
    }
    v->addWidget(gbArt);

    // XML-IP interface
    auto *gbXml = gruppe(QStringLiteral(" XML-IP-Schnittstelle "), "GB_XMLIP", inhalt);
    auto *fXml = new QFormLayout(gbXml);
    Edit_ServerIP = new QLineEdit(gbXml);
    Edit_ServerIP->setObjectName(QStringLiteral("Edit_ServerIP"));
    fXml->addRow(QStringLiteral("Server:"), Edit_ServerIP);
    Edit_ServerPort = new QLineEdit(gbXml);
    Edit_ServerPort->setObjectName(QStringLiteral("Edit_ServerPort"));
    fXml->addRow(QStringLiteral("TCP/IP-Port (Server):"), Edit_ServerPort);
    Edit_ClientPort = new QLineEdit(gbXml);
    Edit_ClientPort->setObjectName(QStringLiteral("Edit_ClientPort"));
    fXml->addRow(QStringLiteral("Eigener TCP/IP-Port:"), Edit_ClientPort);
    SE_TimeOutVerbindungsaufbau = sekunden("SE_TimeOutVerbindungsaufbau", gbXml);
    sekundenZeile(fXml, QStringLiteral("Verbindungsaufbau abbrechen nach:"), SE_TimeOutVerbindungsaufbau,
                  QStringLiteral("(falls Server nicht antwortet)"));
    SE_TimeOutAntwort = sekunden("SE_TimeOutAntwort", gbXml);
    sekundenZeile(fXml, QStringLiteral("Auf Antwort vom Server warten:"), SE_TimeOutAntwort,
                  QStringLiteral("(nach erfolgreicher Verbindungsaufnahme)"));
    v->addWidget(gbXml);

    // VexaLink
    GB_VexaLink = gruppe(QStringLiteral(" VexaLink "), "GB_VexaLink", inhalt);
    auto *fVexa = new QFormLayout(GB_VexaLink);
    CB_VexaLinkVersion = new QComboBox(GB_VexaLink);
    CB_VexaLinkVersion->setObjectName(QStringLiteral("CB_VexaLinkVersion"));
    // The index is what gets stored: 0 for Version 1.0, 1 for Version 1.1. A new version can only
    // be appended, or stored values change their meaning.
    CB_VexaLinkVersion->addItems({QStringLiteral("Version 1.0"), QStringLiteral("Version 1.1")});
    fVexa->addRow(QStringLiteral("VexaLink-Version:"), CB_VexaLinkVersion);
    // Each call appends rows to the form, so the order of the calls here is the order on the page.
    m_felder.baueSchalter(fVexa, kDDEServerAktiv);
    Edit_DDEServerName = new QLineEdit(GB_VexaLink);
    Edit_DDEServerName->setObjectName(QStringLiteral("Edit_DDEServerName"));
    Edit_DDEServerName->setReadOnly(true);
    fVexa->addRow(QStringLiteral("ServerName:"), Edit_DDEServerName);
    m_felder.baueTexte(fVexa, kDDEServer);
    auto *gbClient = gruppe(QStringLiteral(" DDE-Client Einstellungen "), "GB_DDEClient", GB_VexaLink);
    auto *fClient = new QFormLayout(gbClient);
    m_felder.baueTexte(fClient, kDDEClient);
    fVexa->addRow(gbClient);
    m_felder.baueTexte(fVexa, kVexaLink);
    m_felder.baueSchalter(fVexa, kErfassungFlur);
    v->addWidget(GB_VexaLink);

    // parcel key, maintained in the administration tool
    GB_Flurstueckschluessel =
        gruppe(QStringLiteral(" Flurstück-Schlüssel für [GIS] "), "GB_Flurstueckschluessel", inhalt);
    auto *fKey = new QFormLayout(GB_Flurstueckschluessel);
    auto *landZeile = new QWidget(GB_Flurstueckschluessel);
    auto *hLand = new QHBoxLayout(landZeile);
    hLand->setContentsMargins(0, 0, 0, 0);
    // Land and Folge are display only: they come from Kontext.DM and Speichern leaves them out,
    // hence the disabled box and the read-only edits.
    CB_Land = new QCheckBox(QStringLiteral("Land:"), landZeile);
    CB_Land->setObjectName(QStringLiteral("CB_Land"));
    CB_Land->setEnabled(false);
    Edit_Land = new QLineEdit(landZeile);
    Edit_Land->setObjectName(QStringLiteral("Edit_Land"));
    Edit_Land->setReadOnly(true);
    hLand->addWidget(CB_Land);
    hLand->addWidget(Edit_Land);
    fKey->addRow(landZeile);
    Edit_Folge = new QLineEdit(GB_Flurstueckschluessel);
    Edit_Folge->setObjectName(QStringLiteral("Edit_Folge"));
    Edit_Folge->setReadOnly(true);
    fKey->addRow(QStringLiteral("Folge:"), Edit_Folge);
    v->addWidget(GB_Flurstueckschluessel);

    // Riwa
    GB_Riwa = gruppe(QStringLiteral(" RIWA - GIS "), "GB_Riwa", inhalt);
    auto *fRiwa = new QFormLayout(GB_Riwa);
    m_felder.baueTexte(fRiwa, kRiwa);
    CB_RiwaTerminalserver = new QCheckBox(QStringLiteral("Riwa-Client starten (Terminalserverbetrieb)"), GB_Riwa);
    CB_RiwaTerminalserver->setObjectName(QStringLiteral("CB_RiwaTerminalserver"));
    fRiwa->addRow(CB_RiwaTerminalserver);
    Label_RiwaClient = new QLabel(GB_Riwa);
    Label_RiwaClient->setObjectName(QStringLiteral("Label_RiwaClient"));
    fRiwa->addRow(QStringLiteral("Riwa-Client:"), Label_RiwaClient);
    v->addWidget(GB_Riwa);

    // BT-GIS
    GB_BTGIS = gruppe(QStringLiteral(" BT - GIS "), "GB_BTGIS", inhalt);
    m_felder.baueTexte(new QFormLayout(GB_BTGIS), kBTGIS);
    v->addWidget(GB_BTGIS);

    // Cismet
    GB_Cismet = gruppe(QStringLiteral(" Cismet - GIS "), "GB_Cismet", inhalt);
    auto *fCismet = new QFormLayout(GB_Cismet);
    m_felder.baueTexte(fCismet, kCismet);
    auto *dateiZeile = new QWidget(GB_Cismet);
    auto *hDatei = new QHBoxLayout(dateiZeile);
    hDatei->setContentsMargins(0, 0, 0, 0);
    Edit_CismetAustauschdatei = new QLineEdit(dateiZeile);
    Edit_CismetAustauschdatei->setObjectName(QStringLiteral("Edit_CismetAustauschdatei"));
    auto *btDatei = new QPushButton(QStringLiteral("..."), dateiZeile);
    btDatei->setObjectName(QStringLiteral("Bt_CismetAustauschdatei"));
    btDatei->setFixedWidth(28);
    hDatei->addWidget(Edit_CismetAustauschdatei);
    hDatei->addWidget(btDatei);
    fCismet->addRow(QStringLiteral("Cismet-Austauschdatei (Pfad+Dateiname):"), dateiZeile);
    // This edit shares its row with the button and so isn't built from a table. Binding it here is
    // what gets it loaded and stored with the other fields.
    m_felder.bindText(Edit_CismetAustauschdatei, &T::GetCismet_Austauschdatei, &T::SetCismet_Austauschdatei);
    connect(btDatei, &QPushButton::clicked, this, &TS_Grafikanbindung::CismetDateiClick);
    v->addWidget(GB_Cismet);

    // HD-GIS
    GB_HDGIS = gruppe(QStringLiteral(" HD - GIS "), "GB_HDGIS", inhalt);
    m_felder.baueTexte(new QFormLayout(GB_HDGIS), kHDGIS);
    v->addWidget(GB_HDGIS);
    v->addStretch();
}

// False as soon as a switch selects a web GIS. Pruefen asks for this, but Speichern has no such
// test and writes the values of a hidden page too.
bool TS_Grafikanbindung::Sichtbar() const
{
    return WebGis_Variante(Kontext) == TWebGisVariante::Keine;
}

// Gives null for a kind out of range, such as -1 or 9, so callers have to test the result.
QRadioButton *TS_Grafikanbindung::Radio(int art) const
{
    return art >= 0 && art < m_radios.size() ? m_radios.at(art) : nullptr;
}

// Sets visibility from the switches first, then the values from DM and the module settings, so the
// page gets its layout even when either of them is null.
void TS_Grafikanbindung::Beim_Zeigen()
{
    // switch-dependent controls
    for (const Anbindung &a : kAnbindungen)
        m_radios.at(a.art)->setVisible(!a.sichtbar || a.sichtbar(Kontext));
    // With the MapReader radio below it the ARCMap radio reads as its first line.
    m_radios.at(agArcMap)->setText(MapReader_Sichtbar(Kontext) ? QStringLiteral("ARCMap-/")
                                                               : QStringLiteral("ARCMap-Anbindung über VexaLink"));
    GB_VexaLink->setVisible(VexaLink_Sichtbar(Kontext));
    GB_Flurstueckschluessel->setVisible(VexaLink_Sichtbar(Kontext) || BTGIS_Sichtbar(Kontext));
    GB_Riwa->setVisible(Riwa_Sichtbar(Kontext));
    GB_BTGIS->setVisible(BTGIS_Sichtbar(Kontext));
    GB_Cismet->setVisible(Cismet_Sichtbar(Kontext));
    GB_HDGIS->setVisible(HDGIS_Sichtbar(Kontext));

    // The name is that of the running program without folder and last extension: Prog.exe gives
    // Prog, Prog.neu.exe gives Prog.neu. It is worked out on each showing and not stored.
    Edit_DDEServerName->setText(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    if (const TDM_Datenbanken *dm = Kontext.DM) {
        CB_Land->setChecked(dm->GIS_Use_Land);
        Edit_Land->setText(dm->GIS_Land);
        Edit_Folge->setText(dm->GIS_Folge);
    }

    T *m = Kontext.Modul;
    if (!m)
        return;
    // A kind outside 1..8 selects "keine Grafikanbindung"; a stored kind
    // whose radio is hidden stays selected and is written again.
    const int art = m->GetGrafikanbindung_ArtGrafikanbindung();
    // The range test also guards the list access: a kind of 12, say, would lie beyond the nine
    // radios.
    m_radios.at(art >= agXMLIP && art <= agHDGIS ? art : agKeine)->setChecked(true);

    Edit_ServerIP->setText(m->Grafik_ServerIP);
    // A port stored out of range is shown as it is: a 0 appears as "0" and has to be corrected
    // before Pruefen lets the visible page pass.
    Edit_ServerPort->setText(QString::number(m->Grafik_ServerPort));
    Edit_ClientPort->setText(QString::number(m->Grafik_ClientPort));
    SE_TimeOutVerbindungsaufbau->setValue(m->Grafik_TimeOutVerbindungsaufbau);
    SE_TimeOutAntwort->setValue(m->Grafik_TimeOutAntwort);

    const int version = m->GetVexaLink_VexaLinkVersion();
    // A stored version the list doesn't know, such as 2, selects nothing (-1), and Speichern then
    // keeps the stored one instead of replacing it.
    CB_VexaLinkVersion->setCurrentIndex(version < CB_VexaLinkVersion->count() ? version : -1);

    QString riwaClient;
    // A false result disables and unticks the terminal server checkbox, and Speichern then writes
    // false whatever was stored before.
    const bool riwaInstalliert = m->Get_RiwaGIS_Programm(riwaClient);
    CB_RiwaTerminalserver->setEnabled(riwaInstalliert);
    Label_RiwaClient->setText(riwaClient);

    m_felder.laden(*m);
    CB_RiwaTerminalserver->setChecked(riwaInstalliert && m->GetRiwaGIS_Terminalserver());
}

// Blanks around the number are ignored. Empty text, "80a", "0" and "65536" fail: the first two
// don't convert, the others miss the range. The message is set only on failure and names the field
// by its caption.
bool TS_Grafikanbindung::Port_Pruefen(QLineEdit *edit, const QString &caption, QString &meldung) const
{
    bool ok = false;
    const int port = edit->text().trimmed().toInt(&ok);
    if (ok && port >= 1 && port <= 65535)
        return true;
    meldung = QStringLiteral("Bitte geben Sie bei \"%1\" eine ganze Zahl von 1 bis 65535 ein.").arg(caption);
    return false;
}

// Stops at the first bad port, so the message and the field handed back belong together. Other
// fields are taken as they are; the spin boxes keep their range themselves.
bool TS_Grafikanbindung::Pruefen(QString &meldung, QWidget *&feld)
{
    // Hidden, the page writes back the numbers it loaded.
    if (!Sichtbar())
        return true;
    if (!Port_Pruefen(Edit_ServerPort, QStringLiteral("TCP/IP-Port (Server):"), meldung)) {
        feld = Edit_ServerPort;
        return false;
    }
    if (!Port_Pruefen(Edit_ClientPort, QStringLiteral("Eigener TCP/IP-Port:"), meldung)) {
        feld = Edit_ClientPort;
        return false;
    }
    return true;
}

// agKeine must stay out of the list: with that radio ticked Art_zum_Speichern has to find nothing
// here and go on to the web GIS. The list is built on the first call and shared afterwards, so the
// reference stays valid.
const QList<int> &TS_Grafikanbindung::Speicherreihenfolge()
{
    static const QList<int> reihenfolge {agXMLIP, agRiwa, agCismet, agArcIMS, agBTGIS, agArcMap, agMapReader, agHDGIS};
    return reihenfolge;
}

// The order of the list decides, not the set: with agArcIMS and agRiwa both in it, agRiwa wins. On
// false art isn't touched, so the caller mustn't store it.
bool TS_Grafikanbindung::Art_zum_Speichern(const QSet<int> &gewaehlt, TWebGisVariante webGis, int &art)
{
    for (int a : Speicherreihenfolge())
        if (gewaehlt.contains(a)) {
            art = a;
            return true;
        }
    // Reached with "keine Grafikanbindung" ticked or no radio at all. So agKeine results only when
    // no web GIS is switched on; with GeoMedia the kind becomes agGeoMediaViewer.
    switch (webGis) {
    case TWebGisVariante::Keine: art = agKeine; return true;
    case TWebGisVariante::Intergraph: art = agWebGisIntergraph; return true;
    case TWebGisVariante::GeoMedia: art = agGeoMediaViewer; return true;
    case TWebGisVariante::IngradaWeb: art = agIngradaWeb; return true;
    // Breaks out to the false below, which keeps Speichern from overwriting the stored kind.
    case TWebGisVariante::VertisGIS: break;
    }
    return false;
}

void TS_Grafikanbindung::Speichern()
{
    T *m = Kontext.Modul;
    if (!m)
        return;
    QSet<int> gewaehlt;
    // The loop index doubles as the kind, and isChecked doesn't depend on visibility.
    for (int a = 0; a < m_radios.size(); ++a)
        if (m_radios.at(a)->isChecked())
            gewaehlt.insert(a);
    int art = agKeine;
    if (Art_zum_Speichern(gewaehlt, WebGis_Variante(Kontext), art))
        m->SetGrafikanbindung_ArtGrafikanbindung(art);

    // accessor values, visible or not
    if (CB_VexaLinkVersion->currentIndex() >= 0)
        m->SetVexaLink_VexaLinkVersion(quint8(CB_VexaLinkVersion->currentIndex()));
    // Needs an earlier Beim_Zeigen: without it the fields are still as the constructor left them,
    // and those texts would replace the stored ones.
    m_felder.speichern(*m);
    m->SetRiwaGIS_Terminalserver(CB_RiwaTerminalserver->isEnabled() && CB_RiwaTerminalserver->isChecked());

    // cached values
    m->Grafik_ServerIP = Edit_ServerIP->text();
    // toInt sets ok afresh on each call, so one flag serves both ports. Text that isn't a number
    // leaves the stored port as it is; the range 1 to 65535 is left to Pruefen.
    bool ok = false;
    if (const int port = Edit_ServerPort->text().trimmed().toInt(&ok); ok)
        m->Grafik_ServerPort = port;
    if (const int port = Edit_ClientPort->text().trimmed().toInt(&ok); ok)
        m->Grafik_ClientPort = port;
    m->Grafik_TimeOutVerbindungsaufbau = SE_TimeOutVerbindungsaufbau->value();
    m->Grafik_TimeOutAntwort = SE_TimeOutAntwort->value();
}

// Changes the edit only; the settings get the path in Speichern. An empty result from the dialog
// keeps the current entry.
void TS_Grafikanbindung::CismetDateiClick()
{
    // starts in the folder and with the name of the current entry, if any
    const QString datei = qz::einstellungen::Datei_Waehlen(
        this, QString(), QStringLiteral("TXT Dateien (*.txt);;Alle Dateien (*)"), Edit_CismetAustauschdatei->text());
    if (!datei.isEmpty())
        Edit_CismetAustauschdatei->setText(datei);
}

TEinstellungsseite *Erzeuge_TS_Grafikanbindung(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_Grafikanbindung(k, parent);
}
