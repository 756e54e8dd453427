/*
 * Links contracts and their parcels to a browser GIS in both directions. Outward, contract IDs
 * become parcel rows from the database, the rows become fixed-width keys, and the keys become the
 * keylist of the address that Zeige_Vertraege opens. Inward, Lese_Selektion runs
 * Lese_Austauschdatei, which looks up the contracts of each key in the exchange file and gathers
 * their IDs in one list. Both directions share the same key layout, so a width changed in
 * Erzeuge_Kennzeichen must change in Suche_Vertraege_zu_Kennzeichen too.
 */
#include "gis/map/tdm_uvgis.h"
#include "gis/links/gis_webgis.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "gis/gis_abfrage.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/links/gis_austauschdatei.h"
#include "gis/links/gis_vertragsliste.h"
#include "gis/tgisbasis.h"

#include <exception>

// Both arguments are kept without ownership, the settings as a reference, so they must outlive
// this object.
TDM_UVGIS::TDM_UVGIS(const TUVGISEinstellungen &einstellungen, qz::Datenbankdienst *datenbank)
    : m_einstellungen(einstellungen)
    , m_datenbank(datenbank)
{ }

QString TDM_UVGIS::Erzeuge_Kennzeichen(const QString &gemarkung, const QString &flur, const QString &zaehler,
                                       const QString &nenner) const
{
    // An empty land code counts as 00. Land 05, district 1234, Flur 12, numerator 45 and
    // denominator 1 give 051234012000450001.
    const QString land = m_einstellungen.BundeslandKennung.value;
    return TGISBasis::Nullen_Links(land.isEmpty() ? QStringLiteral("00") : land, 2)
           + TGISBasis::Nullen_Links(gemarkung, 4) + TGISBasis::Nullen_Links(flur, 3)
           + TGISBasis::Nullen_Links(zaehler, 5) + TGISBasis::Nullen_Links(nenner, 4);
}

QString TDM_UVGIS::Erzeuge_Schluesselliste(const QString &vertragsIds)
{
    const QList<int> ids = qz::gis::Vertragsliste(vertragsIds);
    // Without IDs the IN list would have no placeholder, so the query is skipped and the key list
    // stays empty.
    if (ids.isEmpty())
        return QString();
    QStringList liste;
    // DISTINCT keeps a parcel that hangs on several of the contracts from appearing twice. Each
    // row adds the object name and its key, so two parcels give object,key1,object,key2.
    for (const QVariantMap &z : qz::gis::Abfrage(
             m_datenbank,
             QStringLiteral("SELECT DISTINCT F.GEMARKUNGSSCHLUESSEL, F.FLUR, F.FLURSTUCK_1, F.FLURSTUCK_2 FROM "
                            "FLURSTUECKE F JOIN GRUNDBUCH GB ON F.ID_GRUNDBUCH = GB.ID JOIN VERTRAGSDATEN V ON "
                            "GB.ID_VERTRAGSDATEN = V.ID WHERE V.ID IN (%1)")
                 .arg(qz::gis::Platzhalter(ids.size())),
             qz::gis::Werte(ids)))
        liste << m_einstellungen.GDBObject.value + QLatin1Char(',')
                     + Erzeuge_Kennzeichen(z.value(QStringLiteral("GEMARKUNGSSCHLUESSEL")).toString().trimmed(),
                                           z.value(QStringLiteral("FLUR")).toString().trimmed(),
                                           z.value(QStringLiteral("FLURSTUCK_1")).toString().trimmed(),
                                           z.value(QStringLiteral("FLURSTUCK_2")).toString().trimmed());
    return liste.join(QLatin1Char(','));
}

QString TDM_UVGIS::Erzeuge_URL(const QString &vertragsIds)
{
    const TUVGISEinstellungen &e = m_einstellungen;
    QString a = e.Server.value;
    if (!e.Port.value.isEmpty())
        a += QLatin1Char(':') + e.Port.value;
    return a + QLatin1Char('/') + e.Service.value + QStringLiteral("/ObjektAnzeige?appid=") + e.AppID.value
           + QStringLiteral("&keylist=") + Erzeuge_Schluesselliste(vertragsIds);
}

void TDM_UVGIS::Zeige_Vertraege(const QString &vertragsIds)
{
    qz::gis::Im_Browser_Zeigen(Browserpfad ? Browserpfad() : QString(), [&] { return Erzeuge_URL(vertragsIds); });
}

void TDM_UVGIS::Suche_Vertraege_zu_Kennzeichen(const QString &k, QStringList &ziel)
{
    try {
        // The cuts mirror Erzeuge_Kennzeichen: 051234012000450001 gives Flur 012, numerator 00045,
        // denominator 0001 and district 1234. The land code at positions 0 and 1 is not compared.
        const QList<TGISBasis::Bedingung> teile {
            TGISBasis::Bedingung_Zahl(QStringLiteral("F.FLUR"), k.mid(6, 3)),
            TGISBasis::Bedingung_Text(QStringLiteral("F.FLURSTUCK_1"), k.mid(9, 5)),
            TGISBasis::Bedingung_Text(QStringLiteral("F.FLURSTUCK_2"), k.mid(14, 4)),
            TGISBasis::Bedingung_Text(QStringLiteral("F.GEMARKUNGSSCHLUESSEL"), k.mid(2, 4))};
        QStringList texte;
        QVariantList werte;
        // Texts and values are collected in one pass so that the bound values keep the order of
        // the conditions.
        for (const TGISBasis::Bedingung &b : teile) {
            texte << b.Text;
            werte << b.Werte;
        }
        ziel << qz::gis::Erste_Spalte(
            m_datenbank,
            QStringLiteral("SELECT V.ID FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON F.ID_GRUNDBUCH "
                           "= GB.ID JOIN VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN = V.ID WHERE ")
                + texte.join(QStringLiteral(" AND ")),
            werte);
    } catch (const std::exception &e) {
        throw qz::Exception(QStringLiteral("Schlüssel konnte nicht zugeordnet werden. Exception: ")
                            + qz::Meldung_Von(e));
    }
}

QStringList TDM_UVGIS::Lese_Austauschdatei()
{
    QStringList ids;
    const QList<qz::XmlElement> schluessel = qz::gis::Lese_Importelemente(
        m_einstellungen.XmlAustauschdatei.value, {QStringLiteral("response"), QStringLiteral("show")},
        QStringLiteral("flstk_kennz"), true);
    for (const qz::XmlElement &e : schluessel)
        Suche_Vertraege_zu_Kennzeichen(e.text().trimmed(), ids);
    // Warns only when keys were read but none led to a contract; a file without keys gets no
    // message here.
    if (!schluessel.isEmpty() && ids.isEmpty())
        qz::MessageDlg(QStringLiteral("Den im GIS selektierten Flurstücken konnten keine Verträge zugeordnet werden."),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
    return ids;
}

QStringList TDM_UVGIS::Lese_Selektion()
{
    return qz::gis::Selektion_Lesen([this] { return Lese_Austauschdatei(); });
}
