/*
 * Passes contracts to a desktop GIS and takes parcel selections back, both through XML files named
 * in the settings. On the way out the parcels are queried, given their keys and written, and the
 * program starts only when a file was written. On the way back the keys in the answer are cut at
 * fixed places and the parts looked up to collect contract IDs. Building and cutting rely on one
 * key layout, so the two have to change together.
 */
#include "gis/links/taedgis.h"
#include "gis/links/gis_webgis.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/links/gis_austauschdatei.h"
#include "gis/links/gis_vertragsliste.h"

#include <QXmlStreamWriter>

#include <exception>

namespace {

const TDateiGISEinstellungen &aedDateien(const TGISEinstellungen &e)
{
    // The reference cast throws std::bad_cast for settings of another type. Zeige_Vertraege and
    // Lese_Selektion turn that into a warning.
    return dynamic_cast<const TDateiGISEinstellungen &>(e);
}

} // namespace

TAEDGIS::TAEDGIS(std::unique_ptr<TGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank)
    : TGISBasis(std::move(einstellungen), datenbank)
{ }

QString TAEDGIS::Erzeuge_Kennzeichen(const QString &land, const QString &gemarkung, const QString &flur,
                                     const QString &zaehler, const QString &nenner, const QString &folge)
{
    // Empty land, 1234, 12, 45, 1 and empty sequence give 00 1234 012 00045 001 00, joined without
    // blanks. The places read by Lese_Importdatei hold only while no part is wider than its field.
    return Nullen_Links(land.isEmpty() ? QStringLiteral("00") : land, 2) + Nullen_Links(gemarkung, 4)
           + Nullen_Links(flur, 3) + Nullen_Links(zaehler, 5) + Nullen_Links(nenner, 3)
           + Nullen_Links(folge.isEmpty() ? QStringLiteral("00") : folge, 2);
}

bool TAEDGIS::Schreibe_Exportdatei(const QString &vertragsIds)
{
    try {
        const QList<int> ids = qz::gis::Vertragsliste(vertragsIds);
        if (ids.isEmpty())
            return false;
        // DISTINCT writes a parcel once when several of the contracts hold rows that agree in the
        // selected columns.
        const QList<QVariantMap> zeilen = Zeilen(
            QStringLiteral("SELECT DISTINCT F.GEMARKUNGSSCHLUESSEL, F.GEMARKUNG, F.FLUR, F.FLURSTUCK_1, "
                           "F.FLURSTUCK_2, F.GK_H, F.GK_R FROM FLURSTUECKE F JOIN GRUNDBUCH GB ON F.ID_GRUNDBUCH "
                           "= GB.ID JOIN VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN = V.ID WHERE V.ID IN (%1)")
                .arg(qz::gis::Platzhalter(ids.size())),
            qz::gis::Werte(ids));
        if (zeilen.isEmpty())
            return false;
        auto text = [](const QVariantMap &z, const char *spalte) {
            return z.value(QString::fromLatin1(spalte)).toString().trimmed();
        };
        qz::gis::Schreibe_Austauschdatei(aedDateien(Einstellungen()).ExportFile.value, true, [&](QXmlStreamWriter &w) {
            w.writeStartElement(QStringLiteral("show"));
            for (const QVariantMap &z : zeilen) {
                w.writeStartElement(QStringLiteral("flurstueck"));
                w.writeTextElement(QStringLiteral("flstk_kennz"),
                                   Erzeuge_Kennzeichen(Einstellungen().Land.value, text(z, "GEMARKUNGSSCHLUESSEL"),
                                                       text(z, "FLUR"), text(z, "FLURSTUCK_1"), text(z, "FLURSTUCK_2"),
                                                       Einstellungen().Folge.value));
                const QString h = qz::gis::Zahl_Text(z.value(QStringLiteral("GK_H")));
                const QString r = qz::gis::Zahl_Text(z.value(QStringLiteral("GK_R")));
                // The element is written even without coordinates, then empty. GK_H stands before
                // GK_R, and one missing value drops both, so half a point cannot appear.
                w.writeTextElement(QStringLiteral("point"),
                                   !h.isEmpty() && !r.isEmpty() ? h + QLatin1Char(',') + r : QString());
                w.writeTextElement(QStringLiteral("Gemarkung"), text(z, "GEMARKUNGSSCHLUESSEL"));
                w.writeTextElement(QStringLiteral("Flur"), text(z, "FLUR"));
                w.writeTextElement(QStringLiteral("Zaehler"), text(z, "FLURSTUCK_1"));
                w.writeTextElement(QStringLiteral("Nenner"), text(z, "FLURSTUCK_2"));
                w.writeEndElement();
            }
            w.writeEndElement();
        });
        return true;
    } catch (const std::exception &e) {
        // Zeige_Vertraege puts its own text before this one, so the user sees both levels in one
        // message.
        throw qz::Exception(QStringLiteral("Exportdatei konnte nicht erstellt werden. Exception: ")
                            + qz::Meldung_Von(e));
    }
}

void TAEDGIS::Zeige_Vertraege(const QString &vertragsIds)
{
    try {
        const TDateiGISEinstellungen &e = aedDateien(Einstellungen());
        // without parcels the GIS would read the file of an earlier call
        if (!Schreibe_Exportdatei(vertragsIds)) {
            qz::MessageDlg(QStringLiteral("Zu den Verträgen sind keine Flurstücke erfasst; an das GIS wird nichts "
                                          "übergeben."),
                           qz::MessageType::Information, qz::DialogButton::Ok);
            return;
        }
        Starte_GIS_Programm(e.ExportEXE.value,
                            {QStringLiteral("datei=") + e.ExportFile.value, QStringLiteral("cmd=readXML")}, true);
    } catch (const std::exception &e) {
        qz::MessageDlg(QStringLiteral("Eine Verbindung zum GIS konnte nicht hergestellt werden.\r\nFehler: ")
                           + qz::Meldung_Von(e),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
    }
}

QStringList TAEDGIS::Lese_Importdatei()
{
    QStringList ids;
    // The path may not be empty here: a file without "show", or with an empty one, brings the
    // reader's warning.
    const QList<qz::XmlElement> schluessel = qz::gis::Lese_Importelemente(
        aedDateien(Einstellungen()).ImportFile.value, {QStringLiteral("response"), QStringLiteral("show")},
        QStringLiteral("flstk_kennz"));
    for (const qz::XmlElement &e : schluessel) {
        const QString k = e.text().trimmed();
        // The search takes the denominator before the numerator, hence the order of the cuts. In
        // 0012340120004500100 they are 1234 at 2, 012 at 6, 001 at 14 and 00045 at 9.
        Suche_Vertraege_zu_Flurstueck({k.mid(2, 4), k.mid(6, 3), k.mid(14, 3), k.mid(9, 5)}, ids);
    }
    // Meant for keys that match no contract. A list without keys passes silently, since the reader
    // has already reported a file it could not load.
    if (!schluessel.isEmpty() && ids.isEmpty())
        qz::MessageDlg(QStringLiteral("Den im GIS selektierten Flurstücken konnten keine Verträge zugeordnet werden."),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
    return ids;
}

// The selection comes from the file alone, so the command values are not read.
QStringList TAEDGIS::Lese_Selektion(const QStringList &)
{
    return qz::gis::Selektion_Lesen([this] { return Lese_Importdatei(); });
}
