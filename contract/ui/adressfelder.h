#pragma once

#include "platform/data/ui/dbtableview.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <array>
#include <functional>

class QGridLayout;
class QWidget;
class TQZIBComboEdit;
namespace qz {
class Vertragssitzung;
}
namespace qz::fb {
class Database;
}

namespace qz::contract {

// A field edit that reports entering and leaving (leaving after its input
// was written into the field).
class Meldendes_DBEdit : public TQZ_DBEdit
{
public:
    using TQZ_DBEdit::TQZ_DBEdit;
    std::function<void()> beimBetreten, beimVerlassen;

protected:
    void Betreten() override;
    void Verlassen() override;
};

// The name and address edits of a party or an address: company in three
// lines, salutation, occupation, title, country (lookup combos on the
// given database), first name, surname, postcode, place, street, house
// number. Leaving the postcode or the place completes the other one from
// the lookup database (when Bearbeitbar answers true); leaving the
// salutation warns about an unusual one.
struct Adressfelder {
    TQZ_DBEdit *Firma1 = nullptr;
    TQZ_DBEdit *PLZ = nullptr;
    TQZ_DBEdit *Ort = nullptr;
    std::array<TQZIBComboEdit *, 4> Kombis {}; // salutation, occupation, title, country
};

struct Adressfeld_Namen {
    const char *firma1, *plz, *ort;
    std::array<const char *, 4> kombis;
    std::array<int, 4> rechte; // extended-rights IDs of the combos (0: none)
};

// The form of address is checked against its list of the open contract's
// session.
Adressfelder Baue_Adressfelder(qz::Vertragssitzung &Vertrag, QWidget *Eltern, QGridLayout *Raster,
                               qz::data::DataSource *Quelle, qz::fb::Database *Nachschlag,
                               const Adressfeld_Namen &Namen, std::function<bool()> Bearbeitbar);

// Reports when the focus enters or leaves one of the grids of a window; a
// message box or another window that takes the focus for a while enters
// and leaves nothing.
void Grids_Fokus_Verfolgen(QWidget *Fenster, const QList<QWidget *> &Grids,
                           std::function<void(QWidget *Grid, bool Betreten)> Melden);

// The columns of the address overviews and of the contact grids.
const QList<qz::data::GridColumn> &Adressliste_Spalten();
const QList<qz::data::GridColumn> &Kontakt_Spalten();

} // namespace qz::contract
