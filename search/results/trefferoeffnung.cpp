/*
 * Opens a contract chosen from the hits in the entry window, for editing or for reading only. Both
 * ways first finish the contract shown there, then load the new one and bring the window to the
 * front. Editing first checks permission, a lock held elsewhere and the closed status, in that
 * order, and can end in a read-only view or in nothing being opened.
 */
#include "search/results/trefferoeffnung.h"

#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"

namespace qz::search {

namespace {

const QString kToAbgeschlossen = QStringLiteral("Der von Ihnen gewählte Vertrag hat den Status abgeschlossen.");

// The contract the entry window shows is finished before another opens.
void toVorigenSchliessen(TDM_Datenbanken &dm, const Trefferziel &ziel, bool nurLesenVerwerfen)
{
    // The ID -1 stands for no open contract. Without a shown and open contract there is nothing to
    // commit or close.
    if (!ziel.Zeigt_Vertrag() || dm.Offene_Vertrags_ID() == -1)
        return;
    // Only Treffer_Betrachten asks for the rollback of a read-only contract; the editing path
    // passes false and so commits in either case.
    if (nurLesenVerwerfen && dm.Get_Read_Only())
        dm.Rollback_Vertrag();
    else
        dm.Commit_Vertrag();
    dm.Close_Vertragsdaten();
}

} // namespace

bool Treffer_Bearbeiten(TDM_Datenbanken &dm, Trefferziel &ziel, int vertragsId)
{
    const QString verweigert = dm.Bearbeitung_Verweigert(vertragsId);
    if (!verweigert.isEmpty()) {
        MessageDlg(verweigert, MessageType::Information, DialogButton::Ok);
        return false;
    }
    // A contract another workstation holds opens for reading: the clerk is
    // told so before any question about it (the one this workstation shows
    // is probed once it is closed)
    const auto nurBetrachten = [&] {
        dm.Melde_Vertrag_Gesperrt(vertragsId);
        ziel.Vertrag_Laden(vertragsId, true, false);
        ziel.Nach_Vorne();
        return true;
    };
    if (dm.Offene_Vertrags_ID() != vertragsId && dm.Vertrag_Locked(vertragsId)) {
        toVorigenSchliessen(dm, ziel, false);
        return nurBetrachten();
    }
    bool zuruecksetzen = false;
    if (dm.Is_Vertrag_Abgeschlossen(vertragsId)) {
        if (!dm.Recht_Vertrag_Sperren) {
            MessageDlg(kToAbgeschlossen
                           + QStringLiteral(" Er darf nur noch von Benutzern bearbeitet werden, die die entsprechende "
                                            "Berechtigung haben."),
                       MessageType::Information, DialogButton::Ok);
            return false;
        }
        if (MessageDlg(kToAbgeschlossen + QStringLiteral(" Wollen Sie den Status zurücksetzen und den Vertrag öffnen?"),
                       MessageType::Confirmation, DialogButton::Yes | DialogButton::No)
            != ModalResult::Yes)
            return false;
        // The wish is only noted here and carried out through Vertrag_Laden. If the contract then
        // proves locked, nurBetrachten passes false and the status is not reset.
        zuruecksetzen = true;
    }
    toVorigenSchliessen(dm, ziel, false);
    // This second probe covers the contract that was open here until the line above, and a lock
    // another workstation took while the question was on the screen.
    if (dm.Vertrag_Locked(vertragsId))
        return nurBetrachten();
    ziel.Vertrag_Laden(vertragsId, false, zuruecksetzen);
    ziel.Nach_Vorne();
    return true;
}

void Treffer_Betrachten(TDM_Datenbanken &dm, Trefferziel &ziel, int vertragsId)
{
    toVorigenSchliessen(dm, ziel, true);
    ziel.Vertrag_Laden(vertragsId, true, false);
    ziel.Nach_Vorne();
}

} // namespace qz::search
