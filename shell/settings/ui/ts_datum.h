#pragma once

#include "shell/settings/ui/teinstellungsseite.h"

class QComboBox;
class QLabel;

// Settings page "&Datum": the format in which the program shows dates
// (standard settings, cached). The list offers the formats in German
// letters (t day, m month, j year); the store keeps the platform's letters
// (d, m, y).
class TS_Datum : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_Datum(TEinstellungskontext &kontext, QWidget *parent = nullptr);

    QComboBox *ComboBox_Datumsformat;
    QLabel *Label_Hinweis;

    void Laden() override;
    void Speichern() override;

    // Stored format -> list text: d/D to t, m/M to m, y/Y to j.
    static QString Anzeigeformat(const QString &gespeichert);
    // List text -> stored format: j/J to y, m/M to m, t/T to d.
    static QString Speicherformat(const QString &anzeige);
};

TEinstellungsseite *Erzeuge_TS_Datum(TEinstellungskontext &kontext, QWidget *parent);
