/*
 * Turns the answer file of the SC GIS into the contract IDs that the history table knows.
 * Lese_Selektierte_Vertraege drives it: Lese_Austauschwerte walks the XML and yields raw texts,
 * these are reduced to distinct whole numbers, and one query over the read-only connection keeps
 * those with history rows. What goes wrong on this path ends in a message box instead of an
 * exception to the caller.
 */
#include "gis/postgis/tdm_scgis.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/xmlbaum.h"
#include "gis/postgis/tpostgisdbconnection.h"
#include "gis/postgis/tscgiseinstellungen.h"

#include <QFile>
#include <QSet>

#include <exception>

namespace {

// Blank text gives 0; any other text goes to StrToInt, which raises when it is no whole number.
int ganzzahl(const QString &text)
{
    return text.trimmed().isEmpty() ? 0 : qz::StrToInt(text);
}

} // namespace

// The numbers are converted in the initialiser list, so a malformed port stops construction before
// a connection object is made.
TDM_SCGIS::TDM_SCGIS(const TSCGISEinstellungen &einstellungen)
    : SC_Server(einstellungen.SCServer)
    , SC_Port(ganzzahl(einstellungen.SCPort))
    , SC_Timeout(ganzzahl(einstellungen.SCTimeout))
    , m_einstellungen(einstellungen)
{
    const TSCGISEinstellungen &e = einstellungen;
    m_verbindung = std::make_unique<TPostGISDBConnection>(e.PGKpsServer, e.PGKpsPort, e.PGKpsDatenbank,
                                                          e.PGKpsBenutzername, e.PGKpsPasswort, true);
}

// Defined here because the header just forward-declares TPostGISDBConnection, and unique_ptr needs
// the full type to delete it.
TDM_SCGIS::~TDM_SCGIS()
{
    Verbindung_Freigeben();
}

void TDM_SCGIS::Verbindung_Freigeben()
{
    if (m_verbindung)
        m_verbindung->Schliessen();
    m_verbindung.reset();
}

QStringList TDM_SCGIS::Lese_Austauschwerte()
{
    const QString pfad = m_einstellungen.SCXmlOutput;
    auto nichtGeladen = [&pfad] {
        qz::MessageDlg(QStringLiteral("Austauschdatei \" %1 \" konnte nicht geladen werden.").arg(pfad),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
        return QStringList();
    };
    QFile datei(pfad);
    qz::XmlBaum dokument;
    // An empty path, a file that cannot be opened and one that cannot be parsed share the same
    // warning.
    if (pfad.isEmpty() || !datei.open(QIODevice::ReadOnly) || !dokument.datei_lesen(datei))
        return nichtGeladen();
    const qz::XmlElement antwort = dokument.documentElement();
    if (antwort.tagName() != QLatin1String("response"))
        throw qz::Exception(QStringLiteral("Das Element \"response\" fehlt in der Austauschdatei."));
    if (!antwort.hasChildNodes())
        return nichtGeladen();
    const qz::XmlElement zeigen = antwort.firstChildElement(QStringLiteral("show"));
    if (zeigen.isNull())
        throw qz::Exception(QStringLiteral("Das Element \"show\" fehlt in der Austauschdatei."));
    // the exchange field names a child of "show" or a path of names below it
    QList<qz::XmlElement> ebene {zeigen};
    const QStringList namen = m_einstellungen.PGAustauschfeld.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (namen.isEmpty())
        return {};
    // With "Auswahl/ID" the level starts as "show", becomes its Auswahl children and then the ID
    // children of all of those, so repeated elements are followed too. A name without a match
    // empties the level and with it the result.
    for (const QString &name : namen) {
        QList<qz::XmlElement> naechste;
        for (const qz::XmlElement &e : ebene)
            for (qz::XmlElement k = e.firstChildElement(name.trimmed()); !k.isNull();
                 k = k.nextSiblingElement(name.trimmed()))
                naechste << k;
        ebene = naechste;
    }
    QStringList werte;
    for (const qz::XmlElement &e : ebene)
        werte << e.text().trimmed();
    return werte;
}

QStringList TDM_SCGIS::Lese_Selektierte_Vertraege()
{
    QStringList ergebnis;
    try {
        const QStringList werte = Lese_Austauschwerte();
        if (werte.isEmpty())
            return ergebnis;
        // a contract ID is a whole number: anything else names no contract
        QList<int> ids;
        QSet<int> gesehen;
        // The texts 12, 15, abc, 12 leave the IDs 12 and 15.
        for (const QString &w : werte) {
            bool ok = false;
            const int id = w.toInt(&ok);
            if (ok && !gesehen.contains(id)) {
                gesehen.insert(id);
                ids << id;
            }
        }
        QVector<TPostGISDBConnection::Zeile> zeilen;
        // Without a valid ID the query is skipped, because IN () is not valid SQL; zeilen stays
        // empty and leads to the warning below.
        if (!ids.isEmpty()) {
            QStringList platzhalter;
            QVariantList gebunden;
            for (int id : ids) {
                platzhalter << QStringLiteral("?");
                gebunden << id;
            }
            zeilen = m_verbindung->Abfrage(
                QStringLiteral("SELECT DISTINCT \"id_vertragsdaten\" FROM %1 WHERE \"id_vertragsdaten\" IN (%2)")
                    .arg(TPostGISDBConnection::Tabelle(m_einstellungen.PGHistorieTab),
                         platzhalter.join(QStringLiteral(", "))),
                gebunden);
        }
        if (zeilen.isEmpty()) {
            qz::MessageDlg(
                QStringLiteral("Den im GIS selektierten Flurstücken konnten keine Verträge zugeordnet werden."),
                qz::MessageType::Warning, qz::DialogButton::Ok);
            return ergebnis;
        }
        for (const TPostGISDBConnection::Zeile &z : zeilen)
            ergebnis << z.text(QStringLiteral("id_vertragsdaten"));
    } catch (const std::exception &e) {
        qz::MessageDlg(QStringLiteral("Importieren der Austauschdatei fehlgeschlagen.Exception: ") + qz::Meldung_Von(e),
                       qz::MessageType::Warning, qz::DialogButton::Ok);
    }
    return ergebnis;
}
