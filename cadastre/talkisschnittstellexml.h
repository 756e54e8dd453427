#pragma once

#include "cadastre/talkisresponse.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TAlkisRequest;
namespace qz {
class Einstellungsdienst;
}

// One request cycle with the outside cadastre client: the request file is
// written into the working folder "alkis" below the temp folder, the client
// (alkis/ALKIS.jar below the program folder, run by the Java runtime on the
// search path) is started with the request and answer file names and
// awaited, and status and answer are read.
class TAlkisSchnittstelleXML
{
public:
    // programmordner: where the folder "alkis" lies (empty: the folder of
    // the running program)
    explicit TAlkisSchnittstelleXML(qz::Einstellungsdienst &Einstellungen, const QString &Programmordner = QString());

    // The working folder (made readable by its owner only), or empty when
    // it cannot be made.
    QString Ermittle_Alkis_Ordner() const;
    // Runs one cycle; the caller owns the response. Raises the EAlkis...
    // exceptions.
    std::unique_ptr<TAlkisResponse> Fuehre_Anfrage_Aus(TAlkisRequest &Anfrage);

    const QString &Client() const { return m_client; }
    // The message of the exception raised when the client file is missing.
    static QString Meldung_Client_Fehlt();
    // The program folder when none is given (empty: the running program's;
    // tests put their stand-in client elsewhere).
    static QString &Standard_Programmordner();

    // How long the client may run before it is ended (milliseconds).
    int Zeitlimit = 5 * 60 * 1000;
    // Asked while the client runs (the cancel button of the wait window):
    // true ends the client.
    std::function<bool()> Abgebrochen;

    // How a client run ended.
    enum class Ende { Beendet, Nicht_Gestartet, Zeitlimit, Abgebrochen };
    // Starts the client through the Java runtime and waits for its end;
    // a failed start is shown as a warning.
    static Ende Starte_Alkis_Client(const QString &Programm, const QStringList &Argumente, int Zeitlimit,
                                    const std::function<bool()> &Abgebrochen);

private:
    qz::Einstellungsdienst &m_einstellungen;
    QString m_client;
};
