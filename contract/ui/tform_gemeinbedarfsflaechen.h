#pragma once

#include "contract/ui/tform_zeilendlg.h"
#include "core/dienste.h"

#include <memory>

class QLabel;
class QToolButton;
class TQZ_DBLookupComboBox;
namespace qz::data {
class DataSource;
class Query;
} // namespace qz::data
namespace qz::fb {
class Transaction;
}

// Whether the sold (part of the) plot is a public-use area, of which kind
// (GEMEINBEDARF_FELD_1) and with which former (GEMEINBEDARF_FELD_2) and
// future use (GEMEINBEDARF_FELD_3), on the open contract's row. "&OK" posts
// the row (a refused post is shown and the dialog stays open), any other
// close discards the changes; nothing is written for a read-only contract.
class TForm_Gemeinbedarfsflaechen : public TForm_ZeilenDlg
{
    Q_OBJECT
public:
    explicit TForm_Gemeinbedarfsflaechen(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_Gemeinbedarfsflaechen() override;

    QLabel *Label1;
    TQZ_DBLookupComboBox *DBLookupComboBox1;
    QLabel *Label2;
    QLabel *Label3;
    TQZ_DBLookupComboBox *DBLookupComboBox2;
    QLabel *Label4;
    TQZ_DBLookupComboBox *DBLookupComboBox3;
    QToolButton *SpeedButton17;

    // The uses shown for the kind of public-use area.
    void Check_Flaeche();
    // The subject help of the object type ART.
    void Check_Help_Context();
    static int Hilfekontext(int Art);

    void FormShow() override;
    void done(int r) override;

private:
    bool Bearbeitbar() const;
    std::unique_ptr<qz::fb::Transaction> m_transaktion;
    std::unique_ptr<qz::data::Query> m_arten;
    std::unique_ptr<qz::data::Query> m_nutzungen;
    qz::data::DataSource *m_artenQuelle;
    qz::data::DataSource *m_nutzungenQuelle;
};
