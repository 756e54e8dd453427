#include "core/vertragssummen.h"

#include "core/tdm_datenbanken.h"
#include "platform/firebird/statement.h"

namespace qz {

namespace {

struct Gelesen {
    int tiefe = 0; // open laufs
    bool gueltig = false;
    const TDM_Datenbanken *dm = nullptr;
    int vertrag = 0;
    Vertragssummen summen;
};

Gelesen &gelesen()
{
    static Gelesen g;
    return g;
}

} // namespace

Vertragssummen Lies_Vertragssummen(TDM_Datenbanken &dm, int vertragId)
{
    Gelesen &g = gelesen();
    if (g.tiefe > 0 && g.gueltig && g.dm == &dm && g.vertrag == vertragId)
        return g.summen;
    // prepared once in the session
    fb::Statement &s = dm.Vorbereitete_Anweisung(QStringLiteral(
        "SELECT (SELECT SUM(WERT) FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN=:ID), "
        "(SELECT SUM(WERT) FROM BESONDERHEITEN_WERT WHERE ID_VERTRAGSDATEN=:ID), "
        "T.fWERT, T.fFLAECHE FROM (SELECT SUM(WERT) fWERT, SUM(FLAECHE) fFLAECHE FROM ABW_TEILBEREICHE "
        "WHERE ID_VERTRAGSDATEN=:ID) T"));
    s.param(QStringLiteral("ID")).setValue(vertragId);
    s.execute();
    auto summe = [&s](int i) { return s.eof() || s.isNull(i) ? 0.0 : s.asDouble(i); };
    const Vertragssummen summen {summe(0), summe(1), summe(2), summe(3)};
    s.close();
    if (g.tiefe > 0) {
        g.gueltig = true;
        g.dm = &dm;
        g.vertrag = vertragId;
        g.summen = summen;
    }
    return summen;
}

void Vertragssummen_Vergessen()
{
    gelesen().gueltig = false;
}

Summenlauf::Summenlauf()
{
    ++gelesen().tiefe;
}

Summenlauf::~Summenlauf()
{
    Gelesen &g = gelesen();
    if (--g.tiefe == 0)
        g.gueltig = false;
}

} // namespace qz
