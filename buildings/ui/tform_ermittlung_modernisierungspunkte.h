#pragma once

#include "buildings/punkte_assistent.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <array>

class QLabel;
class QLineEdit;
class QToolButton;
class TDM_Gebaeude;

// The modernisation-points grid of the current building over the logic
// qz::buildings::Punkte_Assistent: per element its caption, maximum, the
// points carried out and assumed, and its remark button; the totals below.
class TForm_Ermittlung_Modernisierungspunkte : public TForm_StdDlg
{
    Q_OBJECT
public:
    TForm_Ermittlung_Modernisierungspunkte(TDM_Gebaeude &Gebaeude, QWidget *owner = nullptr);

    struct Zeile {
        QLabel *Beschriftung = nullptr;
        QLabel *Maximum = nullptr;
        QLineEdit *d = nullptr;
        QLineEdit *u = nullptr;
        QToolButton *Bemerkung = nullptr;
    };
    std::array<Zeile, qz::buildings::modernisierung::kElemente> Zeilen;
    QLabel *Label_Oder;
    QLineEdit *Gesamt_D;
    QLineEdit *Gesamt_U;
    QLineEdit *Gesamtpunktzahl;

    void SetPunktrasterMethode(int Methode);
    qz::buildings::Punkte_Assistent &Logik() { return m_logik; }

    void FormShow() override;
    void done(int r) override;
    void Verlassen(qz::buildings::modernisierung::Element Element, bool d);
    void Bemerkung(qz::buildings::modernisierung::Element Element);

private:
    void Aktualisiere_Notiz_Buttons();
    TDM_Gebaeude &m_geb;
    qz::buildings::Punkte_Assistent m_logik;
};
