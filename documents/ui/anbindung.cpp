#include "documents/ui/anbindung.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainf_anbindung.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "documents/ui/generatoren_erbbau_register.h"
#include "documents/ui/generatoren_freie_selektion.h"
#include "documents/ui/generatoren_kaufpreisauskunft.h"
#include "documents/ui/tform_fragebogen_rtf.h"
#include "documents/ui/tform_texterzeugung_rtf.h"

namespace qz::documents {

void Anbinden(mainf::TMainF_Anbindung &anbindung, const Generatorquellen &Quellen)
{
    Registriere_Freie_Selektion(Quellen);
    Registriere_Kaufpreisauskunft(Quellen);
    Registriere_Erbbau_Register_Ableitungen(Quellen);
    TForm_Texterzeugung_RTF::Programmeinstellungen() = [zentrale = Quellen.Zentrale] {
        TDM_Datenbanken *dm = zentrale();
        return Texteinstellungen::Aus_Programm(dm ? &dm->Dienste() : nullptr);
    };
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
    // the form letters: when a document of the entry window's contract was
    // saved the main window stamps that contract (the declaration of waiver
    // is no questionnaire); the hits of a result list were stamped by the run
    // itself
    anbindung.Fragebogen_RTF = [zentrale = Quellen.Zentrale](QWidget *besitzer, const QString &aktion) {
        TDM_Datenbanken *dm = zentrale();
        const auto quelle = TForm_Fragebogen_RTF::Quelle_Ermitteln(besitzer, dm ? &dm->Dienste().Vertrag : nullptr);
        TForm_Fragebogen_RTF d(besitzer, aktion, quelle, dm);
        const Formbriefe::Aktion *a = Formbriefe::Aktion_Von(aktion);
        return d.exec() == QDialog::Accepted && !d.Ergebnis.isEmpty() && quelle == TForm_Fragebogen_RTF::Quelle::Vertrag
               && a && !a->Erklaerung;
    };
}

} // namespace qz::documents
