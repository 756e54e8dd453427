/*
 * Fills the main window's table of handlers with those for the diagram windows, so the main window
 * can open them through functions alone. Nothing opens while Anbinden runs; each handler creates
 * its window when called and runs it modally on the stack.
 */
#include "diagrams/ui/anbindung.h"

#include "core/dialogs.h"
#include "core/mainf_anbindung.h"
#include "diagrams/ui/tform_diagramm.h"
#include "diagrams/ui/tform_diagrammgruppeoeffnen.h"
#include "diagrams/ui/tform_teeviewer.h"
#include "search/engine/suchanfrage.h"
#include "search/engine/tsucheauswertung.h"
#include "search/ui/tform_suchergebnis.h"

#include <QPointer>
#include <QWidget>

namespace qz::diagrams {

void Anbinden(qz::mainf::TMainF_Anbindung &anbindung)
{
    // The handler keeps this pointer and reads Dienste and Suchprofile through it only when
    // called, so the table must outlive its handlers and may be completed after this call.
    qz::mainf::TMainF_Anbindung *a = &anbindung;
    anbindung.Diagramm = [a](QWidget *besitzer, const qz::mainf::Diagrammstart &start) {
        qz::Dienste *programm = a->Dienste ? a->Dienste() : nullptr;
        if (!programm) {
            Funktion_Nicht_Verfuegbar();
            return;
        }
        // Covers creating the window as well as running it, so an exception from either ends in a
        // message to the user.
        try {
            // The result window can be destroyed while the diagram is open. The QPointer then
            // turns null and the criteria come back empty.
            QPointer<QObject> ergebnis = start.Ergebnisfenster;
            TForm_Diagramm::Dienste d {*programm};
            d.Profildialog = a->Suchprofile;
            d.Kriterien = [ergebnis]() -> std::pair<QStringList, QStringList> {
                auto *liste = qobject_cast<TForm_Suchergebnis *>(ergebnis.data());
                if (!liste)
                    return {};
                const qz::search::Kriteriensammlung &h = liste->Anfrage().Kriterien;
                return {h.Kriterium_Beschriftungen, h.Kriterium_Texte};
            };
            TForm_Diagramm w(start.Suchart, start.Rueckruf, start.Suchformular, d, besitzer);
            w.Textdokument = start.Textdokument;
            w.Gruppierung_Oeffnen(start.Gruppe);
            w.exec();
        } catch (const std::exception &e) {
            MessageDlg(Meldung_Von(e), MessageType::Error, DialogButton::Ok);
        }
    };
    anbindung.Diagrammgruppe_Oeffnen = [](QWidget *besitzer, int &gruppe, int &suchart) {
        TForm_DiagrammgruppeOeffnen dlg(besitzer);
        // On cancel both output parameters keep the caller's values; they are set only together
        // with the result true.
        if (!dlg.Ausfuehren())
            return false;
        gruppe = dlg.Gruppe();
        suchart = dlg.Gruppenart();
        return true;
    };
    anbindung.Fenster[QStringLiteral("TForm_TeeViewer")] = [](QWidget *besitzer, int) {
        TForm_TeeViewer v(besitzer);
        v.exec();
        return 0;
    };
}

} // namespace qz::diagrams
