// The module of the parts that draw with Qt Charts (diagrammteil.h): its
// table of the functions the program links as stand-ins. Everything else
// it calls is the program's own, exported for it by the program.
#include "apps/quendra/diagrammteil.h"
#include "marketreport/ui/gmb_chartzeichner.h"
#include "statistics/ui/statistikdiagramme.h"

extern "C" Q_DECL_EXPORT const qz::quendra::Diagrammteil *qz_diagrammteil()
{
    static const qz::quendra::Diagrammteil teil {
        &qz::quendra::Diagrammteil_Anbinden, &qz::statistics::GMM_Diagramm_Erzeugen,
        &qz::statistics::Modul_Diagramm_Zeigen, &qz::gmb::Chartzeichner_Erzeugen};
    return &teil;
}
