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
    bool teGueltig = false;
    const TDM_Datenbanken *teDm = nullptr;
    int teVertrag = 0;
    Teileigentumswerte te;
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

Teileigentumswerte Lies_Teileigentumswerte(TDM_Datenbanken &dm, int vertragId)
{
    Gelesen &g = gelesen();
    if (g.tiefe > 0 && g.teGueltig && g.teDm == &dm && g.teVertrag == vertragId)
        return g.te;
    fb::Statement &s = dm.Vorbereitete_Anweisung(
        QStringLiteral("SELECT BESBAUT_WERT, BESEINR_WERT, INVENTAR_WERT, SONDERNUTZUNG_WERT, STELLPLAETZE_WERT "
                       "FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID"));
    s.param(QStringLiteral("ID")).setValue(vertragId);
    s.execute();
    auto wert = [&s](int i) { return s.eof() || s.isNull(i) ? 0.0 : s.asDouble(i); };
    const Teileigentumswerte te {wert(0), wert(1), wert(2), wert(3), wert(4)};
    s.close();
    if (g.tiefe > 0) {
        g.teGueltig = true;
        g.teDm = &dm;
        g.teVertrag = vertragId;
        g.te = te;
    }
    return te;
}

void Vertragssummen_Vergessen()
{
    gelesen().gueltig = false;
    gelesen().teGueltig = false;
}

Summenlauf::Summenlauf()
{
    ++gelesen().tiefe;
}

Summenlauf::~Summenlauf()
{
    Gelesen &g = gelesen();
    if (--g.tiefe == 0)
        Vertragssummen_Vergessen();
}

} // namespace qz
