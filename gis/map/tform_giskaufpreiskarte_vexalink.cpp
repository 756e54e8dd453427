// The Vexa link of the purchase-price map (kinds 2, 3 and 4): the parcels of
// the assigned contracts go to an ESRI-based GIS through the link component,
// as one command to its conversation (kind 2, ArcIMS) or as two exchange
// files and the component's start (kinds 3 ArcMap and 4 MapReader).

#include "gis/map/tform_giskaufpreiskarte.h"

#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "gis/gis_abfrage.h"
#include "gis/links/gis_austauschdatei.h"
#include "gis/links/gis_vertragsliste.h"
#include "platform/text/numberformat.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString vxText(const QVariantMap &z, const char *spalte)
{
    const QVariant v = z.value(QString::fromLatin1(spalte));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The parcels of the contracts with the columns named.
QList<QVariantMap> vxParzellen(qz::Datenbankdienst *datenbank, const QString &vertragsIds, const QString &spalten)
{
    const QList<int> ids = qz::gis::Vertragsliste(vertragsIds);
    if (ids.isEmpty())
        return {};
    return qz::gis::Abfrage(datenbank,
                            QStringLiteral("SELECT %1 FROM FLURSTUECKE F JOIN GRUNDBUCH G ON F.ID_GRUNDBUCH = G.ID "
                                           "WHERE G.ID_VERTRAGSDATEN IN (%2) ORDER BY G.ID_VERTRAGSDATEN, G.ID, F.ID")
                                .arg(spalten, qz::gis::Platzhalter(ids.size())),
                            qz::gis::Werte(ids));
}

// A coordinate in the text form of the field (the decimal comma, no fixed
// number of decimals); empty when null.
QString vxKoordinate(const QVariant &v)
{
    return v.isNull() ? QString() : qz::text::floatToStr(v.toDouble());
}

} // namespace

QString TForm_GISKaufpreiskarte::Vexa_DDE_Befehl(const Umgebung &u, const QString &vertragsIds)
{
    if (!u.Modul)
        return QString();
    const TModulspezifische_Einstellungen &m = *u.Modul;
    const QString trenner = m.GetVexaLink_Flurstuecktrenner();
    if (m.GetVexaLink_VexaLinkVersion() == 1) {
        QStringList texte;
        for (const QVariantMap &f : vxParzellen(u.Datenbank, vertragsIds, QStringLiteral("F.GIS_INFOTEXT")))
            texte << vxText(f, "GIS_INFOTEXT");
        return m.GetVexaLink_Schnittstelle() + QLatin1Char('#') + texte.join(trenner);
    }
    const QString feld = m.GetVexaLink_Feldtrennzeichen();
    const QString land = u.GIS_Land ? u.GIS_Land() : QString();
    const QString folge = u.GIS_Folge ? u.GIS_Folge() : QString();
    QStringList parzellen;
    for (const QVariantMap &f :
         vxParzellen(u.Datenbank, vertragsIds,
                     QStringLiteral("F.GEMARKUNG, F.GEMARKUNGSSCHLUESSEL, F.FLUR, F.FLURSTUCK_1, F.FLURSTUCK_2"))) {
        // the district name stands in for a missing district key
        const QString bezirk = f.value(QStringLiteral("GEMARKUNGSSCHLUESSEL")).isNull()
                                   ? vxText(f, "GEMARKUNG")
                                   : vxText(f, "GEMARKUNGSSCHLUESSEL");
        parzellen << QStringList {land, bezirk, vxText(f, "FLUR"), vxText(f, "FLURSTUCK_1"), vxText(f, "FLURSTUCK_2"),
                                  folge}
                         .join(feld);
    }
    return parzellen.join(trenner);
}

void TForm_GISKaufpreiskarte::Sende_Flurstuecke_DDE()
{
    if (!m_u.Modul)
        return;
    QString befehl;
    {
        const auto w = warten(QStringLiteral("Flurstücksdaten werden selektiert und übergeben."));
        befehl = Vexa_DDE_Befehl(m_u, m_ids);
    }
    // whether the component took the command is not looked at
    if (m_u.Connector)
        m_u.Connector(m_u.Modul->GetVexaLink_DDEClientClientName(), m_u.Modul->GetVexaLink_DDEClientThema(), {befehl});
}

void TForm_GISKaufpreiskarte::Starte_VexaLink_ArcMap(int art)
{
    if (!m_u.Modul)
        return;
    const TModulspezifische_Einstellungen &m = *m_u.Modul;
    QString ordner = m.GetVexaLink_Pfad();
    Erzeuge_Verzeichnisse(ordner);
    if (!ordner.endsWith(QLatin1Char('/')) && !ordner.endsWith(QLatin1Char('\\')))
        ordner += QLatin1Char('/');
    const QString infodatei = ordner + m.GetVexaLink_Datei();
    {
        const auto w = warten(QStringLiteral("Flurstücksdaten werden selektiert und übergeben."));
        QStringList info {QStringLiteral("INFOTEXT")};
        QStringList koordinaten {QStringLiteral("ID;Rechtswert;Hochwert;")};
        int nr = 0;
        for (const QVariantMap &f :
             vxParzellen(m_u.Datenbank, m_ids, QStringLiteral("F.GIS_INFOTEXT, F.GK_R, F.GK_H"))) {
            info << vxText(f, "GIS_INFOTEXT");
            koordinaten << QStringLiteral("%1;%2;%3;")
                               .arg(++nr)
                               .arg(vxKoordinate(f.value(QStringLiteral("GK_R"))),
                                    vxKoordinate(f.value(QStringLiteral("GK_H"))));
        }
        qz::gis::Schreibe_Textzeilen(infodatei, info);
        qz::gis::Schreibe_Textzeilen(ordner + QStringLiteral("vexalink_view.csv"), koordinaten);
    }
    // the component: an outside program of the program folder
    const QString komponente =
        art == 4 ? QStringLiteral("MapReader.clsMapReader") : QStringLiteral("VexaLink_ArcMap.IConnect");
    QString programmordner = m_u.Programmordner ? m_u.Programmordner() : QString();
    if (!programmordner.isEmpty() && !programmordner.endsWith(QLatin1Char('/')))
        programmordner += QLatin1Char('/');
    const QString programm = programmordner + komponente;
    if (!QFileInfo(programm).isFile() || !m_u.Starte_Mit_Eingabe
        || !m_u.Starte_Mit_Eingabe(programm, {m.GetVexaLink_Schnittstelle(), QDir::toNativeSeparators(infodatei)}, {}))
        throw qz::Exception(
            QStringLiteral("Die Komponente \"%1\" ist nicht vorhanden (%2).").arg(komponente, programm));
}
