#pragma once

// How step 3 of the derivation converts prices and previous standard land
// values for one characteristic: by a local lookup table (with source and
// group), linearly, by a percentage per year, by an individual factor or by
// one of the published procedures offered for it. The dialog edits the
// adjustment it is given directly; the calling dialog stores it.

#include "widgets/forms/ui/tform_stddlg.h"

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace qz::brw {
class TAnpassung;
}

class TForm_BRWAbleitungAuswahlBerechnung : public TForm_StdDlg
{
    Q_OBJECT
public:
    // The lookup-table editor: folder, table, source, value (in and out),
    // group; true when a value was picked.
    using Editor =
        std::function<bool(QWidget *, const QString &, const QString &, const QString &, QString &, const QString &)>;

    explicit TForm_BRWAbleitungAuswahlBerechnung(QWidget *owner = nullptr);

    // Raises "Es wurde keine gültige Anpassung zugewiesen." without an
    // adjustment and "Für das übergebenen Merkmal existiert kein
    // Umrechnungsassistent." for a characteristic without assistant; then
    // takes caption and table name.
    void Pruefe_Anpassung();
    // Checks, fills and shows the dialog modally.
    int Zeigen();
    void Einrichten();
    QRadioButton *Radiobutton(int Art) const;
    int Gewaehlte_Berechnung() const;
    // OK: takes the choice over; false (after a message) when the factor or
    // the percentage is no number.
    bool Uebernehmen();
    void Quelle_Geaendert();
    void Editor_Oeffnen();

    qz::brw::TAnpassung *Anpassung = nullptr;
    QString Tabellenname;
    // the folder of the lookup tables (from the module settings)
    QString Pfad;
    Editor Nachschlageeditor;

    QWidget *Panel_Quelle;
    QComboBox *CB_Quelle;
    QComboBox *CB_Gruppe;
    QToolButton *Button_Editor;
    QGroupBox *GB_Faktor;
    QLineEdit *edtFaktor;
    QGroupBox *GB_Prozent;
    QLineEdit *edtProzent;

protected:
    void FormShow() override;

private:
    void Zeige_Felder();
    void Lese_Listen();
    QWidget *m_knopfflaeche;
    std::array<QRadioButton *, 9> m_knoepfe {};
};
