#pragma once

#include "shell/updatecheck.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TModulspezifische_Einstellungen;

// What the main window hands to the about box.
struct TInfoScreenAngaben {
    // A program extension row: name and version; an empty name adds no row.
    struct Erweiterung {
        QString Name;
        QString Version;
    };

    QString Version = qz::kQuendraVersion;
    // LegalCopyright of the program's version data; its first four
    // characters (the year) are shown.
    QString LegalCopyright;
    // The active GIS link, when its settings carry an extension entry.
    Erweiterung GIS_Anbindung;
    // Asks the cadastre settings for the current ALKIS interface marked for
    // display; null or an empty name: no row. An error while asking is
    // ignored.
    std::function<Erweiterung()> ALKIS_Schnittstelle;
    // The settings the update check reads (proxy, server); null: the
    // defaults (no proxy).
    const TModulspezifische_Einstellungen *Einstellungen = nullptr;
};

// The about box: version and copyright year, the maker's contact block,
// the program extensions in use, and the check for a newer version.
class TInfoScreenF : public QDialog
{
    Q_OBJECT
public:
    explicit TInfoScreenF(QWidget *owner = nullptr);

    // Shows the box modally, filled from the main window's data; frees it
    // at the end.
    static void Anzeigen(QWidget *owner, const TInfoScreenAngaben &angaben);
    // Takes version, copyright and the extension rows of the data.
    void Angaben_Uebernehmen(const TInfoScreenAngaben &angaben);

    // --- set by the caller before showing ------------------------------------
    QString Version;
    QString Copyright;
    const TModulspezifische_Einstellungen *Einstellungen = nullptr;

    // --- controls -----------------------------------------------------------------
    QTabWidget *PageControl1;
    QWidget *TabSheet_Programminformation;
    QWidget *TabSheet_Programmerweiterungen;
    QLabel *Image_Produkt;
    QLabel *Label_Produkt;
    QLabel *Label_Zeile1;
    QLabel *Label_Zeile2;
    QLabel *Label_Version;
    QPushButton *Button_Update;
    QLabel *Label_NeusteVersion;
    QLabel *Label_Download;
    QLineEdit *Edit_Link;
    QLabel *Label_Anschrift;
    QLabel *Label_EMail;
    QLabel *Label_Web;
    QLabel *Label_Copyright;
    QTableWidget *StringGrid_Erweiterungen;
    QPushButton *Button_OK;

    // rows written into the extension grid
    int Anzahl_Erweiterungen = 0;

    // Writes a row into the grid: the first into the grid's one empty row,
    // each further one into a new last row.
    void Fuege_Erweiterung_Hinzu(const QString &name, const QString &version);
    // Starts a check for a newer version; its end goes to
    // Zeige_Updateergebnis while the box is open.
    void Starte_Updatepruefung();
    void Zeige_Updateergebnis(TUpdateCheckThread *sender);

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_zentriert = false;
};
