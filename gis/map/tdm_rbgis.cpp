/*
 * Shows contracts by building a web address for the browser, and reads a selection back from an
 * XML exchange file. The two directions share only the settings: Zeige_Vertraege uses Erzeuge_URL,
 * Lese_Selektion uses Lese_Austauschdatei.
 */
#include "gis/map/tdm_rbgis.h"
#include "gis/links/gis_webgis.h"

#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/xmlbaum.h"
#include "gis/gis_einstellungsgruppen.h"

#include <QDebug>
#include <QFile>

#include <exception>

TDM_RBGIS::TDM_RBGIS(const TRBGISEinstellungen &einstellungen)
    : m_einstellungen(einstellungen)
{ }

// With address G, scale 500 and contract 12 the result is G?ID=12&SCALE=500; an empty scale leaves
// out the last part.
QString TDM_RBGIS::Erzeuge_URL(const QString &vertragsIds) const
{
    QString a;
    if (!m_einstellungen.GIS_URL.value.isEmpty())
        a = m_einstellungen.GIS_URL.value + QStringLiteral("?ID=") + vertragsIds;
    if (!m_einstellungen.Scale.value.isEmpty())
        a += QStringLiteral("&SCALE=") + m_einstellungen.Scale.value;
    return a;
}

void TDM_RBGIS::Zeige_Vertraege(const QString &vertragsIds)
{
    // Browserpfad may be unset, so it is tested before the call; an empty path is passed then.
    qz::gis::Im_Browser_Zeigen(Browserpfad ? Browserpfad() : QString(), [&] { return Erzeuge_URL(vertragsIds); });
}

QStringList TDM_RBGIS::Lese_Austauschdatei()
{
    const QString datei = m_einstellungen.XmlAustauschdatei.value;
    QFile f(datei);
    qz::XmlBaum d;
    bool geladen = f.open(QIODevice::ReadOnly);
    try {
        // Parsing is skipped if the file did not open; a parser exception is logged and then
        // counts as a failed load.
        geladen = geladen && d.datei_lesen(f);
    } catch (const std::exception &e) {
        qWarning().noquote() << e.what();
        geladen = false;
    }
    const qz::XmlElement antwort = d.documentElement();
    if (!geladen || antwort.tagName() != QLatin1String("response") || !antwort.hasChildNodes()) {
        qz::MessageDlg(QStringLiteral("Austauschdatei \" %1 \" konnte nicht geladen werden.").arg(datei),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
        return {};
    }
    QStringList ids;
    const qz::XmlElement zeigen = antwort.firstChildElement(QStringLiteral("show"));
    for (qz::XmlElement e = zeigen.firstChildElement(QStringLiteral("quendra_id")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("quendra_id"))) {
        // a contract ID is a whole number; anything else names no contract
        bool ok = false;
        const int id = e.text().trimmed().toInt(&ok);
        // Converting back from the number evens out the spelling: " 0012 " becomes "12". Repeated
        // IDs stay in the list.
        if (ok)
            ids << QString::number(id);
    }
    return ids;
}

QStringList TDM_RBGIS::Lese_Selektion()
{
    return qz::gis::Selektion_Lesen([this] { return Lese_Austauschdatei(); });
}
