#pragma once

// The factor dialogs of the NHK 2000 modifications: the object size (flat
// size, building volume, adjustment table), the regional factors (federal
// state, municipality size, district) and the other factors. Each works on
// the open modification record of DM_NHK2000, which the overview posts
// before and puts back into edit mode after the run.

#include "widgets/forms/ui/tform_stddlg.h"

#include <functional>
#include <memory>

namespace qz {
struct Dienste;
}

class QComboBox;
class TQZIBComboEdit;
struct TColumn;
class QLabel;
class QLineEdit;
class QRadioButton;
namespace qz::data {
class DataSet;
class DBNavigator;
class DBTableView;
class Query;
} // namespace qz::data

// Base of the factor dialogs on the modification record.
class TForm_NHK2000_Faktordialog : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2000_Faktordialog(QWidget *owner = nullptr)
        : TForm_StdDlg(owner)
    { }

protected:
    // OK: the dialog's own writes (record in edit state), then the post of
    // the modification record (and of `zuerst` before it); false when that
    // failed, so the dialog stays open. True at once without a record.
    bool Speichern(const std::function<void(qz::data::DataSet &)> &schreiben = {}, qz::data::DataSet *zuerst = nullptr);
};

// --- object size -----------------------------------------------------------------------------

class TForm_NHK200_Moddifizierung_Wohnung : public TForm_NHK2000_Faktordialog
{
    Q_OBJECT
public:
    explicit TForm_NHK200_Moddifizierung_Wohnung(QWidget *owner = nullptr);
    double Wohnungsgroesse_Standard = 0.0;

    QRadioButton *Radio_EFH, *Radio_MFH, *Radio_Standard, *Radio_Individuell;
    QLineEdit *Edit_W_GM, *Edit_W_KM, *Edit_W_GS, *Edit_W_KS, *Edit_Bruch, *Edit_W_FAKTOR;

    void FormShow() override;
    void done(int r) override;
    // The coefficient of the object's (or the standard's) flat size.
    void Suche_Koeffizient(bool Objekt);
    void Calculate();

private:
    void Zeige_Tabelle();
};

class TForm_NHK200_Moddifizierung_BRI : public TForm_NHK2000_Faktordialog
{
    Q_OBJECT
public:
    explicit TForm_NHK200_Moddifizierung_BRI(QWidget *owner = nullptr);
    double BRI_Standard = 0.0;
    double Bruttorauminhalt = 0.0;

    QLineEdit *Edit_W_BRI_M, *Edit_W_BRI_M_KOEFF, *Edit_W_BRI_STD, *Edit_W_BRI_STD_KOEFF, *Edit_Bruch,
        *Edit_W_BRI_FAKTOR;

    void FormShow() override;
    void done(int r) override;
    void Koeffizient(bool Objekt);
    void Calculate();
};

class TForm_NHK200_Modifizierung_TAB : public TForm_NHK2000_Faktordialog
{
    Q_OBJECT
public:
    explicit TForm_NHK200_Modifizierung_TAB(QWidget *owner = nullptr);

    QLabel *Label_Ueberschrift;
    QLabel *Label_Werte[3];
    QLabel *Label_Faktoren[3];
    QLineEdit *Edit_W_TAB_AKTUELL, *Edit_W_TAB_FAKTOR;

    void FormShow() override;
    void done(int r) override;
    void Calculate();
};

// A grid over a lookup table (the flat-size coefficients).
class TForm_NHK2000_Wohnung_Nachschlag : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2000_Wohnung_Nachschlag(QWidget *owner = nullptr);
    qz::data::DBTableView *DBGrid1;
};

// --- regional and other factors -------------------------------------------------------------

class TForm_NHK2000_Modifizierung_Edit : public TForm_NHK2000_Faktordialog
{
    Q_OBJECT
public:
    explicit TForm_NHK2000_Modifizierung_Edit(qz::Dienste &dienste, QWidget *owner = nullptr);
    // true: federal state, false: municipality size (set before showing)
    bool Bundesland = true;

    QRadioButton *Radio_Standard, *Radio_Individuell;
    QComboBox *DBLookupComboBox_Bundesland;
    QLabel *Label_Gemeinde, *Label_Groesse;
    QLineEdit *Edit_GEM_BEZ;
    TQZIBComboEdit *ComboEdit_Groesse;
    QLineEdit *Edit_Faktor_Bundesland, *Edit_Faktor_Gemeinde;

    void FormShow() override;
    void done(int r) override;
    void Oeffne_Tabelle();
    void Ermittle_Gemeindefaktor();

private:
    void Bundesland_Verlassen();
    qz::Dienste &m_dienste;
};

class TForm_Nhk_2000_Hinweis : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_Nhk_2000_Hinweis(QWidget *owner = nullptr);
};

class TForm_Nhk2000_Landkreis : public TForm_NHK2000_Faktordialog
{
    Q_OBJECT
public:
    explicit TForm_Nhk2000_Landkreis(qz::Dienste &dienste, QWidget *owner = nullptr);
    ~TForm_Nhk2000_Landkreis() override;

    QComboBox *DBLookupComboBox_Landkreis;
    QLineEdit *Edit_LANDKREIS_FAKTOR;

    void FormShow() override;
    void done(int r) override;

private:
    void Landkreis_Verlassen();
    std::unique_ptr<qz::data::Query> m_kreise;
    qz::Dienste &m_dienste;
};

class TForm_NHK2000_Sonstige : public TForm_NHK2000_Faktordialog
{
    Q_OBJECT
public:
    explicit TForm_NHK2000_Sonstige(qz::Dienste &dienste, QWidget *owner = nullptr);
    ~TForm_NHK2000_Sonstige() override;

    qz::data::DBNavigator *DBNavigator1;
    qz::data::DBTableView *DBGrid1;
    QLineEdit *Edit_S_FAKTOR;

    void FormShow() override;
    void done(int r) override;

private:
    std::unique_ptr<TColumn> m_spalteBez; // the BEZ column under field rights, with its pick list
    qz::Dienste &m_dienste;
};

class TForm_NHK2000_Sonstige_Edit : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_NHK2000_Sonstige_Edit(qz::Dienste &dienste, QWidget *owner = nullptr);

    qz::data::DBNavigator *DBNavigator1;
    TQZIBComboEdit *ComboEdit_BEZ;
    QLineEdit *Edit_FAKTOR;

    void FormShow() override;

private:
    qz::Dienste &m_dienste;
};
