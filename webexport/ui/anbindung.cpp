/*
 * Hooks the export and its master-data dialog into the main window by storing two callbacks in the
 * TMainF_Anbindung. Both fetch the services anew on each call and do without their work when there
 * are none.
 */
#include "webexport/ui/anbindung.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "webexport/tzkps_exporter.h"
#include "webexport/ui/tform_stammdaten_zkps_export.h"

#include <QDir>

namespace qz::webexport {

std::function<int(QDialog &)> &Stammdaten_Zeigen()
{
    // The static object outlives the call, so a function assigned through the returned reference
    // serves every later dialog.
    static std::function<int(QDialog &)> zeigen = [](QDialog &d) { return d.exec(); };
    return zeigen;
}

void Anbinden(mainf::TMainF_Anbindung &anbindung, std::function<qz::Dienste *()> dienste)
{
    // Captures dienste by value, because the callback runs after Anbinden has returned.
    anbindung.ZKPS_Export = [dienste](const QString &zielordner,
                                      bool auswahl) -> std::unique_ptr<mainf::ZKPS_Exporter> {
        // Covers both an empty function and a null result; the caller then gets a null exporter.
        qz::Dienste *d = dienste ? dienste() : nullptr;
        if (!d)
            return nullptr;
        // the office's folders: its picture folder and the file store beside the program
        TModulspezifische_Einstellungen &m = d->Einstellungen.Modulspezifische_Einstellungen();
        const QStringList ablage {m.GetPfad_Bilder(), QDir(m.ModulPfad).filePath(QStringLiteral("Dateiablage"))};
        return std::make_unique<TZKPS_Exporter>(d->Datenbank, zielordner, auswahl, ablage);
    };
    // The table finds the dialog by this name; the int argument is not used.
    anbindung.Fenster[QStringLiteral("TForm_Stammdaten_ZKPS_Export")] = [dienste](QWidget *besitzer, int) {
        qz::Dienste *d = dienste ? dienste() : nullptr;
        if (!d) {
            Funktion_Nicht_Verfuegbar();
            return 0;
        }
        // Lives on the stack, so the function put in by Stammdaten_Zeigen must be finished with it
        // on return.
        TForm_Stammdaten_ZKPS_Export dialog(besitzer, d->Datenbank);
        return Stammdaten_Zeigen()(dialog);
    };
}

} // namespace qz::webexport
