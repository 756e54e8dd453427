#pragma once

// The call of the market-data shop for the comparison rent of a building:
// the shop's library ("Datenkiosk", entry "StarteVergleichsmiete") gets the
// request and the user's shop account and answers with the rent. Before
// the library is touched the account must be stored ("Email" and
// "Passwort" of the access settings) and the workstation must be online;
// otherwise the clerk is told so and the answer's notice says why. The
// library, once loaded, stays loaded for the rest of the run.

#include "buildings/vergleichsmiete.h"

#include <QString>
#include <QStringList>

#include <functional>

class TAufrufDatenkiosk
{
public:
    struct Konto {
        QString EMail;
        QString Passwort; // plain
    };
    // The stored shop account.
    std::function<Konto()> Konto_Lesen;
    // Whether the workstation is online (Pruefe_Internetverbindung unless
    // replaced).
    std::function<bool()> Internetverbindung;
    // The folders the library is looked for in, and its name.
    QStringList Ordner;
    QString Bibliothek = QStringLiteral("Datenkiosk");
    // The temporary folder of the file storage.
    QString Tempordner;

    TAufrufDatenkiosk();

    // Asks the shop. Kein_Modul when the library or its entry is missing,
    // Misserfolg when the account, the connection or the shop failed; the
    // answer's notice says what happened, its rent is the first number in
    // the German form ("12,5"; "0" when the shop gave none).
    qz::buildings::Abrufstatus Aufrufen(const qz::buildings::Vergleichsmietenanfrage &Anfrage,
                                        qz::buildings::Vergleichsmietenantwort &Antwort);

    // Whether the platform reports a connection to the internet; true when
    // it cannot tell (no network information on this system).
    static bool Pruefe_Internetverbindung();
    // Whether the shop's library was loaded in this run.
    static bool Geladen();
};
