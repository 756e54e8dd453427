#pragma once

// The bases of the criteria windows: TForm_StdSuchForm for the criteria
// dialogs (reset button, the two fields through which a search profile is
// loaded without asking, the validators of the criteria edits) and
// TForm_StdTS_Suche for the criteria pages docked into a dialog's tabs.

#include "search/criteria/suchfeldpruefung.h"
#include "widgets/forms/ui/tform_std.h"
#include "widgets/forms/ui/tform_stddlg.h"

class QLineEdit;
class TQZBitBtn;

namespace qz::search {

// Empties the criteria controls of a window in creation order: edits
// (criteria edits only when a profile may fill them, unless Alle_Suchedits),
// date edits; drop-down lists go to their first entry, other combo boxes
// are emptied. Holders of criteria without a control stay.
void Suchfelder_Zuruecksetzen(QObject *Formular, bool Alle_Suchedits);

// Binds a validator to the exit of an edit: a refused text is reported as
// information and the focus goes back into the edit.
void Pruefung_Binden(QLineEdit *Edit, qz::Suchfeldpruefung::Art Art);

// Validates the edit now; false (after the message) when refused.
bool Pruefen(QLineEdit *Edit, qz::Suchfeldpruefung::Art Art);

} // namespace qz::search

namespace qz::search {

// The validators both bases bind to the exit of their criteria edits.
template <class Basis>
class Suchpruefungen : public Basis
{
public:
    using Basis::Basis;
    void Check_Datum_Suche(QLineEdit *Edit) { Pruefen(Edit, Suchfeldpruefung::Art::Datum_Suche); }
    void Check_Integer_Suche(QLineEdit *Edit) { Pruefen(Edit, Suchfeldpruefung::Art::Integer_Suche); }
    void Check_Float_Suche(QLineEdit *Edit) { Pruefen(Edit, Suchfeldpruefung::Art::Float_Suche); }
    void Check_Integer(QLineEdit *Edit) { Pruefen(Edit, Suchfeldpruefung::Art::Integer); }
    void Check_Float(QLineEdit *Edit) { Pruefen(Edit, Suchfeldpruefung::Art::Float); }
    void Check_Steuerfeld_Suche(QLineEdit *Edit) { Pruefen(Edit, Suchfeldpruefung::Art::Steuerfeld_Suche); }
};

} // namespace qz::search

class TForm_StdSuchForm : public qz::search::Suchpruefungen<TForm_StdDlg>
{
    Q_OBJECT
    Q_PROPERTY(int Profil_ID MEMBER Profil_ID)
    Q_PROPERTY(int Profil_Art MEMBER Profil_Art)
public:
    explicit TForm_StdSuchForm(QWidget *owner = nullptr);

    // The search profile a click of the open-profile button loads (0: the
    // clerk chooses), and the offset of the profile kind (2000 while the
    // market report edits its entries' criteria).
    int Profil_ID = 0;
    int Profil_Art = 0;

    TQZBitBtn *Bb_Zuruecksetzen;

    void FormCreate() override;
    // Empties the criteria; windows add their defaults.
    virtual void Zuruecksetzen();
    void Bb_ZuruecksetzenClick() { Zuruecksetzen(); }
};

class TForm_StdTS_Suche : public qz::search::Suchpruefungen<TForm_Std>
{
    Q_OBJECT
public:
    // A page without frame and caption that fills its tab.
    explicit TForm_StdTS_Suche(QWidget *owner = nullptr);

    // Empties every criteria control of the page, criteria edits included.
    virtual void Felder_ZuruecksetzenClick() { qz::search::Suchfelder_Zuruecksetzen(this, true); }
};
