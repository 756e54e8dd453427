#pragma once

#include "contract/tdm_kaeufer.h"
#include "core/dienste.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QDialog;
class QPushButton;
class QTabWidget;
class TDM_Infodaten;
class TQZ_DBEdit;
class TQZIBComboEdit;
struct TColumn;
namespace qz::data {
class DBNavigator;
class DBTableView;
} // namespace qz::data

// "Käufer / Verkäufer": the buyers, sellers and other parties of the open
// contract with their contacts, over the parties data module, which it
// opens when shown and stores and closes when closed. Every list keeps at
// least one row while it shows; a list shows its overview only with two or
// more rows. OK with data present hands the first buyer's postcode to the
// contract. Addresses come from and go to the address database.
class TForm_Kaeufer : public TForm_StdDlg
{
    Q_OBJECT
protected:
    qz::Dienste &m_dienste;

public:
    using Art = TDM_Kaeufer::Art;

    explicit TForm_Kaeufer(qz::Dienste &Dienste, TDM_Kaeufer *Kaeufer, QWidget *owner = nullptr);
    ~TForm_Kaeufer() override;

    // The controls of one list (buyers, sellers, other parties).
    struct Liste {
        QWidget *TS = nullptr;
        QTabWidget *PageControl = nullptr;
        QWidget *Einzel = nullptr;
        QWidget *Gesamt = nullptr;
        TQZ_DBEdit *Firma1 = nullptr;
        TQZ_DBEdit *PLZ = nullptr;
        TQZ_DBEdit *Ort = nullptr;
        std::array<TQZIBComboEdit *, 4> Kombis {}; // salutation, occupation, title, country
        QPushButton *Loeschen = nullptr;
        QPushButton *Anlegen = nullptr;
        QPushButton *InDB = nullptr;
        QPushButton *AusDB = nullptr;
        qz::data::DBTableView *Kontakte = nullptr;
        QPushButton *KontaktDialog = nullptr;
        qz::data::DBTableView *Uebersicht = nullptr;
    };
    std::array<Liste, 3> Listen;
    QTabWidget *PageControl1;
    QPushButton *Button5;

    void FormShow() override;
    void done(int r) override;

    void Anlegen(Art a);
    void Loeschen(Art a);
    void Alle_Loeschen();
    void Aus_Adressdatenbank(Art a);
    void In_Adressdatenbank(Art a);
    void Kontakt_Dialog(Art a);
    // The overview tab of a list (the party check switches it).
    void Zeige_Uebersicht(Art a, bool Uebersicht);
    // Entering a contact grid fills the pick lists of its columns function,
    // salutation and kind from the lookup database; leaving it checks the
    // list-only columns and stores the contact.
    void Kontakte_Betreten(Art a);
    void Kontakte_Verlassen(Art a);
    // The columns under field rights: function, salutation, kind.
    TColumn *Kontaktspalte(Art a, int Spalte) const { return m_kontaktspalten[a][Spalte].get(); }

    void Erweiterte_Rechte_Initialisieren() override;
    void Erweiterte_Rechte_Freigeben() override;

private:
    bool Bearbeitbar() const;
    QWidget *Baue_Liste(Art a);
    QPointer<TDM_Kaeufer> m_kaeufer;
    std::array<std::array<std::unique_ptr<TColumn>, 3>, 3> m_kontaktspalten;
};
