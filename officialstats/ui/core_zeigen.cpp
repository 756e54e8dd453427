/*
 * Collects folders, credentials and the proxy setting into one environment and runs the connector
 * dialog on it modally. The shorter overload only supplies the stored credentials and delegates to
 * the longer one.
 */
#include "officialstats/ui/core_zeigen.h"

#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/qz_allgemein.h"
#include "officialstats/ui/tform_core.h"
#include "widgets/forms/ui/tform_std.h"

#include <QCoreApplication>

namespace qz::officialstats {

void Core_Zeigen(QWidget *besitzer, Dienste &dienste, int id, const QString &benutzer, const QString &passwort)
{
    TModulspezifische_Einstellungen &m = dienste.Einstellungen.Modulspezifische_Einstellungen();
    TCoreSenden::Umgebung u;
    const QString programm = TForm_Std::Dienste().Programmpfad;
    // An empty configured program path falls back to the folder of the running executable.
    u.Programmordner = programm.isEmpty() ? QCoreApplication::applicationDirPath() : programm;
    u.Statistikordner = m.Pfad_Statistiken;
    u.Benutzer = benutzer;
    u.Passwort = passwort;
    u.Proxy = m.GetProxy_Aktiv();
    u.Oeffnen = [](const QString &datei) { Oeffne_Datei(datei); };
    // The environment is moved into the dialog, so u must not be read after this line.
    TForm_Core f(besitzer, dienste.Datenbank, id, std::move(u));
    f.exec();
}

void Core_Zeigen(QWidget *besitzer, Dienste &dienste, int id)
{
    TModulspezifische_Einstellungen &m = dienste.Einstellungen.Modulspezifische_Einstellungen();
    Core_Zeigen(besitzer, dienste, id, m.GetCore_Benutzer(), m.Core_Kennwort());
}

} // namespace qz::officialstats
