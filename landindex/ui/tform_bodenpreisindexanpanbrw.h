#pragma once

// "Anpassung": the conversion of one sale price to the standard land value
// with its switches (conversion on, own or base standard land value,
// contributions and surcharges), the seven factor rows with their
// assistants and, in contract mode, the prices, the product, the adjusted
// price and the land price change. In settings mode (no results) it works
// on a record held for a batch conversion.

#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TQZ_DBEdit;
class TQZ_DBLookupComboBox;
namespace qz {
struct Dienste;
}
namespace qz::data {
class DataSet;
class DataSource;
class Query;
} // namespace qz::data

class TForm_BodenpreisindexAnpAnBRW : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_BodenpreisindexAnpAnBRW(qz::Dienste &Dienste, QWidget *owner = nullptr);
    ~TForm_BodenpreisindexAnpAnBRW() override;

    // The picker of the base standard land value in contract mode: true with
    // the value of the picked entry. Registered by the program; empty: the
    // function is missing.
    static std::function<bool(QWidget *Besitzer, double &Wert)> Basis_BRW_Waehlen;

    void SetDatenquelle(qz::data::DataSet *DataSet);
    void Setze_Ergebnisanzeige(bool An);
    void Calculate();

    QCheckBox *CheckBox_Anpassung;
    QRadioButton *RadioButton_Basis;
    QRadioButton *RadioButton_BRW;
    QCheckBox *CheckBox_Beitraege;
    QCheckBox *CheckBox_Zuschlaege;
    static constexpr int kZeilen = 7; // location, GFZ, GRZ, area, kind of use, construction, plot shape
    std::array<QCheckBox *, kZeilen> Zeilen {};
    std::array<QLabel *, kZeilen> Mal {};
    std::array<TQZ_DBEdit *, kZeilen> Faktoren {};
    std::array<QToolButton *, kZeilen> Assistenten {};
    QWidget *Ergebnisse;
    TQZ_DBEdit *Edit_Beitraege;
    TQZ_DBLookupComboBox *BRW_Zustand;
    TQZ_DBLookupComboBox *Kaufpreis_Zustand;
    TQZ_DBEdit *Edit(const QString &Feld) const;

    // a switch was clicked (its column), undone for a read-only contract
    void Schalter_Geklickt(QCheckBox *Box, const char *Feld);
    void Basis_Geklickt(bool Basis);
    void Steuerelemente_Aktualisieren();
    void Assistent_Oeffnen(int Zeile);
    void Basis_BRW();

protected:
    void FormShow() override;
    void done(int r) override;

private:
    bool Zentral() const; // the open contract's land row
    bool Gesperrt() const; // the land row of a read-only contract
    bool Flag(const char *Feld) const;
    void Schalter_Lesen();
    // stores a switch as 1 or 0; false (and the switches read back) for a read-only contract
    bool Schalter_Schreiben(const char *Feld, bool An);
    qz::Dienste &m_dienste;
    QPointer<qz::data::DataSet> m_ds;
    qz::data::DataSource *m_quelle;
    qz::data::DataSource *m_zustaende;
    std::unique_ptr<qz::data::Query> m_zustandsliste;
    bool m_fuellen = false;
    bool m_ergebnisse = true;
};

// "Basis-Bodenrichtwert": the key date of the base standard land value.
class TForm_BodenpreisindexAnpAnBRWStichtag : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_BodenpreisindexAnpAnBRWStichtag(QWidget *owner = nullptr);
    class QLineEdit *Stichtag;
};
