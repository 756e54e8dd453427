#include "search/ui/freieselektion_seiten.h"

#include "search/ui/freieselektion_bodenseiten.h"
#include "search/ui/freieselektion_ergebnisseiten.h"
#include "search/ui/freieselektion_objektseiten.h"

namespace qz::search {

TForm_StdTS_Suche *FS_Seite_Erzeugen(FS_Seite Seite, QWidget *Besitzer)
{
    switch (Seite) {
    case FS_Seite::UBBL: return new TForm_Suchen_UBBL(Besitzer);
    case FS_Seite::WerdendesBauland: return new TForm_Suche_werdendesbauland(Besitzer);
    case FS_Seite::FlLandForst: return new TForm_Suchen_FlLandForst(Besitzer);
    case FS_Seite::BodenII: return new TForm_Suchen_BodenII(Besitzer);
    case FS_Seite::Erbbaurecht: return new TForm_Suchen_Erbbaurecht(Besitzer);
    case FS_Seite::Objekt: return new TForm_Suchen_Objekt(Besitzer);
    case FS_Seite::Gebaeude: return new TForm_Suchen_Gebaeude(Besitzer);
    case FS_Seite::Vergleichswert: return new TForm_Suchen_Vergleichswert(Besitzer);
    case FS_Seite::Erg_Bebaut: return new TForm_Suchen_Ergebnisubersicht_Bebaut(Besitzer);
    case FS_Seite::Erg_WohnungsTeileigentum: return new TForm_Suchen_Ergebnisubersicht_WohnungsTeileigentum(Besitzer);
    case FS_Seite::Erg_FlaechenLandForst: return new TForm_Suchen_Ergebnisubersicht_FlaechenLandForst(Besitzer);
    case FS_Seite::Erg_UnBebaut: return new TForm_Suchen_Ergebnisubersicht_UnBebaut(Besitzer);
    case FS_Seite::Erg_BleibendeGBF: return new TForm_Suchen_Ergebnisubersicht_BleibendeGBF(Besitzer);
    case FS_Seite::Fenster:
    case FS_Seite::Besonderheiten: break;
    }
    return nullptr;
}

void FS_Seite_Vorbereiten(TForm_StdTS_Suche *Seite, FS_Seite, const FS_Seitenkontext &Kontext)
{
    auto *s = qobject_cast<TForm_FS_Seite *>(Seite);
    if (!s)
        return;
    s->ART = Kontext.ART;
    s->Besonderheiten = Kontext.Besonderheiten;
    s->Vorbereiten();
}

} // namespace qz::search
