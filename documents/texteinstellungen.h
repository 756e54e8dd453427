#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace qz {
struct Dienste;
}

namespace qz::documents {

// What the document generation reads from the settings when its dialog is
// shown: folders (each ending with a separator), letterhead, page number,
// staff list, the logged-in user and whether documents are opened.
struct Texteinstellungen {
    QString Pfad_Textvorlagen;
    QString Pfad_Kaufpreisauskuenfte;
    QString Pfad_Statistiken;
    QString Pfad_Auswertungen;
    QString Pfad_Temp;
    std::array<QString, 10> Name_GAA;
    int Name_GAA_Position = 2;
    bool Seitenzahl_Ja = true;
    QString Seitenzahl_Text = QStringLiteral("Seite");
    int Seitenzahl_Format = 2;
    QStringList Mitarbeiter_Kuerzel; // parallel lists
    QStringList Mitarbeiter_Namen;
    QString Benutzer;
    QString Datumsformat = QStringLiteral("dd.mm.yyyy");
    bool Word_Starten = true;

    // The settings of the running program (module and workstation settings,
    // the logged-in user and the database setting of the run's services;
    // without them no user, and documents are opened).
    static Texteinstellungen Aus_Programm(qz::Dienste *Programm);
};

} // namespace qz::documents
