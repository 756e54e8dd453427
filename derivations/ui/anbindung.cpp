#include "derivations/ui/anbindung.h"

#include "core/dialogs.h"
#include "derivations/ui/tform_bodenpreisindex_aktuell_auswahl.h"
#include "derivations/ui/tform_liegenschaftszinssatz.h"
#include "derivations/ui/tform_sachwertmarktanpassung.h"
#include "derivations/ui/tformbodenpreisindex.h"
#include "derivations/ui/tformbodenpreisindexableitung.h"
#include "derivations/ui/tformliegenschaftmittelableitung.h"
#include "landindex/tdm_bodenpreisindex.h"
#include "search/engine/tsucheauswertung.h"
#include "shell/mainf_anbindung.h"

#include <QWidget>

namespace qz::derivations {

namespace {

template <class Menue>
int abMenue(QWidget *besitzer, int)
{
    Menue m(besitzer);
    m.exec();
    return m.Auswahl;
}

} // namespace

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    anbindung.Fenster[QStringLiteral("TFormBodenpreisindex")] = &abMenue<TFormBodenpreisindex>;
    anbindung.Fenster[QStringLiteral("TForm_SachwertMarktanpassung")] = &abMenue<TForm_SachwertMarktanpassung>;
    anbindung.Fenster[QStringLiteral("TForm_Liegenschaftszinssatz")] = &abMenue<TForm_Liegenschaftszinssatz>;
    anbindung.Fenster[QStringLiteral("TForm_Bodenpreisindex_Aktuell_Auswahl")] = [](QWidget *besitzer, int) {
        if (!DM_Bodenpreisindex) {
            Funktion_Nicht_Verfuegbar();
            return 0;
        }
        TForm_Bodenpreisindex_Aktuell_Auswahl dlg(DM_Bodenpreisindex->Gruppierung(), besitzer);
        dlg.Ausfuehren();
        return 0;
    };
    qz::mainf::TMainF_Anbindung *a = &anbindung;
    TSucheAuswertung::Ableitungen_Registrieren([a](TSucheAuswertung &, int Typ, int Gruppierung, int Suchart,
                                                   const std::function<void(bool, int)> &Rueckruf,
                                                   QObject *Ergebnisfenster, QObject *Suchformular) {
        if (Typ == 4) {
            try {
                TFormLiegenschaftMittelAbleitung w(Suchart, Rueckruf, Ergebnisfenster, Suchformular, {a->Suchprofile},
                                                   qobject_cast<QWidget *>(Ergebnisfenster));
                if (w.Profil_Oeffnen(Gruppierung))
                    w.exec();
            } catch (const std::exception &e) {
                MessageDlg(Meldung_Von(e), MessageType::Error, DialogButton::Ok);
            }
            return;
        }
        if (Typ != 5 && Typ != 6) {
            MessageDlg(TSucheAuswertung::Meldung_Nicht_Verfuegbar(), MessageType::Information, DialogButton::Ok);
            return;
        }
        try {
            TFormBodenpreisindexAbleitung w(Suchart, Rueckruf, Ergebnisfenster, Suchformular, {a->Suchprofile},
                                            qobject_cast<QWidget *>(Ergebnisfenster));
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
