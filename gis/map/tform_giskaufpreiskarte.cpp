/*
 * Holds one set of contract IDs and passes it to whichever map links the workstation has. A caller
 * first assigns the IDs, then calls a show operation; zeigen picks the link by the GIS kind, while
 * the two Grafik operations go by the active switches and the link object's two buttons instead.
 * What the links need from the main window comes through the hooks in m_u, which may be unset and
 * are tested before they are called here. Two static helpers build and take apart parcel keys
 * without using the assigned IDs.
 */
#include "gis/map/tform_giskaufpreiskarte.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/map/tdm_rbgis.h"
#include "gis/map/tdm_uvgis.h"
#include "gis/tcp/tcso_gis.h"
#include "gis/tgisbasis.h"

#include <QRegularExpression>

TForm_GISKaufpreiskarte::TForm_GISKaufpreiskarte(Umgebung umgebung)
    : m_u(std::move(umgebung))
{ }

void TForm_GISKaufpreiskarte::Vertraege_Zuweisen(const QString &vertragsIds)
{
    m_ids = vertragsIds;
    m_zugewiesen = true;
}

void TForm_GISKaufpreiskarte::pruefen() const
{
    // The flag is tested rather than the text, so an assigned empty ID string passes.
    if (!m_zugewiesen)
        throw qz::Exception(QStringLiteral("Es wurden noch keine Verträge zugewiesen."));
}

std::unique_ptr<qz::WaitWindow> TForm_GISKaufpreiskarte::warten(const QString &meldung) const
{
    // The window lasts as long as the returned object, so callers keep it in a local variable
    // until their work is done; without the hook they hold a null pointer.
    return m_u.Warten ? m_u.Warten(meldung) : nullptr;
}

void TForm_GISKaufpreiskarte::zeigen(const QString &liste)
{
    pruefen();
    // Only kinds 15 and 16 receive liste. An unset hook counts as kind 0, so the links below the
    // switch are still served.
    const int art = m_u.GIS_Art ? m_u.GIS_Art() : 0;
    switch (art) {
    case 2: Sende_Flurstuecke_DDE(); break;
    case 3:
    case 4: Starte_VexaLink_ArcMap(art); break;
    case 5: Schreibe_RiwaGIS_Datei(); break;
    case 6: Schreibe_BTGIS_Datei(); break;
    case 7: Starte_Cismet(); break;
    case 8: Schreibe_HDGIS_Datei(); break;
    case 9: Zeige_im_UVGIS(); break;
    case 11: Zeige_im_RBGIS(); break;
    case 13: StartGeomedia_Intergraph_ID(); break;
    case 14: StartGeomedia_Intergraph_Vertraege(); break;
    case 15: Starte_Ingrada(liste); break;
    case 16: Starte_VertiGIS_WebOffice(m_u, 1, liste); break;
    default: break; // 0, 1, 10, 12: nothing of their own here
    }
    if (m_u.CSO_GIS && m_u.CSO_GIS())
        Sende_an_CSO_GIS();
    if (m_u.GIS_Link && m_u.GIS_Link())
        Zeige_im_GISBasis();
}

void TForm_GISKaufpreiskarte::Zeige_im_GIS()
{
    zeigen(QString());
}

void TForm_GISKaufpreiskarte::Zeige_Liste_im_GIS(const QString &liste)
{
    zeigen(liste);
}

void TForm_GISKaufpreiskarte::Zeige_im_GIS_Grafik1()
{
    pruefen();
    if (m_u.SCGIS_Aktiv && m_u.SCGIS_Aktiv())
        Zeige_im_SCGIS();
    // The two-button link runs in addition to SC GIS, not instead of it, and only when it names
    // its buttons; mode 0 here and mode 1 in Zeige_im_GIS_Grafik2 tell the buttons apart.
    if (m_u.GIS_Link && m_u.GIS_Link() && !m_u.GIS_Link()->Zwei_Knoepfe().isEmpty())
        Zeige_im_GISZweiButtons(0);
}

void TForm_GISKaufpreiskarte::Zeige_im_GIS_Grafik2()
{
    pruefen();
    if (m_u.RBGIS_Aktiv && m_u.RBGIS_Aktiv())
        Zeige_im_RBGIS();
    if (m_u.GIS_Link && m_u.GIS_Link() && !m_u.GIS_Link()->Zwei_Knoepfe().isEmpty())
        Zeige_im_GISZweiButtons(1);
}

void TForm_GISKaufpreiskarte::Zeige_im_UVGIS()
{
    const auto w = warten(QStringLiteral("Flurstücksdaten werden selektiert und geschrieben."));
    if (!m_u.Datenbank)
        return;
    // TDM_UVGIS keeps only a reference to the settings, so e is declared first and destroyed last.
    TUVGISEinstellungen e(&m_u.Datenbank->Hauptdatenbank());
    TDM_UVGIS uv(e, m_u.Datenbank);
    uv.Browserpfad = m_u.Browserpfad;
    uv.Zeige_Vertraege(m_ids);
}

