/*
 * Hands contracts and their parcels to an external GIS program through one XML file and turns the
 * selection found in a second XML file into contract IDs. Capturing and showing share one path,
 * Starte_Button_Aktion, which sets Modus, has Schreibe_Exportdatei write the file and only then
 * starts the program. A capture that got that far without an error is remembered in
 * Letzte_Erfassung, which Vertrag_Geschlossen compares with the contract being closed. The way
 * back runs from Lese_Selektion through Lese_Importdatei.
 */
#include "gis/links/tpygis.h"
#include "gis/links/gis_webgis.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "gis/gis_einstellungsgruppen.h"
#include "gis/links/gis_austauschdatei.h"
#include "gis/links/gis_vertragsliste.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <exception>

namespace {

// The reference cast throws std::bad_cast when the settings are not of the file-based kind, so no
// caller has to test for null.
const TDateiGISEinstellungen &pyDateien(const TGISEinstellungen &e)
{
    return dynamic_cast<const TDateiGISEinstellungen &>(e);
}

const QString kKeineFlurstuecke =
    QStringLiteral("Zu den Verträgen sind keine Flurstücke erfasst; an das GIS wird nichts übergeben.");

} // namespace

// The settings move into the base class; later code must reach them through Einstellungen(), not
// through the parameter.
TPYGIS::TPYGIS(std::unique_ptr<TGISEinstellungen> einstellungen, qz::Datenbankdienst *datenbank)
    : TGISZweiButtonsBasis(std::move(einstellungen), datenbank, QStringLiteral("Digitalisieren"),
                           QStringLiteral("Anzeigen"), QStringLiteral("Kaufvertrag im GIS erfassen"),
                           QStringLiteral("Kaufvertrag im GIS anzeigen"))
{
    Freie_Selektion = true;
}

void TPYGIS::Zeige_Vertraege(const QString &vertragsIds)
{
    // Mode 1 leaves Letzte_Erfassung alone, so a new contract that was only shown still brings up
    // the question on closing.
    Starte_Button_Aktion(vertragsIds, 1);
}

