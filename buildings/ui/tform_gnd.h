#pragma once

// The total-useful-life assistants of the current building: weighted by
// the NHK 2010 standard levels (the dialog writes GND itself) or by the
// NHK 2000 equipment standards (the dialog returns its result).

#include "widgets/forms/ui/tform_stddlg.h"

#include <array>

class QLabel;
class TQZ_DBEdit;

namespace qz {
class Datenbankdienst;
}
namespace qz::data {
class DataSet;
}

class TForm_Best_GND_N10 : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Best_GND_N10(QWidget *owner = nullptr);
    void done(int r) override;

    int ID_Gebaeudeart_GND = -1;
    std::array<TQZ_DBEdit *, 5> Anteil {}; // levels 1 .. 5
    std::array<TQZ_DBEdit *, 5> GND {};
    TQZ_DBEdit *Edit_GND, *Edit_GND_Gerundet;

    void Setze_Anteilsfelder();
    void Berechne_Gewichtete_GND();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Eingabe_Verlassen();
    bool m_ok = false;
    QString m_gnd;
    std::array<QVariant, 5> m_anteile;
};

class TForm_Alterswertminderung_GND : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Alterswertminderung_GND(qz::Datenbankdienst &Datenbank, QWidget *owner = nullptr);
    int GND_Ergebnis = -1;
    std::array<QLabel *, 5> pnlProz {}; // einfach .. luxus
    std::array<QLabel *, 5> pnlGND {};
    QLabel *pnlGesamt;
    void Zeige_Gewichtete_GND();

protected:
    void showEvent(QShowEvent *e) override;

private:
    qz::Datenbankdienst &m_datenbank;
};

// The NHK 2000 default useful life of the building; -1 without one.
int Berechne_GND_Amin2(qz::Datenbankdienst &Datenbank, const qz::data::DataSet &Gebaeude);
// The NHK 2010 weighted useful life of the building; -1 without one.
int Berechne_GND_NHK2010(qz::Datenbankdienst &Datenbank, const qz::data::DataSet &Gebaeude);
// The NHK 2010 useful life: the installation's own one when there is one
// (written at once when writable), else the assistant of the building
// kind, else the message that none is stored. True when the assistant was
// closed with OK.
bool NHK2010_GND_Assistent(QWidget *owner, qz::Datenbankdienst &Datenbank, qz::data::DataSet &Gebaeude);

// The useful-life assistant of the building's model (NHK 2010 or NHK
// 2000); true when one was closed with OK. The NHK 2000 result is written
// when writable and above 0.
bool GND_Assistent_Oeffnen(QWidget *owner, qz::Datenbankdienst &Datenbank, qz::data::DataSet &Gebaeude);
// The remaining-life assistant after its checks (GND and year of
// construction given, its tables open), with the NHK rows and the building
// posted; its result (1 taken over, 2 discarded), 0 when it was not opened.
// Result 1 marks RND_AUS_ASSISTENT and recomputes age and remaining life.
int RND_Assistent_Oeffnen(QWidget *owner, qz::data::DataSet &Gebaeude);
