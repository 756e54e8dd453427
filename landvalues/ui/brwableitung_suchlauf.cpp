/*
 * Runs one kind of search through a single shared criteria window. The registration hands the
 * engine three callbacks: to run the search, to look up the window and to release it. A run
 * fetches or creates the window, then collects criteria from it, either alone or as part of
 * opening the search.
 */
#include "landvalues/ui/brwableitung_suchlauf.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "landvalues/ableitung/brwsortierung.h"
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
int bsLauf(Dienste &dienste, TSucheAuswertung &engine, bool direkt, int suchart, int modus)
{
    TForm_Suche_BRWAbleitung *dlg = BRWAbleitung_Suchfenster(&dienste);
    // A direct run keeps the criteria already in the window; any other run starts from a reset
    // one, even in mode 8.
    if (!direkt)
        dlg->Bb_ZuruecksetzenClick();
    // Captures locals by reference, so it must be called before bsLauf returns.
    const auto sammeln = [&] {
        search::Sammelumgebung umgebung;
        umgebung.Suchart = suchart;
        umgebung.Stichtag = engine.Stichtag;
        umgebung.GAA_Kennung_Aktiv = dienste.Anmeldung.GAA_Kennung_Aktiv();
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
    // A cancelled window ends here with its own result, and engine.Ergebnis stays as it was.
    if (ergebnis != static_cast<int>(ModalResult::Ok))
        return ergebnis;
    engine.Ergebnis = 1;
    engine.Sammeln_Und_Oeffnen(sammeln);
    return 1;
}

} // namespace

TForm_Suche_BRWAbleitung *BRWAbleitung_Suchfenster(Dienste *Erzeugen)
{
    QPointer<TForm_Suche_BRWAbleitung> &f = bsFenster();
    // The QPointer turns null when the window is destroyed elsewhere, so the next call with
    // services builds a new one. While a window exists, the services handed in are ignored.
    if (!f && Erzeugen) {
        f = new TForm_Suche_BRWAbleitung(*Erzeugen);
        f->Erstellung_Abschliessen();
        f->Fuelle_Auswahllisten();
        f->Setze_Sortierungen(BRWSortierungen::Bezeichnungen(Erzeugen->Datenbank.Hauptdatenbank()));
        f->Initialisieren();
    }
    return f;
}

void BRWAbleitung_Suchfenster_Freigeben()
{
    delete bsFenster().data();
    bsFenster() = nullptr;
}

void BRWAbleitung_Suche_Registrieren(std::function<Dienste *()> Dienste)
{
    // The lookup callback passes null, so asking for the window never creates it.
    TSucheAuswertung::Dialog_Registrieren(
        search::Suchformular::BRW_Ableitung,
        [Dienste](TSucheAuswertung &engine, bool direkt, int suchart, int modus) {
            qz::Dienste *d = Dienste ? Dienste() : nullptr;
            return d ? bsLauf(*d, engine, direkt, suchart, modus) : engine.Ergebnis;
        },
        []() -> QObject * { return BRWAbleitung_Suchfenster(nullptr); }, BRWAbleitung_Suchfenster_Freigeben);
}

} // namespace qz::brw
