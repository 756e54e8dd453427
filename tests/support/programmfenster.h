#pragma once

// The main window as the core sees it, for tests: the program's per-user
// settings on a database folder, and a record of what the core handed over.

#include "core/mainwindowlink.h"
#include "core/plausiprotokoll.h"
#include "core/tmodulspezifische_einstellungen.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace qz::test {

class ProgrammFenster : public MainWindowLink
{
public:
    explicit ProgrammFenster(const QString &folder)
    {
        settings.QZ_ModulName = QStringLiteral("Quendra");
        settings.Definiere_ModulRegKey();
        settings.SetPfad_Datenbank(folder);
        install(this);
    }
    ~ProgrammFenster() override { install(nullptr); }

    TModulspezifische_Einstellungen *Modulspezifische_Einstellungen() override { return &settings; }
    void Wartung_Ankuendigen() override { ++wartung; }
    void Information_Anzeigen() override { ++information; }
    void Set_Statuszeile(const QString &t) override { status = t; }
    void Set_Benutzer_ID(int id) override { benutzerId = id; }
    void Set_Rechteverwaltung(bool on) override { rechteverwaltung = on ? 1 : 0; }
    bool Stiller_Import() const override { return stumm; }
    bool Get_Change_Auswahl() const override { return changeAuswahl; }
    int Get_Benutzer_ID() const override { return benutzer > 0 ? benutzer : MainWindowLink::Get_Benutzer_ID(); }
    bool Show_SQL_Aktiv() const override { return sqlZeigen; }
    void Zeige_SQL(const QString &text) override { gezeigt << text; }
    void Zeige_Plausi_Protokoll(const TPlausiProtokoll &p) override { protokolle << p; }
    void Vertrag_Geschlossen_Melden(bool neu, int id) override { geschlossen << (neu ? -id : id); }
    Erfassungsumgebung Erfassung_Umgebung() const override { return umgebung; }
    void Zeige_Pfadeinstellungen() override
    {
        ++pfadeinstellungen;
        if (pfadeinstellungenAendern)
            pfadeinstellungenAendern(settings);
    }

    TModulspezifische_Einstellungen settings;
    // handed over by the core
    QString status;
    int benutzerId = -1;
    int rechteverwaltung = -1; // -1: never handed over
    int wartung = 0;
    int information = 0;
    int pfadeinstellungen = 0; // the path settings shown
    QStringList gezeigt;
    QList<TPlausiProtokoll> protokolle;
    QList<int> geschlossen; // closed contracts, new ones negative
    // answers of the window
    bool stumm = false;
    bool changeAuswahl = false;
    int benutzer = 0; // 0: the core's own answer
    bool sqlZeigen = false;
    Erfassungsumgebung umgebung; // GIS links, start switches, maintenance
    // what the clerk changes in the path settings
    std::function<void(TModulspezifische_Einstellungen &)> pfadeinstellungenAendern;
};

} // namespace qz::test
