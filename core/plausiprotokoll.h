#pragma once

#include <QString>
#include <QStringList>

// What the protocol window of a plausibility run shows.
struct TPlausiProtokoll {
    QStringList Zeilen; // the memo, line by line
    QString Dateiname_Teil; // stem of the file name: REG_NR_STR + "_" + REG_JAHR
    QString Titel; // "Vertrag :" + REG_NR_STR + "/" + REG_JAHR
    QString Pruefdatum; // "Prüfdatum: " + date and time
    QString Erfolgreich; // passed + "/" + n
    QString Fehlerhaft; // failures + "/" + n
    QStringList Pruefungen; // rule name + ": " + description
    QStringList Ergebnisse; // "Erfolgreich" or "Fehlgeschlagen", parallel to Pruefungen
};
