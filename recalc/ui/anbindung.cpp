/*
 * Fills the hooks through which the main window, the entry window and the result list reach the
 * recalculation: module factories, options dialog, selection dialogs and protocol window. Anbinden
 * only stores lambdas and function pointers; no window opens until a hook is called. The lambdas
 * fetch the central data module anew at each call instead of keeping a pointer, so they can be
 * registered before the login and still work after it.
 */
#include "recalc/ui/anbindung.h"

#include "contract/ui/tform_erfunb_befehle.h"
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "recalc/tdm_vertrag_komplettberechnung.h"
#include "recalc/ui/komplettberechnung_modul.h"
#include "recalc/ui/tform_automatischeaktualisierung.h"
#include "recalc/ui/tform_neuberechnung.h"
#include "recalc/ui/tform_vertraege_auswaehlen.h"
#include "recalc/ui/tform_vertraege_auswaehlen_loeschen.h"
#include "recalc/ui/tform_vertraege_auswaehlen_neuberechen.h"
#include "recalc/ui/vertragsauswahlraster.h"
#include "search/ui/suchergebnis_ausgaben.h"
#include "shell/ui/tform_plausi_protokoll.h"

#include <QCheckBox>

namespace qz::recalc {

namespace {

// Starts with o itself, so a widget comes back as it is. A null o, or a parent chain without a
// widget, gives nullptr and the dialog then has no owner.
QWidget *anbFenster(QObject *o)
{
    for (; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<QWidget *>(o);
    return nullptr;
}

// The check-log window with the protocol of a recalculation.
void anbProtokoll(QWidget *besitzer, const QStringList &zeilen)
{
    TForm_Plausi_Protokoll d(besitzer);
    d.setWindowTitle(QStringLiteral("Verträge"));
    d.Dateiname_Teil = QStringLiteral("Neuberechnung");
    d.Zeige_Zeilen(zeilen);
    d.Button_Cancel->hide();
    d.exec();
}

// Writes o only after OK. Without a data module or after a cancel it returns false and leaves the
// caller's options as they were.
bool anbOptionen(TDM_Datenbanken *dm, QObject *besitzer, Neuberechnungsoptionen &o)
{
    if (!dm)
        return false;
    TForm_Neuberechnung d(dm->IBDatabase_Quendra, anbFenster(besitzer));
    if (d.exec() != QDialog::Accepted)
        return false;
    o.GND = d.CB_GND->isChecked();
    o.NHK = d.CB_NHK->isChecked();
    o.BWK = d.CB_BWK->isChecked();
    o.FBJ = d.CB_FBJ->isChecked();
    return true;
}

// Sets fotos on each path, so the caller need not initialise it. It becomes true only if the
// dialog was accepted, the caller offered the option and the box is ticked; a recalculation leaves
// it false.
bool anbAuswaehlen(TDM_Datenbanken *zentral, QWidget *besitzer, mainf::Vertragswahl art, bool fotoOption, bool &fotos,
                   const QString &titel)
{
    fotos = false;
    if (!zentral)
        return false;
    TDM_Datenbanken &dm = *zentral;
    switch (art) {
    case mainf::Vertragswahl::Neuberechnung: {
        TForm_Vertraege_Auswaehlen_Neuberechen d(dm, besitzer);
        // the result list asks itself, naming the contracts
        d.Bestaetigen = false;
        d.Raster->Setze_Titel(titel);
        return d.exec() == QDialog::Accepted;
    }
    case mainf::Vertragswahl::Loeschen: {
        TForm_Vertraege_Auswaehlen_Loeschen d(dm, besitzer);
        // the result list asks itself, naming the number of contracts
        d.Bestaetigen = false;
        d.Raster->Setze_Titel(titel);
        d.CBFotoExport->setVisible(fotoOption);
        const bool ok = d.exec() == QDialog::Accepted;
        // A hidden check box still reports its state, so fotoOption is tested as well as
        // isChecked.
        fotos = ok && fotoOption && d.CBFotoExport->isChecked();
        return ok;
    }
    // Printing and exports leave the switch for the general dialog below.
    case mainf::Vertragswahl::Ausgabe: break;
    }
    TForm_Vertraege_Auswaehlen d(dm, besitzer);
    d.Raster->Setze_Titel(titel);
    d.CBFotoExport->setVisible(fotoOption);
    const bool ok = d.exec() == QDialog::Accepted;
    fotos = ok && fotoOption && d.CBFotoExport->isChecked();
    return ok;
}

} // namespace

void Anbinden(mainf::TMainF_Anbindung &anbindung, std::function<TDM_Datenbanken *()> zentrale)
{
    // Calling an empty std::function throws, so a missing zentrale is turned into a null data
    // module, which the helpers above test for.
    const auto dm = [zentrale] { return zentrale ? zentrale() : nullptr; };
    Aktualisierung_Anbinden(anbindung, dm);
    TDM_Vertrag_Komplettberechnung::Optionsdialog_Anzeigen() = [dm](QObject *besitzer, Neuberechnungsoptionen &o) {
        return anbOptionen(dm(), besitzer, o);
    };
    anbindung.Komplettberechnung_Erzeugen = [dm](QObject *besitzer,
                                                 int id) -> std::unique_ptr<mainf::Komplettberechnung> {
        TDM_Datenbanken *zentral = dm();
        if (!zentral)
            return nullptr;
        // false marks a contract from the result list; the entry window's hook below passes true.
        return std::make_unique<Komplettberechnung_Modul>(besitzer, *zentral, id, false);
    };
    anbindung.Vertraege_Auswaehlen = [dm](QWidget *besitzer, mainf::Vertragswahl art, bool fotoOption, bool &fotos,
                                          const QString &titel) {
        return anbAuswaehlen(dm(), besitzer, art, fotoOption, fotos, titel);
    };
    contract::Befehle().Neuberechnung = [dm](QWidget *besitzer,
                                             int id) -> std::unique_ptr<contract::Vertragsneuberechnung> {
        return std::make_unique<Komplettberechnung_Modul>(besitzer, *dm(), id, true);
    };
    contract::Befehle().Protokoll_Zeigen = &anbProtokoll;
    Suchergebnis_Ausgaben::Protokollfenster() = &anbProtokoll;
}

} // namespace qz::recalc
