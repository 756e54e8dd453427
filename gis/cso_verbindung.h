#pragma once

// What the main window uses of the CSO GIS link (the link window with its
// TCP server, TCSO_GIS): start the server, ask whether a request arrived,
// and take the contracts of the last request.

#include <QStringList>

namespace qz::gis {

class CSO_Verbindung
{
public:
    virtual ~CSO_Verbindung() = default;
    // Starts the TCP server on the port of the link's settings (one
    // connection at a time).
    virtual void Starte_Server() = 0;
    // Whether a request arrived since the last call; clears the report.
    // Called on the user-interface thread while the server threads set it.
    virtual bool Anfrage_Eingegangen() = 0;
    // The contract IDs of the last request; the link reports its own
    // warnings and errors and returns an empty list then.
    virtual QStringList Lese_Selektion() = 0;
};

} // namespace qz::gis
