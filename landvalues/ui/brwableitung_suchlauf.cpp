#include "landvalues/ui/brwableitung_suchlauf.h"

#include "core/dialogs.h"
#include "core/tdm_datenbanken.h"
#include "landvalues/ui/tform_suche_brwableitung.h"
#include "search/engine/kriteriensammler.h"
#include "search/engine/tsucheauswertung.h"

#include <QPointer>

namespace qz::brw {

namespace {

QPointer<TForm_Suche_BRWAbleitung> &bsFenster()
{
    static QPointer<TForm_Suche_BRWAbleitung> fenster;
    return fenster;
}

// Kind 126: mode 0 runs the search (shown unless direct), mode 8 only
// collects the criteria of the window, any other mode does nothing more.
int bsLauf(TSucheAuswertung &engine, bool direkt, int suchart, int modus)
{
    TForm_Suche_BRWAbleitung *dlg = BRWAbleitung_Suchfenster(true);
    if (!direkt)
        dlg->Bb_ZuruecksetzenClick();
    const auto sammeln = [&] {
        search::Sammelumgebung umgebung;
        umgebung.Suchart = suchart;
        umgebung.Stichtag = engine.Stichtag;
        umgebung.GAA_Kennung_Aktiv = DM_Datenbanken && DM_Datenbanken->GAA_Kennung_Aktiv;
        dlg->Versteckte_Texte_Setzen();
        search::Kriterien_Sammeln(*engine.Hilfslisten, search::Formular_Kriterienquelle(dlg), umgebung);
    };
    if (modus == 8) {
        sammeln();
        return engine.Ergebnis;
    }
    if (modus != 0)
        return engine.Ergebnis;
    const int ergebnis = direkt ? 1 : dlg->exec();
    if (ergebnis != static_cast<int>(ModalResult::Ok))
        return ergebnis;
    engine.Ergebnis = 1;
    engine.Sammeln_Und_Oeffnen(sammeln);
    return 1;
}

} // namespace

TForm_Suche_BRWAbleitung *BRWAbleitung_Suchfenster(bool Erzeugen)
{
    QPointer<TForm_Suche_BRWAbleitung> &f = bsFenster();
    TDM_Datenbanken *dm = TSucheAuswertung::Datenbanken();
    if (!f && Erzeugen && dm) {
        f = new TForm_Suche_BRWAbleitung(dm->Dienste());
        f->Erstellung_Abschliessen();
        f->Fuelle_Auswahllisten();
        f->Initialisieren();
    }
    return f;
}

void BRWAbleitung_Suchfenster_Freigeben()
{
    delete bsFenster().data();
    bsFenster() = nullptr;
}

void BRWAbleitung_Suche_Registrieren()
{
    TSucheAuswertung::Dialog_Registrieren(
        search::Suchformular::BRW_Ableitung, bsLauf, []() -> QObject * { return BRWAbleitung_Suchfenster(false); },
        BRWAbleitung_Suchfenster_Freigeben);
}

} // namespace qz::brw
