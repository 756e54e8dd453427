#include "documents/ui/anbindung.h"

#include "core/dialogs.h"
#include "core/mainf_anbindung.h"
#include "core/qzexception.h"
#include "documents/ui/generatoren_erbbau_register.h"
#include "documents/ui/generatoren_freie_selektion.h"
#include "documents/ui/generatoren_kaufpreisauskunft.h"
#include "documents/ui/tform_fragebogen_rtf.h"
#include "documents/ui/tform_texterzeugung_rtf.h"

namespace qz::documents {

void Anbinden(mainf::TMainF_Anbindung &anbindung)
{
    Registriere_Freie_Selektion();
    Registriere_Kaufpreisauskunft();
    Registriere_Erbbau_Register_Ableitungen();
    anbindung.Textdokument_Suchergebnis = [](QWidget *besitzer, int dokumentart, int suchart) {
        std::unique_ptr<TForm_Texterzeugung_RTF> d;
        try {
            d = TForm_Texterzeugung_RTF::Create_Suchergebnis(besitzer, suchart, dokumentart);
        } catch (const Exception &e) {
            ShowMessage(e.message());
            return;
        }
        d->exec();
    };
    // the form letters: on OK the main window stamps the entry window's
    // contract; the hits of a result list were stamped by the run itself
    anbindung.Fragebogen_RTF = [](QWidget *besitzer, const QString &aktion) {
        const auto quelle = TForm_Fragebogen_RTF::Quelle_Ermitteln(besitzer);
        TForm_Fragebogen_RTF d(besitzer, aktion, quelle);
        return d.exec() == QDialog::Accepted && !d.Ergebnis.isEmpty()
               && quelle == TForm_Fragebogen_RTF::Quelle::Vertrag;
    };
}

} // namespace qz::documents