void TForm_GISKaufpreiskarte::Zeige_im_RBGIS()
{
    const auto w = warten(QStringLiteral("Flurstücksdaten werden selektiert und geschrieben."));
    if (!m_u.Datenbank)
        return;
    TRBGISEinstellungen e(&m_u.Datenbank->Hauptdatenbank());
    TDM_RBGIS rb(e);
    rb.Browserpfad = m_u.Browserpfad;
    rb.Zeige_Vertraege(m_ids);
}

void TForm_GISKaufpreiskarte::Zeige_im_SCGIS() { }

void TForm_GISKaufpreiskarte::Zeige_im_GISBasis()
{
    const auto w = warten(QStringLiteral("Flurstücksdaten werden selektiert und geschrieben."));
    if (TGISBasis *link = m_u.GIS_Link ? m_u.GIS_Link() : nullptr)
        link->Zeige_Vertraege(m_ids);
}

void TForm_GISKaufpreiskarte::Zeige_im_GISZweiButtons(int modus)
{
    const auto w = warten(QStringLiteral("Flurstücksdaten werden selektiert und geschrieben."));
    if (TGISBasis *link = m_u.GIS_Link ? m_u.GIS_Link() : nullptr)
        link->Starte_Button_Aktion(m_ids, modus);
}

void TForm_GISKaufpreiskarte::Sende_an_CSO_GIS()
{
    TCSO_GIS *cso = m_u.CSO_GIS ? m_u.CSO_GIS() : nullptr;
    if (!cso)
        return;
    // the criteria of the current search are not at hand here: none are sent
    const auto w = warten(QStringLiteral("Flurstücksdaten werden selektiert und übertragen."));
    cso->Sende_Anfrage(m_ids, {});
}

QString TForm_GISKaufpreiskarte::Erzeuge_Flurstueckskennzeichen(const QString &land, const QString &gemarkung,
                                                                const QString &flur, const QString &zaehler,
                                                                const QString &nenner, const QString &folge,
                                                                bool mitFolge)
{
    try {
        // An empty part takes its filler before any padding, so a missing denominator reads ____
        // and stays distinct from 0000. Land 05, district 1234, Flur 12, numerator 45, no
        // denominator and sequence 01 give 05123401200045____01.
        auto teil = [](const QString &wert, int breite, const QString &leer) {
            return wert.isEmpty() ? leer : TGISBasis::Nullen_Links(wert, breite);
        };
        QString k = teil(land, 2, QStringLiteral("00")) + teil(gemarkung, 4, QStringLiteral("0000"))
                    + teil(flur, 3, QStringLiteral("___")) + teil(zaehler, 5, QStringLiteral("00000"))
                    + teil(nenner, 4, QStringLiteral("____"));
        if (mitFolge)
            k += teil(folge, 2, QStringLiteral("__"));
        return k;
    } catch (const std::exception &e) {
        throw qz::Exception(QStringLiteral("Schlüssel konnte nicht erstellt werden. Exception: ") + qz::Meldung_Von(e));
    }
}

std::optional<TForm_GISKaufpreiskarte::Flurstueckskennzeichen> TForm_GISKaufpreiskarte::Zerlege_Flurstueckskennzeichen(
    const QString &kennzeichen, bool mitFolge)
{
    const QString k = kennzeichen.trimmed();
    QStringList teile; // district, Flur, numerator, denominator
    static const QRegularExpression getrennt(
        QStringLiteral("^..([^-/.]+)-([^-/.]+)-([^-/.]+)/([^-/.]+)(\\.[^-/.]*)?$"));
    if (const auto m = getrennt.match(k); m.hasMatch()) {
        teile = {m.captured(1), m.captured(2), m.captured(3), m.captured(4)};
    } else {
        // as written: land 2, district (4 or more), Flur 3, numerator 5,
        // denominator 4 and, with the sequence, 2 more
        const int ende = int(k.size()) - (mitFolge && k.size() >= 20 ? 2 : 0);
        // 20 characters with the sequence give ende 18 and bezirk 4, so the parts start at 2, 6, 9
        // and 14. With mitFolge a text under 20 characters is taken as having no sequence; with
        // mitFolge false, 20 characters mean a district key of 6.
        const int bezirk = ende - 2 - 3 - 5 - 4;
        if (bezirk < 1)
            return std::nullopt;
        teile = {k.mid(2, bezirk), k.mid(2 + bezirk, 3), k.mid(5 + bezirk, 5), k.mid(10 + bezirk, 4)};
    }
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression leer(QStringLiteral("^_+$"));
    for (int i = 0; i < teile.size(); ++i) {
        // a Flur or denominator the writer had none for
        if ((i == 1 || i == 3) && leer.match(teile[i]).hasMatch()) {
            teile[i].clear();
            continue;
        }
        // An underscore filler in the district or numerator is not excused above and fails here,
        // as does any other non-digit.
        if (!ziffern.match(teile[i]).hasMatch())
            return std::nullopt;
        // Zeros in front go, so that 00045 becomes 45; 0000 would vanish altogether and is set to
        // 0, which keeps a denominator of zero apart from one that is missing.
        teile[i].remove(QRegularExpression(QStringLiteral("^0+")));
        if (teile[i].isEmpty())
            teile[i] = QStringLiteral("0");
    }
    return Flurstueckskennzeichen {teile[0], teile[1], teile[2], teile[3]};
}
