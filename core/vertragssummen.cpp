#include "core/vertragssummen.h"

#include "core/tdm_datenbanken.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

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

// Forgets the sums held for the open contract when its edit transaction
// ends (a retaining commit keeps them).
struct Transaktionsende : fb::TransactionClient {
    fb::Transaction *transaktion = nullptr;
    void transactionEnding(bool retaining) override;
};

struct Gelesen {
    int tiefe = 0; // open laufs
    const TDM_Datenbanken *gehalten = nullptr; // the module whose open contract's sums are held
    Transaktionsende ende;
    Gemerkt<Vertragssummen> summen;
    Gemerkt<Teileigentumswerte> teileigentum;
};

Gelesen &gelesen()
{
    // per thread: the program's data modules all live on its main thread,
    // but two workstations in one process (the tests' races) each run on
    // their own and must not hear each other's transactions
    thread_local Gelesen g;
    return g;
}

// Whether what is read for `dm` now is kept: while a lauf is open, or for
// the module whose open contract's sums are held.
bool haelt(const TDM_Datenbanken &dm)
{
    return gelesen().tiefe > 0 || gelesen().gehalten == &dm;
}

Vertragssummen summenAus(const std::array<double, 4> &z)
{
    return Vertragssummen {z[0], z[1], z[2], z[3]};
}

Teileigentumswerte teileigentumAus(const std::array<double, 7> &z)
{
    return Teileigentumswerte {z[0], z[1], z[2], z[3], z[4], z[5], z[6]};
}

// The N numbers of the statement's first row (no row, NULL: 0), kept in
// `gemerkt` while a lauf is open.
template <class Werte, size_t N>
Werte lies(Gemerkt<Werte> &gemerkt, TDM_Datenbanken &dm, int vertragId, const QString &sql,
           Werte (*aus)(const std::array<double, N> &))
{
    const bool halten = haelt(dm);
    if (halten && gemerkt.gueltig && gemerkt.dm == &dm && gemerkt.vertrag == vertragId)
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
    if (halten)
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
        summenAus);
}

Teileigentumswerte Lies_Teileigentumswerte(TDM_Datenbanken &dm, int vertragId)
{
    return lies<Teileigentumswerte, 7>(
        gelesen().teileigentum, dm, vertragId,
        QStringLiteral("SELECT BESBAUT_WERT, BESEINR_WERT, INVENTAR_WERT, SONDERNUTZUNG_WERT, STELLPLAETZE_WERT, "
                       "ME_VON, ME_ANTEIL FROM TEILEIGENTUM WHERE ID_VERTRAGSDATEN=:ID"),
        teileigentumAus);
}

const QString &Vertragssummen_Quellen()
{
    // (each sum a derived table of one row, the condominium row by its key:
    // the rows joined to them are read once)
    static const QString quellen = QStringLiteral(
        "(SELECT SUM(WERT) WERT FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN=:ID) VS_B "
        "CROSS JOIN (SELECT SUM(WERT) WERT FROM BESONDERHEITEN_WERT WHERE ID_VERTRAGSDATEN=:ID) VS_W "
        "CROSS JOIN (SELECT SUM(WERT) WERT, SUM(FLAECHE) FLAECHE FROM ABW_TEILBEREICHE WHERE ID_VERTRAGSDATEN=:ID) VS_A "
        "LEFT JOIN TEILEIGENTUM VS_T ON VS_T.ID_VERTRAGSDATEN=:ID");
    return quellen;
}

const QString &Vertragssummen_Spalten()
{
    static const QString spalten =
        QStringLiteral("VS_B.WERT, VS_W.WERT, VS_A.WERT, VS_A.FLAECHE, VS_T.BESBAUT_WERT, VS_T.BESEINR_WERT, "
                       "VS_T.INVENTAR_WERT, VS_T.SONDERNUTZUNG_WERT, VS_T.STELLPLAETZE_WERT, VS_T.ME_VON, VS_T.ME_ANTEIL");
    return spalten;
}

void Vertragssummen_Vormerken(TDM_Datenbanken &dm, int vertragId, const std::array<double, kVertragssummenSpalten> &z)
{
    if (!haelt(dm))
        return;
    gelesen().summen = {true, &dm, vertragId, summenAus({z[0], z[1], z[2], z[3]})};
    gelesen().teileigentum = {true, &dm, vertragId, teileigentumAus({z[4], z[5], z[6], z[7], z[8], z[9], z[10]})};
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

void Transaktionsende::transactionEnding(bool retaining)
{
    if (!retaining)
        Vertragssummen_Halten(nullptr);
}

void Vertragssummen_Halten(TDM_Datenbanken *dm)
{
    Gelesen &g = gelesen();
    // (held only while the transaction runs, so that its end is heard)
    if (dm && !(dm->IBTransaction_Edit && dm->IBTransaction_Edit->isActive()))
        dm = nullptr;
    fb::Transaction *transaktion = dm ? dm->IBTransaction_Edit.get() : nullptr;
    if (g.ende.transaktion != transaktion) {
        if (g.ende.transaktion)
            g.ende.transaktion->removeClient(&g.ende);
        if (transaktion)
            transaktion->addClient(&g.ende);
        g.ende.transaktion = transaktion;
    }
    g.gehalten = dm;
    if (g.tiefe == 0 || !dm)
        Vertragssummen_Vergessen();
}

Summenlauf::~Summenlauf()
{
    if (--gelesen().tiefe == 0 && !gelesen().gehalten)
        Vertragssummen_Vergessen();
}

} // namespace qz
