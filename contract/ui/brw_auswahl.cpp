/*
 * Runs the modal value pickers of the land pages and carries the result back. BRW_Auswaehlen moves
 * a whole entry between the land row and the picker's fields, Basis_BRW_Waehlen returns a single
 * number, and Start_Nachschlag replaces the text of one field. The two that write to the contract
 * still open their picker when it is read-only, so values can be looked up, and drop the result
 * afterwards.
 */
#include "contract/ui/brw_auswahl.h"

#include "contract/ui/tform_landseiten.h"
#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/feldlogikhilfen.h"
#include "core/mainwindowlink.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "landvalues/tdm_nachschlagelisten_ubbl.h"
#include "landvalues/tdm_richtwerte.h"
#include "landvalues/ui/tform_bodenrichtwerte.h"
#include "lookup/ui/tnachschlagetabellenf.h"
#include "platform/data/clientdataset.h"
#include "platform/data/query.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QScopeGuard>

namespace qz::contract {

namespace {

const QString kBaKeinEintrag =
    QStringLiteral("Zur angegebenen Zone und zum angegebenen Stichtag konnte kein Eintrag gefunden werden.");

} // namespace

// The picker's BrwFelder are the exchange buffer: the assignment list fills them from the land row
// for a new entry and writes them back into the row after OK. Which columns take part depends on
// Ziel, through one of two assignment lists.
void BRW_Auswaehlen(QWidget *Besitzer, qz::Dienste &Dienste, TDM_Nachschlagelisten_ubbl &Listen, BRW_Ziel Ziel)
{
    qz::Vertragssitzung &vertrag = Dienste.Vertrag;
    qz::data::Query &land = vertrag.Menge(qz::Vertragsmenge::UnbebautesBaureifesLand);
    if (!land.isActive())
        return;
    const bool bau = Ziel == BRW_Ziel::Baugebiet;
    const bool nurLesen = vertrag.Get_Read_Only();
    // what the land row had before
    const auto text = [&land](const char *feld) { return qz::feldlogik::F(land, feld).asString(); };
    // Copied before the dialog opens, because the row is written before these values are handed to
    // Set_Lagemerkmale at the end.
    const QString lage = text("LAGEQUALITAET"), index = text("BODENPREISINDEX_GEBIET"),
                  gliederung = text("GEBIETSGLIEDERUNG"), verfahren = text("VERFAHRENSGEBIET");
    const QString zone = text(bau ? "BRW_ZONE" : "BR_ZONE");
    const qz::data::Field &stichtagFeld = qz::feldlogik::F(land, bau ? "BRW_STICHTAG" : "BR_STICHTAG");
    // An empty key date becomes 0, which the test tag > 0 below treats as no date given.
    const int tag = stichtagFeld.isNull() ? 0 : qz::feldlogik::Tageszahl(stichtagFeld.asDate());

    TDM_Richtwerte richtwerte(Dienste);
    std::unique_ptr<TBrwDbZuordnungsliste> zuordnung =
        bau ? richtwerte.Create_BRW_Zuordnung() : richtwerte.Create_BR_Zuordnung();
    TForm_Bodenrichtwerte form(Dienste, Listen, Besitzer);
    // With zone and date given there are three ways: a known entry is preset, a missing one ends
    // here if it may not be created, and otherwise the clerk is asked. Answering No still opens
    // the list, only without a preset. If zone or date is missing, the list opens at once without
    // any of this.
    if (!zone.isEmpty() && tag > 0) {
        if (Listen.Pruefe_BRW_Zone_Stichtag(zone, tag)) {
            form.Vorgabe_Zone = zone;
            form.Vorgabe_Stichtag = tag;
        } else if (!Dienste.Anmeldung.Hat_Recht(qz::Benutzerrecht::Change_Nachschlag) || nurLesen) {
            qz::MessageDlg(kBaKeinEintrag, qz::MessageType::Information, qz::DialogButton::Ok);
            return;
        } else if (qz::MessageDlg(kBaKeinEintrag + QStringLiteral(" Wollen Sie einen neuen Eintrag anlegen?"),
                                  qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
                   == qz::ModalResult::Yes) {
            zuordnung->Lese_Datensatz(form.BrwFelder());
        }
    }
    if (nurLesen)
        form.Setze_Auswahlmodus();
    // The selection mode can also end with OK, so read-only is tested again before writing.
    if (form.exec() == static_cast<int>(qz::ModalResult::Ok) && !nurLesen) {
        // The row is written first; the other way round, the entry's values could replace the
        // location values set on the next line.
        zuordnung->Schreibe_Datensatz(form.BrwFelder());
        vertrag.Set_Lagemerkmale(lage, index, gliederung, verfahren);
    }
}

// Each false return leaves Wert untouched, whether the lists are not loaded, the dialog was
// cancelled or the entry has no value.
bool Basis_BRW_Waehlen(QWidget *Besitzer, double &Wert)
{
    TDM_Nachschlagelisten_ubbl *listen = Landlisten();
    qz::Dienste *dienste = listen ? listen->Dienste() : nullptr;
    if (!dienste)
        return false;
    TForm_Bodenrichtwerte form(*dienste, *listen, Besitzer);
    form.Setze_Auswahlmodus();
    if (form.exec() != static_cast<int>(qz::ModalResult::Ok))
        return false;
    // A picked entry may lack the value; that counts as nothing picked and not as 0.
    const TBrwFeld *wert = form.BrwFelder().FindBrwFeld(brwWert);
    if (!wert || wert->GetIsNull())
        return false;
    Wert = wert->GetAsFloat();
    return true;
}

bool Start_Nachschlag(QWidget *Besitzer, qz::Vertragssitzung &Vertrag, qz::data::DataSet &DataSet, const QString &Feld,
                      const QString &Tabellenart)
{
    if (!DataSet.isActive())
        return false;
    // Goes in as the present text of the field and comes back as the picked one.
    QString wert = DataSet.fieldByName(Feld).asString();
    const TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
    if (!Wert_aus_Nachschlagetabelle_Waehlen(Besitzer, m ? m->Pfad_Nachschlagetabellen : QString(), Tabellenart,
                                             QString(), wert, QString()))
        return false;
    if (Vertrag.Get_Read_Only())
        return false;
    // The dataset must be in edit state before the field is set. The change is not posted here.
    Edit_DataSet(DataSet);
    DataSet.fieldByName(Feld).setAsString(wert);
    return true;
}

} // namespace qz::contract
