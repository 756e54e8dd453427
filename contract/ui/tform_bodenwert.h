#pragma once

// "Bodenwert": the land value of a built-up plot from the standard land
// value, the contributions it does not contain and the chosen chain of
// adjustment factors, on the land row of the open contract.

#include "contract/bodenwertkette.h"
#include "core/dienste.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <array>

class QCheckBox;
class QLabel;
class TQZBitBtn;
class TQZ_DBEdit;

class TForm_Bodenwert : public TForm_StdDlg
{
    Q_OBJECT
protected:
    qz::Dienste &m_dienste;

public:
    explicit TForm_Bodenwert(qz::Dienste &Dienste, QWidget *owner = nullptr);

    QCheckBox *CheckBox1; // "Anpassungen an den Bodenrichtwert übernehmen"
    // the rows in the order of the chain (time, location, kind of use,
    // (W)GFZ, GRZ, plot area, construction, plot shape)
    std::array<QCheckBox *, qz::contract::kBodenwertzeilen> Zeilen {};
    std::array<TQZ_DBEdit *, qz::contract::kBodenwertzeilen> Faktoren {};
    std::array<QLabel *, qz::contract::kBodenwertzeilen> Mal {};
    std::array<TQZBitBtn *, qz::contract::kBodenwertzeilen> Assistenten {};
    TQZ_DBEdit *Edit(const QString &Feld) const;

    void Berechne_Bodenwert();
    void Setze_Anpassungen();
    void Schalte_Faktorzeile(int Zeile, bool Ein);
    // The conversion assistant of a row (not while read-only), then the land value.
    void Assistent_Oeffnen(qz::contract::Bodenwertzeile Zeile);

protected:
    void FormShow() override;
    void done(int r) override;

private:
    qz::contract::Bodenwert_Auswahl Auswahl() const;
};
