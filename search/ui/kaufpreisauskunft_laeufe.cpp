/*
 * Runs a purchase-price search from one cached criteria window per dialog kind. Registration hands
 * the engine three things for a kind: the runner, a lookup that creates nothing, and the release
 * of all windows. The runner fetches or builds the window, resets and shows it unless the call is
 * direct, then lets the engine gather its criteria and open the result. All of them share one map
 * of guarded pointers, so a window keeps its state from one run to the next until it is released.
 */
#include "search/ui/kaufpreisauskunft_laeufe.h"

#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "search/engine/kriteriensammler.h"
#include "search/engine/tsucheauswertung.h"
#include "search/ui/kaufpreisauskunft_formulare.h"
#include "search/ui/tform_suchebodenpreisindizes.h"

#include <QPointer>

#include <map>

namespace qz::search {

namespace {

// The windows, one per class, shared by every engine.
std::map<Suchformular, QPointer<TForm_Kaufpreisauskunft_Basis>> &klFenster()
{
    // A QPointer turns null when its window is destroyed elsewhere, so such an entry reads as
    // missing and the window is built again.
    static std::map<Suchformular, QPointer<TForm_Kaufpreisauskunft_Basis>> fenster;
    return fenster;
}

TForm_Kaufpreisauskunft_Basis *klNeu(Suchformular formular, Dienste &d)
{
    switch (formular) {
    case Suchformular::Unbebaut: return new TForm_Suchen_UnbebautesBaureifesLand(d);
    case Suchformular::BebGrdst: return new TForm_Kaufpreisauskunft_BebGrdst(d);
    case Suchformular::Werd_Baul: return new TForm_Kaufpreisauskunft_Werd_Baul(d);
    case Suchformular::FlLandForst: return new TForm_Kaufpreisauskunft_FlLandForst(d);
    case Suchformular::WTE: return new TForm_Kaufpreisauskunft_WTE(d);
    case Suchformular::Erbbau: return new TForm_Kaufpreisauskunft_Erbbau(d);
    case Suchformular::WTE_EBR: return new TForm_Kaufpreisauskunft_WTE_EBR(d);
    // These four kinds share one class but get an instance each, told apart by the number passed.
    case Suchformular::SW_Sichtung: return new TForm_SucheAbleitung(d, 120);
    case Suchformular::SW_Auswahl: return new TForm_SucheAbleitung(d, 121);
    case Suchformular::LZ_Sichtung: return new TForm_SucheAbleitung(d, 122);
    case Suchformular::LZ_Auswahl: return new TForm_SucheAbleitung(d, 123);
    case Suchformular::Bodenpreisindizes: return new TForm_SucheBodenpreisindizes(d);
    default: return nullptr;
    }
}

int klLauf(TSucheAuswertung &engine, bool direkt, int suchart, int modus)
{
    TForm_Kaufpreisauskunft_Basis *dlg = Kaufpreisauskunft_Fenster(Suchformular_der_Suchart(suchart), suchart, true);
    if (!dlg) // no central data module to search on
        return 0;
    if (!direkt)
        dlg->Bb_ZuruecksetzenClick();
    // With a modus other than 0 the run stops here: the window is prepared, but nothing is shown
    // or collected, and the engine's present result goes back.
    if (modus != 0)
        return engine.Ergebnis;
    dlg->Suchart_Setzen(suchart);
    const int ergebnis = direkt ? 1 : dlg->exec();
    if (ergebnis != static_cast<int>(ModalResult::Ok))
        return ergebnis;
    engine.Ergebnis = 1;
    // The callback holds references to locals of this function, so it must run before klLauf
    // returns.
    engine.Sammeln_Und_Oeffnen([&] {
        Sammelumgebung umgebung;
        umgebung.Suchart = suchart;
        umgebung.Stichtag = engine.Stichtag;
        umgebung.GAA_Kennung_Aktiv = dlg->Suchdienste().Anmeldung.GAA_Kennung_Aktiv();
        Kriterien_Sammeln(*engine.Hilfslisten, Formular_Kriterienquelle(dlg), umgebung);
    });
    return 1;
}

} // namespace

TForm_Kaufpreisauskunft_Basis *Kaufpreisauskunft_Fenster(Suchformular Formular, int Suchart, bool Erzeugen)
{
    // operator[] adds an empty entry even for a mere lookup; the reference stays valid because map
    // nodes do not move.
    QPointer<TForm_Kaufpreisauskunft_Basis> &f = klFenster()[Formular];
    TDM_Datenbanken *dm = TSucheAuswertung::Datenbanken();
    if (!f && Erzeugen && dm) {
        f = klNeu(Formular, dm->Dienste());
        if (!f)
            return nullptr;
        // The kind is in place before the two preparing calls, which run once per window; later
        // runs change it through Suchart_Setzen.
        f->Suchart = Suchart;
        if (Suchart == 19)
            f->setWindowTitle(Suchart_Beschriftung(19));
        f->Erstellung_Abschliessen();
        f->Fuelle_Auswahllisten();
    }
    return f;
}

void Kaufpreisauskunft_Freigeben()
{
    // Deleting a null pointer does nothing, so entries without a window need no test.
    for (auto &[formular, fenster] : klFenster())
        delete fenster.data();
    klFenster().clear();
}

void Kaufpreisauskunft_Registrieren()
{
    for (Suchformular f : {Suchformular::Unbebaut, Suchformular::BebGrdst, Suchformular::Werd_Baul,
                           Suchformular::FlLandForst, Suchformular::WTE, Suchformular::Erbbau, Suchformular::WTE_EBR,
                           Suchformular::SW_Sichtung, Suchformular::SW_Auswahl, Suchformular::LZ_Sichtung,
                           Suchformular::LZ_Auswahl, Suchformular::Bodenpreisindizes})
        TSucheAuswertung::Dialog_Registrieren(
            f, klLauf, [f]() -> QObject * { return Kaufpreisauskunft_Fenster(f, 0, false); },
            Kaufpreisauskunft_Freigeben);
}

} // namespace qz::search
