#include "search/ui/freieselektion_seiten.h"

#include "search/ui/tform_stdsuchform.h"

namespace qz::search {

TForm_StdTS_Suche *FS_Seite_Erzeugen(FS_Seite, QWidget *Besitzer)
{
    return new TForm_StdTS_Suche(Besitzer);
}

void FS_Seite_Vorbereiten(TForm_StdTS_Suche *, FS_Seite, const FS_Seitenkontext &) { }

} // namespace qz::search
