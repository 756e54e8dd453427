#pragma once

// The selection of the SC GIS link: the SC GIS leaves the IDs of the
// contracts a user selected in its answer file (SCXmlOutput):
//
//   <response><show><ID>12</ID><ID>15</ID></show></response>
//
// where the element name (here "ID") is the setting PGAustauschfeld (a
// name, or a path of names below "show"). The IDs found in the history
// table of the purchase-price PostGIS database are the selection; each
// comes once. Messages go to the clerk through qz::Dialogs.

#include <QString>
#include <QStringList>

#include <memory>

class TPostGISDBConnection;
class TSCGISEinstellungen;

class TDM_SCGIS
{
public:
    // Keeps the settings (not owned) and makes the read-only connection to
    // the purchase-price database. The SC server's port and time-out must
    // be whole numbers when given: qz::EConvertError otherwise.
    explicit TDM_SCGIS(const TSCGISEinstellungen &einstellungen);
    ~TDM_SCGIS();

    // The contract IDs of the selection (texts), possibly none; the clerk
    // was told why when none came back.
    QStringList Lese_Selektierte_Vertraege();
    // The values of the exchange elements of the answer file in document
    // order; empty after the warning "Austauschdatei ... konnte nicht
    // geladen werden." or when "show" is empty. Raises qz::Exception when
    // the file has no element "response".
    QStringList Lese_Austauschwerte();

    // The SC server as the settings name it (host, port, read time-out in
    // milliseconds; 0 when not given).
    QString SC_Server;
    int SC_Port = 0;
    int SC_Timeout = 0;

private:
    void Verbindung_Freigeben();

    const TSCGISEinstellungen &m_einstellungen;
    std::unique_ptr<TPostGISDBConnection> m_verbindung;
};
