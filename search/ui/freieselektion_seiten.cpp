/*
 * Turns a page kind of the free selection into its form and passes a form its context before it is
 * shown. The two steps are separate: a page is created once and prepared again for each showing,
 * so the context is not a constructor argument.
 */
#include "search/ui/freieselektion_seiten.h"

#include "search/ui/freieselektion_bodenseiten.h"
#include "search/ui/freieselektion_ergebnisseiten.h"
#include "search/ui/freieselektion_objektseiten.h"

namespace qz::search {

TForm_StdTS_Suche *FS_Seite_Erzeugen(FS_Seite Seite, Dienste &Dienste, QWidget *Besitzer)
{
    // There is no default branch, so a compiler that checks enum switches can report a page kind
    // added without a case. The last two kinds have no page here and lead to null, which a caller
    // has to expect.
    switch (Seite) {
    case FS_Seite::UBBL: return new TForm_Suchen_UBBL(Dienste, Besitzer);
    case FS_Seite::WerdendesBauland: return new TForm_Suche_werdendesbauland(Dienste, Besitzer);
    case FS_Seite::FlLandForst: return new TForm_Suchen_FlLandForst(Dienste, Besitzer);
    case FS_Seite::BodenII: return new TForm_Suchen_BodenII(Dienste, Besitzer);
    case FS_Seite::Erbbaurecht: return new TForm_Suchen_Erbbaurecht(Dienste, Besitzer);
    case FS_Seite::Objekt: return new TForm_Suchen_Objekt(Dienste, Besitzer);
    case FS_Seite::Gebaeude: return new TForm_Suchen_Gebaeude(Dienste, Besitzer);
    case FS_Seite::Vergleichswert: return new TForm_Suchen_Vergleichswert(Dienste, Besitzer);
    case FS_Seite::Erg_Bebaut: return new TForm_Suchen_Ergebnisubersicht_Bebaut(Dienste, Besitzer);
    case FS_Seite::Erg_WohnungsTeileigentum:
        return new TForm_Suchen_Ergebnisubersicht_WohnungsTeileigentum(Dienste, Besitzer);
    case FS_Seite::Erg_FlaechenLandForst:
        return new TForm_Suchen_Ergebnisubersicht_FlaechenLandForst(Dienste, Besitzer);
    case FS_Seite::Erg_UnBebaut: return new TForm_Suchen_Ergebnisubersicht_UnBebaut(Dienste, Besitzer);
    case FS_Seite::Erg_BleibendeGBF: return new TForm_Suchen_Ergebnisubersicht_BleibendeGBF(Dienste, Besitzer);
    case FS_Seite::Fenster:
    case FS_Seite::Besonderheiten: break;
    }
    return nullptr;
}

void FS_Seite_Vorbereiten(TForm_StdTS_Suche *Seite, FS_Seite, const FS_Seitenkontext &Kontext)
{
    // A null page or a form of another class ends here without any effect.
    auto *s = qobject_cast<TForm_FS_Seite *>(Seite);
    if (!s)
        return;
    // Both fields are set before Vorbereiten, because the page reads its context there.
    s->ART = Kontext.ART;
    s->Besonderheiten = Kontext.Besonderheiten;
    s->Vorbereiten();
}

} // namespace qz::search
