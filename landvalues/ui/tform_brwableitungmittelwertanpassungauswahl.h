#pragma once

// The choice of the characteristics of steps 2 and 3 of the derivation. In
// mean mode (step 2) a row per characteristic with its range, rounding
// step and outlier bound; in adjustment mode (step 3) a row per
// characteristic with the conversion assistant where there is one. The rows
// come from the declarative table BRWAuswahlZeilen; the choices themselves
// live in a BRWAuswahlZustand that loads and stores the group's rows.

#include "landvalues/ableitung/brwauswahlzustand.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <array>
#include <functional>

class QAbstractSpinBox;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TDM_DefaultValues;

namespace qz::brw {
class TDM_Bodenrichtwertableitung;
}

class TForm_BRWAbleitungMittelwertAnpassungAuswahl : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_BRWAbleitungMittelwertAnpassungAuswahl(qz::brw::TDM_Bodenrichtwertableitung &Ableitung,
                                                 TDM_DefaultValues &Vorgaben, QWidget *owner = nullptr);
    ~TForm_BRWAbleitungMittelwertAnpassungAuswahl() override;

    // Callers set group key, prices flag and object type first, the mode last.
    void Setze_Gruppe(int Gruppe) { Zustand.Gruppe = Gruppe; }
    void Setze_Preise_angepasst(bool b) { Zustand.Preise_angepasst = b; }
    void Setze_Objektart(int Objektart);
    void Setze_Mittelwertmodus(bool Mittelwertmodus);
    void Richte_Modus_ein();
    void Setze_Sichtbarkeit();
    void Ordne_Zeilen();

    // Fills the dialog from the group's rows and the defaults (also without
    // showing it); Schliessen applies the rows and closes them.
    void Laden();
    void Schliessen();
    // OK: writes the 33 rows.
    void Button_OKClick();
    void Setze_Alle(bool Gewaehlt);

    QCheckBox *Checkbox_zu_Merkmal(int Code) const;
    QCheckBox *Checkbox_zu_Nummer(int Nummer) const;
    QLabel *Bereichszeichen(const QCheckBox *cb) const;
    QAbstractSpinBox *Bereichsfeld(const QCheckBox *cb) const;
    QLabel *Bereichseinheit(const QCheckBox *cb) const;
    QAbstractSpinBox *Rundungsfeld(const QCheckBox *cb) const;
    QLabel *Rundungseinheit(const QCheckBox *cb) const;
    QAbstractSpinBox *Schrankenfeld(const QCheckBox *cb) const;
    QLabel *Schrankenzeichen(const QCheckBox *cb) const;
    QLabel *Schrankeneinheit(const QCheckBox *cb) const;
    QPushButton *Assistentbutton(const QCheckBox *cb) const;
    int Merkmal_zu_Button(const QPushButton *b) const;
    void Assistent_Aufrufen(QPushButton *b);
    // A field's value (range, rounding, bound) as a number.
    static double Feldwert(const QAbstractSpinBox *f);
    static void Setze_Feldwert(QAbstractSpinBox *f, double x);

    qz::brw::BRWAuswahlZustand Zustand;
    // Opens the computation choice on an adjustment; tests replace it.
    std::function<void(qz::brw::TAnpassung &)> Assistent;
    QPlainTextEdit *Memo_Erklaerung;
    QPushButton *Button_Alle;
    QPushButton *Button_Keine;

protected:
    void FormShow() override;
    void done(int r) override;

private:
    struct Zeile {
        QCheckBox *cb = nullptr;
        QLabel *zeichen = nullptr, *einheit = nullptr, *rndEinheit = nullptr, *schrZeichen = nullptr,
               *schrEinheit = nullptr;
        QAbstractSpinBox *bereich = nullptr, *rundung = nullptr, *schranke = nullptr;
        QPushButton *btn = nullptr;
    };
    const Zeile *Zeile_von(const QCheckBox *cb) const;
    void Zeige_Zustand();
    void Lies_Zustand();
    qz::brw::TDM_Bodenrichtwertableitung &m_ableitung;
    TDM_DefaultValues &m_vorgaben;
    QWidget *m_flaeche;
    QList<QWidget *> m_kopf;
    std::array<Zeile, qz::brw::kBRWMerkmalAnzahl> m_zeilen;
    bool m_offen = false;
};
