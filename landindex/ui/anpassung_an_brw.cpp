/*
 * Takes the clerk from a list of contracts to the run that converts them, through a chain of modal
 * dialogs. Anpassung_an_BRW reads the rows for its contract IDs and passes them to
 * Anpassung_an_BRW_Liste, which checks the right, asks for the choice, collects the IDs, has the
 * settings edited and starts the run. Leaving a dialog before the run without OK ends the chain
 * with false. The settings row is owned here and lent first to the settings dialog, then to the
 * run.
 */
#include "landindex/ui/anpassung_an_brw.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"
#include "landindex/anpanbrw_lauf.h"
#include "landindex/anpassungsauswahl.h"
#include "landindex/anpassungsvorgabe.h"
#include "landindex/ui/tform_anpassungbrw.h"
#include "landindex/ui/tform_bodenpreisindex_anpanbrwcalc.h"
#include "landindex/ui/tform_bodenpreisindexanpanbrw.h"
#include "landindex/ui/tform_bodenpreisindexeinzelauswahl.h"
#include "platform/data/memorydataset.h"
#include "platform/text/ausnahmeprotokoll.h"

namespace qz::landindex {

namespace {

bool anbOk(int r)
{
    return r == static_cast<int>(qz::ModalResult::Ok);
}

// The settings row with the office's defaults (the fallbacks when they
// cannot be read).
std::unique_ptr<qz::data::MemoryDataSet> anbVorgabe(TDM_Datenbanken &dm)
{
    std::unique_ptr<TDM_DefaultValues> vorgaben;
    if (dm.SQLConnectionQuendra) {
        try {
            vorgaben = std::make_unique<TDM_DefaultValues>(dm.SQLConnectionQuendra);
            vorgaben->Oeffnen();
        } catch (const std::exception &) {
            // Dropping the half-opened object makes the pointer null again, the same state as
            // without a connection, so the row is built from the fallbacks.
            vorgaben.reset();
        }
    }
    std::unique_ptr<qz::data::MemoryDataSet> vorgabe = Anpassungsvorgabe_Erzeugen(dm, vorgaben.get());
    if (vorgaben) {
        try {
            vorgaben->Schliessen();
        } catch (const std::exception &) {
            // The settings row is already built, so a failed close is only logged and does not
            // stop the conversion.
            qz::Ausnahme_Protokollieren("Anpassung an BRW: Vorgaben schließen");
        }
    }
    return vorgabe;
}

} // namespace

void Anpassung_an_BRW(QWidget *Besitzer, TDM_Datenbanken &dm, const QList<int> &Vertraege)
{
    // An empty list opens no dialog, but a clerk without the right still gets the message.
    if (Vertraege.isEmpty()) {
        QString meldung;
        if (!AnpAnBRW_Lauf::Berechtigt(dm.Dienste().Anmeldung, meldung))
            qz::MessageDlg(meldung, qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    std::unique_ptr<qz::data::MemoryDataSet> liste = Anpassungsliste_Lesen(dm, Vertraege);
    Anpassung_an_BRW_Liste(Besitzer, dm, *liste, {}, {});
}

bool Anpassung_an_BRW_Liste(QWidget *Besitzer, TDM_Datenbanken &dm, qz::data::DataSet &Liste,
                            std::function<void(int ID)> Umschalten, std::function<void()> Invertieren)
{
    QString meldung;
    if (!AnpAnBRW_Lauf::Berechtigt(dm.Dienste().Anmeldung, meldung)) {
        qz::MessageDlg(meldung, qz::MessageType::Information, qz::DialogButton::Ok);
        return false;
    }
    TForm_AnpassungBRW wahl(Besitzer);
    if (!anbOk(wahl.exec()))
        return false;
    if (wahl.Auswahl == Anpassungswahl::Einzeln) {
        TForm_BodenpreisIndexEinzelauswahl einzeln(Besitzer);
        einzeln.Setze_Liste(&Liste, std::move(Umschalten), std::move(Invertieren));
        if (!anbOk(einzeln.exec()))
            return false;
    }
    // Read only after the marking dialog has closed, so that marks changed there count.
    const QList<int> ids = Anpassungsvertraege(Liste, wahl.Auswahl);
    if (ids.isEmpty()) {
        qz::MessageDlg(QStringLiteral("Keine Verträge ausgewählt!"), qz::MessageType::Information,
                       qz::DialogButton::Ok);
        return false;
    }
    std::unique_ptr<qz::data::MemoryDataSet> vorgabe = anbVorgabe(dm);
    {
        // The inner block destroys this dialog before the run is created; the edited row lives on
        // in vorgabe.
        TForm_BodenpreisindexAnpAnBRW einstellungen(dm.Dienste(), Besitzer);
        einstellungen.Setze_Ergebnisanzeige(false);
        einstellungen.SetDatenquelle(vorgabe.get());
        if (!anbOk(einstellungen.exec()))
            return false;
    }
    TForm_Bodenpreisindex_AnpAnBRWCalc lauf(dm.Dienste(), Besitzer);
    lauf.Vorgabedaten = vorgabe.get();
    for (int id : ids)
        lauf.Vertragsliste << QString::number(id);
    lauf.exec();
    // True means the run dialog was shown; its result is not evaluated.
    return true;
}

} // namespace qz::landindex
