#include "core/vertragssummen.h"

#include "core/tdm_datenbanken.h"
#include "platform/firebird/statement.h"

#include <array>

namespace qz {

namespace {

// The values of one statement read for a contract, kept while a lauf is open.
template <class Werte>
struct Gemerkt {
    bool gueltig = false;
    const TDM_Datenbanken *dm = nullptr;
    int vertrag = 0;
    Werte werte;
};

struct Gelesen {
    int tiefe = 0; // open laufs
    Gemerkt<Vertragssummen> summen;
    Gemerkt<Teileigentumswerte> teileigentum;
};

Gelesen &gelesen()
{
    static Gelesen g;
    return g;
}

// The N numbers of the statement's first row (no row, NULL: 0), kept in
// `gemerkt` while a lauf is open.
template <class Werte, size_t N>
Werte lies(Gemerkt<Werte> &gemerkt, TDM_Datenbanken &dm, int vertragId, const QString &sql,
           Werte (*aus)(const std::array<double, N> &))
{
    const int tiefe = gelesen().tiefe;
    if (tiefe > 0 && gemerkt.gueltig && gemerkt.dm == &dm && gemerkt.vertrag == vertragId)
        return gemerkt.werte;
    // prepared once in the session
    fb::Statement &s = dm.Vorbereitete_Anweisung(sql);
    s.param(QStringLiteral("ID")).setValue(vertragId);
    s.execute();
    std::array<double, N> zahlen {};
    for (size_t i = 0; i < N; ++i)
        zahlen[i] = s.eof() || s.isNull(static_cast<int>(i)) ? 0.0 : s.asDouble(static_cast<int>(i));
    s.close();
    const Werte werte = aus(zahlen);
    if (tiefe > 0)
        gemerkt = {true, &dm, vertragId, werte};
    return werte;
}

} // namespace

Vertragssummen Lies_Vertragssummen(TDM_Datenbanken &dm, int vertragId)
{
    return lies<Vertragssummen, 4>(
        gelesen().summen, dm, vertragId,
        QStringLiteral("SELECT (SELECT SUM(WERT) FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN=:ID), "
                       "(SELECT SUM(WERT) FROM BESONDERHEITEN_WERT WHERE ID_VERTRAGSDATEN=:ID), "
                       "T.fWERT, T.fFLAECHE FROM (SELECT SUM(WERT) fWERT, SUM(FLAECHE) fFLAECHE FROM ABW_TEILBEREICHE "
                       "WHERE ID_VERTRAGSDATEN=:ID) T"),
        [](const std::array<double, 4> &z) {
            return Vertragssummen {z[0], z[1], z[2], z[3]};
        });
}

Teileigentumswerte Lies_Teileigentumswerte(TDM_Datenbanken &dm, int vertragId)
{
    return lies<Teileigentumswerte, 5>(
        gelesen().teileigentum, dm, vertragId,
        QStringLiteral("SELECT BESBAUT_WERT, BESEINR_WERT, INVENTAR_WERT, SONDERNUTZUNG_WERT, STELLPLAETZE_WERT "
                       "FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID"),
        [](const std::array<double, 5> &z) {
            return Teileigentumswerte {z[0], z[1], z[2], z[3], z[4]};
        });
}

void Vertragssummen_Vergessen()
{
    gelesen().summen.gueltig = false;
    gelesen().teileigentum.gueltig = false;
}

Summenlauf::Summenlauf()
{
    ++gelesen().tiefe;
}

Summenlauf::~Summenlauf()
{
    if (--gelesen().tiefe == 0)
        Vertragssummen_Vergessen();
}

} // namespace qz
