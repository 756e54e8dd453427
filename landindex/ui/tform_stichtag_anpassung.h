#pragma once

// "Stichtagsanpassung": the factor that carries the standard land value of
// the open contract's land row from its key date to the contract date, by
// the federal series of building land, a local index table, two typed index
// values or a growth rate per year ("BW_ANP_ZEIT_" columns).

#include "landindex/ui/tform_umrechnung_faktor.h"
#include "landindex/umrechnungsfaktoren.h"

#include <QMap>

class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TQZ_DBEdit;

class TForm_Stichtag_Anpassung : public TForm_Faktordlg
{
    Q_OBJECT
public:
    explicit TForm_Stichtag_Anpassung(qz::Dienste &Dienste, QWidget *owner = nullptr);

    QMap<int, QRadioButton *> Methoden;
    QWidget *Block_Index;
    QWidget *Block_Prozent;
    QWidget *Panel_Tabelle;
    QToolButton *Formel;
    QLabel *Zuschlag;
    QLabel *Jahre;
    QLabel *Prozent;
    TQZ_DBEdit *Edit(const char *Feld) const;

    void Methode_Geklickt(int Code, bool An);
    void Methode_Anwenden();
    // the federal series of building land (day number, index), as read on show
    QVector<qz::landindex::Indexpunkt> Bundesreihe;

protected:
    void FormShow() override;
    void done(int r) override;

private:
    // the open contract's land row
    qz::data::Query *Land() const;
    bool Land_Aktiv() const;
    void Bundesindex_Anwenden();
    void Prozent_Anwenden();
    void Zuschlag_Zeigen();
    int Tag(const char *Feld, bool Vertrag) const;
    int m_bundesAnwendungen = 0;
    bool m_hinweisGezeigt = false;
};

// "Übersicht zu den durchschnittlichen prozentualen Indexentwicklungen".
class TForm_Stichtag_Anp_TabProz : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Stichtag_Anp_TabProz(QWidget *owner = nullptr);
};
