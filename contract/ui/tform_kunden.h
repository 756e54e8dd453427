#pragma once

#include "core/dienste.h"
#include "lookup/tdm_infodaten.h"
#include "widgets/forms/ui/tform_stddlg.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TDM_Kaeufer;
class TQZ_DBEdit;
class TQZIBComboEdit;
namespace qz::data {
class DataSource;
class DBNavigator;
class DBTableView;
} // namespace qz::data

namespace qz::contract {
// Shows a dialog modally and hands back its result (tests answer here).
extern std::function<int(QDialog &)> Modal_Zeigen;
int Modal_Ausfuehren(QDialog &Dialog);
} // namespace qz::contract

// "Telefon/Fax": one contact entry of an address (kind 0) or of a contract
// party (kinds 1 to 3, Aus_Vertrag), on the data source the caller gives.
class TForm_Telefon : public TForm_StdDlg
{
    Q_OBJECT
protected:
    qz::Dienste &m_dienste;

public:
    explicit TForm_Telefon(qz::Dienste &Dienste, QWidget *owner = nullptr);

    int Adressart = 0;
    bool Aus_Vertrag = false;
    // The party kind; its rights IDs go to the three combos.
    void Setze_Adressart(int Art);
    void Setze_Datenquelle(qz::data::DataSource *Quelle);

    qz::data::DBNavigator *DBNavigator1;
    TQZIBComboEdit *Aufgabenbereich;
    TQZIBComboEdit *Anrede;
    TQZIBComboEdit *Art;
    TQZ_DBEdit *Name;
    TQZ_DBEdit *Eintrag;

    void FormShow() override;
    void done(int r) override;

private:
    bool Schreibgeschuetzt() const;
};

// "Suchen nach": the nine prefix criteria of the address search.
class TForm_KundenSuch_Dlg : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_KundenSuch_Dlg(QWidget *owner = nullptr);
    // company lines 1 to 3, first name, surname, street, house number,
    // postcode, place
    std::array<QLineEdit *, 9> Kriterien {};
    QPushButton *Button1;
    TDM_Infodaten::Suchkriterien Werte() const;
};

// "Adressverwaltung": browse, sort, search, enter, edit and delete the
// addresses of the address database; opened from a parties list, its OK
// copies the current address into that list's current party.
class TForm_Kunden : public TForm_StdDlg
{
    Q_OBJECT
protected:
    qz::Dienste &m_dienste;

public:
    TForm_Kunden(qz::Dienste &Dienste, TDM_Infodaten *Infodaten, const QString &Aufrufer,
                 TDM_Kaeufer *Kaeufer = nullptr, QWidget *owner = nullptr);
    ~TForm_Kunden() override;

    QString Aufrufer;
    QTabWidget *PageControl1;
    QWidget *page1;
    QWidget *page2;
    qz::data::DBTableView *DBGrid1;
    std::array<QRadioButton *, 4> RadioGroup1 {};
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;
    QToolButton *BtnLoeschen;
    QAction *ActionLoeschenAktuell, *ActionLoeschenAlle, *ActionLoeschenVertraege;
    qz::data::DBTableView *DBGrid2;
    QPushButton *BitBtn1;

    TDM_Infodaten::Sortierung Sortierung() const;

    void FormShow() override;
    void done(int r) override;
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void RadioGroup1Click();
    void Telefon_Zeigen();
    void Loeschen_Aktuell();
    void Loeschen_Alle();
    void Loeschen_Vertraege();

    // Whether a contract entry window is showing, and whether a search
    // result is active (defaults: the entry window; no search result until
    // the link routine hands the search list of its services).
    static std::function<bool()> Erfassung_Offen;
    static std::function<bool()> Suchergebnis_Aktiv;

private:
    TDM_Infodaten *m_info;
    QPointer<TDM_Kaeufer> m_kaeufer;
    // the search criteria stay for the next search
    TDM_Infodaten::Suchkriterien m_kriterien;
};

// "Adressen löschen": removes the parties of every contract of the search
// result, with a progress bar and "Abbrechen".
class TForm_Adressen_Loeschen : public QDialog
{
    Q_OBJECT
protected:
    qz::Dienste &m_dienste;

public:
    explicit TForm_Adressen_Loeschen(qz::Dienste &Dienste, QWidget *owner = nullptr);
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn1;
    QTimer *TimerStart;
    bool Abbruch = false;

    void BitBtn1Click();
    void TimerStartTimer();

protected:
    void showEvent(QShowEvent *e) override;
};
