#pragma once

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>

class QLineEdit;
class QListWidget;
class TDM_Nachschlag_Allgemein;

// The picker of the place and postcode completion: several places of one
// postcode (or postcodes of one place); the caller sets the caption and
// fills the list. The choice goes into the searched field of the lookup
// module; cancel restores both fields.
class TForm_plz_ort_liste : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_plz_ort_liste(TDM_Nachschlag_Allgemein *Nachschlag, QWidget *owner = nullptr);

    QListWidget *ListBox1;

    // Takes the selected entry; without one the message, and false.
    bool Auswahl_Uebernehmen();
    void accept() override;
    void reject() override;

private:
    TDM_Nachschlag_Allgemein *m_nachschlag;
};

// "Eintrag in Ortsdatenbank": postcode and place of a missing place, as the
// clerk corrects them; the caller writes the place on OK.
class TForm_Eintrag_OrtsDB : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Eintrag_OrtsDB(QWidget *owner = nullptr);

    QLineEdit *Edit1; // PLZ
    QLineEdit *Edit2; // Ort
};

namespace qz::lookup {
// Installs both dialogs as the completion's dialogs of the lookup module.
void Ortsdialoge_Einrichten(TDM_Nachschlag_Allgemein &Nachschlag);
} // namespace qz::lookup

namespace qz::data {
class DBNavigator;
class DBTableView;
} // namespace qz::data

// "Ort-/Postleitzahlenliste": the place list of the lookup database in a
// grid with a navigator. The lookup transaction stays open while it shows;
// OK posts and commits, cancel rolls back.
class TForm_Postleitzahlen : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Postleitzahlen(TDM_Nachschlag_Allgemein *Nachschlag, QWidget *owner = nullptr);

    qz::data::DBNavigator *DBNavigator1;
    qz::data::DBTableView *DBGrid1;
    QPushButton *Bb_Suchen;

    // "Ort/Postleitzahl suchen": the criteria dialog of the search module,
    // which filters the list (false when cancelled); unset, the button says
    // that the function is not available.
    static std::function<bool(QWidget *Besitzer, TDM_Nachschlag_Allgemein &Nachschlag)> Suchdialog;
    // Posts and commits pending edits, then offers the criteria dialog.
    void Bb_SuchenClick();

    // Starts the transaction and opens the list (wait window meanwhile).
    void Liste_Oeffnen();
    void accept() override;
    void reject() override;

private:
    TDM_Nachschlag_Allgemein *m_nachschlag;
};
