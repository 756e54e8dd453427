#pragma once

#include "shell/settings/ui/teinstellungsseite.h"

#include <functional>

class QButtonGroup;
class QLabel;
class QListWidget;
class QRadioButton;
class TQZBitBtn;

// Settings page "&Pfadeinstellungen": the folders of the file storage
// (module settings: eight cached, five written at once) and the two
// outside programs the program starts, the word processor for documents
// and the web browser (standard settings, cached).
//
// Each program has a detected installation and a manually chosen file. The
// word processor found is LibreOffice Writer on the search path (version
// text "LibreOffice"); the browser found is the desktop's default browser
// (version text "Standardbrowser"); a chosen file has the version text
// "Manuelle Suche". Without a stored program the detected one is adopted.
class TS_Pfadeinstellungen : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_Pfadeinstellungen(TEinstellungskontext &kontext, QWidget *parent = nullptr);

    // --- file storage ---------------------------------------------------------------------
    QListWidget *ListBox_Dateiablage; // entries: kind, tab, folder
    TQZBitBtn *Bt_Bearbeiten;
    QLabel *Label_Hinweis;
    QLabel *Label_Parameteraufruf;

    // --- word processor and browser ---------------------------------------------------------
    QRadioButton *RadioButton_Textverarbeitung;
    QRadioButton *RadioButton_Textverarbeitung_Manuell;
    QLabel *Label_Textverarbeitung;
    QLabel *Label_Textverarbeitung_Manuell;
    TQZBitBtn *Bt_Textverarbeitung_Suchen;
    TQZBitBtn *Bt_Textverarbeitung_Starten;
    QRadioButton *RadioButton_Browser;
    QRadioButton *RadioButton_Browser_Manuell;
    QLabel *Label_Browser;
    QLabel *Label_Browser_Manuell;
    TQZBitBtn *Bt_Browser_Suchen;
    TQZBitBtn *Bt_Browser_Starten;

    static const QString kVersionTextverarbeitung; // "LibreOffice"
    static const QString kVersionBrowser; // "Standardbrowser"
    static const QString kVersionManuell; // "Manuelle Suche"

    void Beim_Zeigen() override;
    void Laden() override;
    void Speichern() override;

    // The kinds of files in list order.
    static QStringList Dateiarten();
    // The folder of an entry (the text after the tab).
    static QString Ordner_von(const QString &eintrag);

    void ListBox_DateiablageClick();
    void Bt_BearbeitenClick();
    void Scrollbalken_Dateiablage();
    void Bt_Textverarbeitung_SuchenClick();
    void Bt_Browser_SuchenClick();
    void Bt_Textverarbeitung_StartenClick();
    void Bt_Browser_StartenClick();

    // Where the installations are looked for; tests replace them.
    static std::function<QString()> &Textverarbeitung_Finden();
    static std::function<QString()> &Browser_Finden();
    // LibreOffice Writer on the search path; empty when there is none.
    static QString Finde_Textverarbeitung();
    // The desktop's default web browser (the handler of web addresses in
    // the desktop's mimeapps.list, else $BROWSER, else x-www-browser or
    // xdg-open on the search path); empty when there is none.
    static QString Finde_Browser();

private:
    // The path of a detection when it names an existing file, else empty.
    static QString Bestehende_Datei(const QString &pfad);
    // Shows the path on the label, or disables the radio button and clears
    // the label when it names no existing file. True when it exists.
    static bool Pfad_Zeigen(QRadioButton *radio, QLabel *label, const QString &pfad);
    bool Programm_Gewaehlt(const QString &titel, QString &datei);

    int m_ausdehnung = 0; // horizontal extent of the list's entries
};

TEinstellungsseite *Erzeuge_TS_Pfadeinstellungen(TEinstellungskontext &kontext, QWidget *parent);