void TPYGIS::Starte_Button_Aktion(const QString &vertragsIds, int modus)
{
    // Must be set before Schreibe_Exportdatei, which takes the mode from this member and not from
    // a parameter.
    Modus = modus;
    try {
        const QString programm = pyDateien(Einstellungen()).ExportEXE.value;
        // Tested before the export, so a missing program leaves the exchange file as it was.
        if (!QFileInfo(programm).isFile())
            throw qz::Exception(programm + QStringLiteral(" konnte nicht gefunden werden."));
        // without parcels the GIS would read the file of an earlier call
        if (!Schreibe_Exportdatei(vertragsIds)) {
            qz::MessageDlg(kKeineFlurstuecke, qz::MessageType::Information, qz::DialogButton::Ok);
            return;
        }
        Starte_GIS_Programm(programm, {}, false);
        // Reached only after the file was written and the start threw nothing; a failed capture
        // therefore stays unrecorded.
        if (modus == 0)
            Letzte_Erfassung = vertragsIds;
    } catch (const std::exception &e) {
        qz::MessageDlg(QStringLiteral("Eine Verbindung zum GIS konnte nicht hergestellt werden.\r\nFehler: ")
                           + qz::Meldung_Von(e),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
    }
}

void TPYGIS::Vertrag_Geschlossen(bool neuerVertrag, const QString &vertragsId)
{
    // The whole ID text is compared: after a capture of "12", closing new contract "12" asks
    // nothing, while closing new contract "13" asks.
    if (neuerVertrag && Letzte_Erfassung != vertragsId) {
        qz::MessageRequest frage;
        frage.caption = QStringLiteral("Vertrag im GIS Digitalisieren");
        frage.text = QStringLiteral("Für diesen Vertrag wurde noch keine Erfassung im GIS durchgeführt.\r\n"
                                    "Soll die Erfassung jetzt durchgeführt werden?");
        frage.type = qz::MessageType::Warning;
        frage.buttons = qz::DialogButton::Yes | qz::DialogButton::No;
        if (qz::Dialogs::current().message(frage) == qz::ModalResult::Yes)
            Starte_Button_Aktion(vertragsId, 0);
    }
    // Has to come after the question, because answering Yes runs a capture that sets the member
    // again.
    Letzte_Erfassung.clear();
}

// Returns false before the file is touched if there is nothing to export; real failures leave as
// an exception, which Starte_Button_Aktion shows as a warning.
bool TPYGIS::Schreibe_Exportdatei(const QString &vertragsIds)
{
    try {
        const QList<int> ids = qz::gis::Vertragsliste(vertragsIds);
        if (ids.isEmpty())
            return false;
        // Both columns are read under the alias REG_NR, so the writing code below need not know
        // which one was chosen.
        const QString nummer = Einstellungen().Verwende_Vertragsunternummer() ? QStringLiteral("V.REG_NR_STR")
                                                                              : QStringLiteral("V.REG_NR");
        // The inner joins drop contracts without parcels. Sorting by V.ID keeps the rows of a
        // contract together, which the grouping in the loop relies on.
        const QList<QVariantMap> zeilen = Zeilen(
            QStringLiteral("SELECT DISTINCT V.ID, F.ID AS FID, F.GEMARKUNGSSCHLUESSEL, F.GEMARKUNG, F.FLUR, "
                           "F.FLURSTUCK_1, F.FLURSTUCK_2, V.REG_JAHR, %1 AS REG_NR FROM FLURSTUECKE F JOIN "
                           "GRUNDBUCH GB ON F.ID_GRUNDBUCH = GB.ID JOIN VERTRAGSDATEN V ON GB.ID_VERTRAGSDATEN = "
                           "V.ID WHERE V.ID IN (%2) ORDER BY V.ID ASC, F.ID ASC")
                .arg(nummer, qz::gis::Platzhalter(ids.size())),
            qz::gis::Werte(ids));
        if (zeilen.isEmpty())
            return false;
        auto text = [](const QVariantMap &z, const char *spalte) {
            return z.value(QString::fromLatin1(spalte)).toString().trimmed();
        };
        qz::gis::Schreibe_Austauschdatei(pyDateien(Einstellungen()).ExportFile.value, false, [&](QXmlStreamWriter &w) {
            w.writeStartElement(QStringLiteral("show"));
            QString vertrag;
            for (const QVariantMap &z : zeilen) {
                // A new ID closes the previous contract and opens the next; the empty start value
                // marks the first row, where nothing is open yet. Rows (5, 1), (5, 2), (7, 3) give
                // contract 5 with two parcels and contract 7 with one.
                if (text(z, "ID") != vertrag) {
                    if (!vertrag.isEmpty()) {
                        w.writeEndElement(); // flurstuecke
                        w.writeEndElement(); // vertrag
                    }
                    vertrag = text(z, "ID");
                    w.writeStartElement(QStringLiteral("vertrag"));
                    w.writeTextElement(QStringLiteral("digitalisieren"),
                                       Modus == 0 ? QStringLiteral("1") : QStringLiteral("0"));
                    w.writeTextElement(QStringLiteral("reg_jahr"), text(z, "REG_JAHR"));
                    w.writeTextElement(QStringLiteral("reg_nr"), text(z, "REG_NR"));
                    w.writeStartElement(QStringLiteral("flurstuecke"));
                }
                w.writeStartElement(QStringLiteral("flurstueck"));
                w.writeTextElement(QStringLiteral("flur"), text(z, "FLUR"));
                w.writeTextElement(QStringLiteral("flurstueck_zaehler"), text(z, "FLURSTUCK_1"));
                w.writeTextElement(QStringLiteral("flurstueck_nenner"), text(z, "FLURSTUCK_2"));
                w.writeTextElement(QStringLiteral("gemarkung"), text(z, "GEMARKUNG"));
                w.writeTextElement(QStringLiteral("gemarkungsschluessel"), text(z, "GEMARKUNGSSCHLUESSEL"));
                w.writeEndElement();
            }
            // Closes the last contract, which the loop leaves open. One is certain to be open,
            // since empty results returned earlier.
            w.writeEndElement(); // flurstuecke
            w.writeEndElement(); // vertrag
            w.writeEndElement(); // show
        });
        return true;
    } catch (const std::exception &e) {
        throw qz::Exception(QStringLiteral("Exportdatei konnte nicht erstellt werden. Exception: ")
                            + qz::Meldung_Von(e));
    }
}

QStringList TPYGIS::Lese_Importdatei()
{
    QStringList ids;
    const QString datei = pyDateien(Einstellungen()).ImportFile.value;
    const QList<qz::XmlElement> vertraege =
        qz::gis::Lese_Importelemente(datei, {QStringLiteral("show")}, QStringLiteral("vertrag"));
    for (const qz::XmlElement &v : vertraege)
        Suche_Vertraege_zu_RegNr({v.firstChildElement(QStringLiteral("reg_jahr")).text().trimmed(),
                                  v.firstChildElement(QStringLiteral("reg_nr")).text().trimmed()},
                                 ids);
    // Warns only if the file named contracts and none was found; a file naming none gives an empty
    // list without this message.
    if (!vertraege.isEmpty() && ids.isEmpty())
        qz::MessageDlg(QStringLiteral("Den im GIS selektierten Flurstücken konnten keine Verträge zugeordnet werden."),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
    return ids;
}

QStringList TPYGIS::Lese_Selektion(const QStringList &)
{
    // The command list is ignored, as the selection comes from the import file alone.
    return qz::gis::Selektion_Lesen([this] { return Lese_Importdatei(); });
}
