#pragma once

// The sums of the open contract's special features and differing
// sub-areas, which the field logic of the contract row and its land row
// reads again after each value it sets: read once per step of the
// contract's cycle, and once while a contract is open for editing.

#include <QString>

#include <array>

class TDM_Datenbanken;

namespace qz {

struct Vertragssummen {
    double besonderheiten = 0; // SUM(BESONDERHEITEN.WERT)
    double modernisierung = 0; // SUM(BESONDERHEITEN_WERT.WERT)
    double teilbereicheWert = 0; // SUM(ABW_TEILBEREICHE.WERT)
    double teilbereicheFlaeche = 0; // SUM(ABW_TEILBEREICHE.FLAECHE)
};

// The sums of the contract, in one statement of the central module's edit
// transaction (NULL sums are 0). While a Summenlauf is open, the sums read
// for a contract are handed on again until the lauf ends or
// Vertragssummen_Vergessen is called.
Vertragssummen Lies_Vertragssummen(TDM_Datenbanken &dm, int vertragId);

// The values of the contract's condominium row that lower its adjusted
// price, and its co-ownership share, read in one statement (no row, NULL:
// 0) and kept as the sums are. Read only while the condominium module's row
// is closed: its opening forgets them.
struct Teileigentumswerte {
    double besbaut = 0; // BESBAUT_WERT
    double beseinr = 0; // BESEINR_WERT
    double inventar = 0; // INVENTAR_WERT
    double sondernutzung = 0; // SONDERNUTZUNG_WERT
    double stellplaetze = 0; // STELLPLAETZE_WERT
    double meVon = 0; // ME_VON
    double meAnteil = 0; // ME_ANTEIL
};
Teileigentumswerte Lies_Teileigentumswerte(TDM_Datenbanken &dm, int vertragId);

// The sums and the condominium values read by a statement of the opening
// that reads other rows with them (one statement fewer per contract): the
// sources to join, with the contract's key as parameter :ID and a single
// row, and the columns to select, in this order; the numbers of the
// columns (NULL as 0) are handed over as read, kept as the reading
// functions above keep what they read.
inline constexpr int kVertragssummenSpalten = 11;
const QString &Vertragssummen_Quellen();
const QString &Vertragssummen_Spalten();
void Vertragssummen_Vormerken(TDM_Datenbanken &dm, int vertragId,
                              const std::array<double, kVertragssummenSpalten> &zahlen);

// The rows of the sums or the condominium row were written (a special feature or a sub-area
// posted or deleted): the next reading goes to the database.
void Vertragssummen_Vergessen();

// The contract open for editing in `dm` (nullptr: none): the sums read for
// it are handed on again beyond the steps, until the module says they were
// written or its edit transaction ends (commit or rollback, not a
// retaining commit). The contract's lock keeps other workstations from
// writing its rows meanwhile.
void Vertragssummen_Halten(TDM_Datenbanken *dm);

// One step of the contract's cycle (opening, saving, committing): the rows
// of the sums are written only through the special-features module, which
// says so. Laufs nest; the sums are forgotten when the outermost ends.
class Summenlauf
{
public:
    Summenlauf();
    ~Summenlauf();
    Summenlauf(const Summenlauf &) = delete;
    Summenlauf &operator=(const Summenlauf &) = delete;
};

} // namespace qz
