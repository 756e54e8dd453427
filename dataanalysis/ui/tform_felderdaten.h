#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <memory>

class TQZIBComboEdit;
class TQZ_DBLookupComboBox;
namespace qz {
struct Dienste;
}
namespace qz::data {
class DataSource;
class Query;
} // namespace qz::data
namespace qz::fb {
class Transaction;
}

// "Käufer / Verkäufer Typ" of the contract entry window: the seller's and
// the buyer's type of the open contract (chosen on the contract page, shown
// here read-only) and a second, free classification of each from the
// extendable list N_VKAEUFERTYP_ERG, edited in place on the contract row.
// OK posts the row (committing stays with the entry window's save); Cancel
// puts back the free types the dialog found (a blank one as NULL). Nothing
// is touched for a read-only contract.
class TForm_Felderdaten : public TForm_StdDlg
{
    Q_OBJECT
public:
    // The open contract and the main database of the services.
    explicit TForm_Felderdaten(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Felderdaten() override;

    TQZ_DBLookupComboBox *DBLookupComboBox_Verkaeufer;
    TQZ_DBLookupComboBox *DBLookupComboBox_Kaeufer;
    TQZIBComboEdit *ComboEdit_Verkaeufer_Erg;
    TQZIBComboEdit *ComboEdit_Kaeufer_Erg;

    // The free types as the dialog found them (set before it is shown).
    QString Verkaeufer_Typ_Erg_Alt;
    QString Kaeufer_Typ_Erg_Alt;
    // Takes the current free types of the open contract.
    void Werte_Merken();

    void Erweiterte_Rechte_Initialisieren() override;
    void done(int r) override;

    // Shows the dialog for the open contract (the entry window's button).
    static void Zeigen(qz::Dienste &Dienste, QWidget *Besitzer, int Hilfekontext);

private:
    bool Nur_Lesen() const;
    qz::Dienste &m_dienste;
    std::unique_ptr<qz::fb::Transaction> m_transaktion;
    std::unique_ptr<qz::data::Query> m_typen;
};
