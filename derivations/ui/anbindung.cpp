/*
 * Ties the derivation windows to the rest of the program from two sides. Entries in the main
 * window's link table open a menu or dialog modally and hand back an int, and one callback given
 * to the search evaluation turns a kind number into a derivation window. That callback asks for
 * the services on each run, builds the window on them, opens the stored derivation where the kind
 * calls for it and then shows it modally. A std::exception thrown while a window is built or
 * running ends in a message box here instead of travelling back into the search.
 */
#include "derivations/ui/anbindung.h"

#include "core/dialogs.h"
#include "core/mainf_anbindung.h"
#include "derivations/ui/tform_bodenpreisindex_aktuell_auswahl.h"
#include "derivations/ui/tform_liegenschaftszinssatz.h"
#include "derivations/ui/tform_sachwertmarktanpassung.h"
#include "derivations/ui/tformbodenpreisindex.h"
#include "derivations/ui/tformbodenpreisindexableitung.h"
#include "derivations/ui/tformliegenschaftmittelableitung.h"
#include "derivations/ui/tformliegenschaftszinssatzableitung.h"
#include "derivations/ui/tformmanpableitung.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "search/engine/tsucheauswertung.h"

#include <QWidget>

namespace qz::derivations {

namespace {

// Menue must be constructible from its owner and offer exec() and Auswahl. The result of exec() is
// not used, so Auswahl alone tells the caller what was chosen.
template <class Menue>
int abMenue(QWidget *besitzer, int)
{
    Menue m(besitzer);
    m.exec();
    return m.Auswahl;
}

} // namespace

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung,
              decltype(TFormAbleitungsbasis::Dienste::Anpassung_an_BRW) Anpassung_an_BRW)
{
    anbindung.Fenster[QStringLiteral("TFormBodenpreisindex")] = &abMenue<TFormBodenpreisindex>;
    anbindung.Fenster[QStringLiteral("TForm_SachwertMarktanpassung")] = &abMenue<TForm_SachwertMarktanpassung>;
    anbindung.Fenster[QStringLiteral("TForm_Liegenschaftszinssatz")] = &abMenue<TForm_Liegenschaftszinssatz>;
    anbindung.Fenster[QStringLiteral("TForm_Bodenpreisindex_Aktuell_Auswahl")] = [](QWidget *besitzer, int) {
        // Tested at each opening and not while registering, so the entry can be made before the
        // data module exists.
        if (!DM_Bodenpreisindex) {
            Funktion_Nicht_Verfuegbar();
            return 0;
        }
        TForm_Bodenpreisindex_Aktuell_Auswahl dlg(DM_Bodenpreisindex->Gruppierung(), besitzer);
        dlg.Ausfuehren();
        return 0;
    };
    // The callback outlives this call, so it holds a pointer to the table and not a copy; a getter
    // or search profiles set later are then seen when it runs.
    qz::mainf::TMainF_Anbindung *a = &anbindung;
    TSucheAuswertung::Ableitungen_Registrieren([a, Anpassung_an_BRW](TSucheAuswertung &, int Typ, int Gruppierung,
                                                                     int Suchart,
                                                                     const std::function<void(bool, int)> &Rueckruf,
                                                                     QObject *Ergebnisfenster, QObject *Suchformular) {
        QWidget *besitzer = qobject_cast<QWidget *>(Ergebnisfenster);
        qz::Dienste *programm = a->Dienste ? a->Dienste() : nullptr;
        if (!programm) {
            Funktion_Nicht_Verfuegbar();
            return;
        }
        const TFormAbleitungsbasis::Dienste dienste {*programm, a->Suchprofile, Anpassung_an_BRW};
        if (Typ >= 2 && Typ <= 4) {
            try {
                // The common base type lets kinds 2, 3 and 4 share the opening below. For kind 3 a
                // positive Gruppierung goes through Mit_Profil, while 0 or less has the formula
                // chosen before the window is constructed.
                std::unique_ptr<TFormGruppierungsAbleitung> w;
                if (Typ == 2)
                    w = std::make_unique<TFormManpAbleitung>(Suchart, Rueckruf, Ergebnisfenster, Suchformular, dienste,
                                                             besitzer);
                else if (Typ == 4)
                    w = std::make_unique<TFormLiegenschaftMittelAbleitung>(Suchart, Rueckruf, Ergebnisfenster,
                                                                           Suchformular, dienste, besitzer);
                else if (Gruppierung > 0)
                    w = TFormLiegenschaftsZinssatzAbleitung::Mit_Profil(Gruppierung, Suchart, Rueckruf, Ergebnisfenster,
                                                                        Suchformular, dienste, besitzer);
                else
                    w = std::make_unique<TFormLiegenschaftsZinssatzAbleitung>(
                        Suchart, TFormLiegenschaftsZinssatzAbleitung::Formel_Waehlen(besitzer), Rueckruf,
                        Ergebnisfenster, Suchformular, dienste, besitzer);
                // the capitalisation-rate window opened its stored derivation already
                if (w && (Typ == 3 || w->Profil_Oeffnen(Gruppierung)))
                    w->exec();
            } catch (const std::exception &e) {
                MessageDlg(Meldung_Von(e), MessageType::Error, DialogButton::Ok);
            }
            return;
        }
        // Kinds 2 to 4 have returned above, so a 1 or a 7 gets the message here and only 5 and 6
        // go on.
        if (Typ != 5 && Typ != 6) {
            MessageDlg(TSucheAuswertung::Meldung_Nicht_Verfuegbar(), MessageType::Information, DialogButton::Ok);
            return;
        }
        try {
            TFormBodenpreisindexAbleitung w(Suchart, Rueckruf, Ergebnisfenster, Suchformular, dienste, besitzer);
            // Must come before exec(); on false the window is dropped without having been shown.
            if (!w.Profil_Oeffnen(Gruppierung))
                return;
            if (Typ == 6)
                w.Setze_Ableitung_Sichtbar(false);
            w.exec();
        } catch (const std::exception &e) {
            MessageDlg(Meldung_Von(e), MessageType::Error, DialogButton::Ok);
        }
    });
}

} // namespace qz::derivations
