#pragma once

#include "core/mainf_anbindung.h"
#include "search/ui/tform_stdsuchform.h"
#include "widgets/forms/ui/tform_stdmdiformular.h"

#include <QDate>
#include <QPointer>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class TBmDateEdit;
class TDM_Datenbanken;
namespace qz::data {
class DBNavigator;
class DBTableView;
} // namespace qz::data

// The period of the register of issued purchase-price information.
class TForm_Suche_KP_Auskunft : public TForm_StdSuchForm
{
    Q_OBJECT
public:
    explicit TForm_Suche_KP_Auskunft(QWidget *owner = nullptr);

    TBmDateEdit *Ed_Von;
    TBmDateEdit *ED_Bis;

    // "von" 1 January of this year, "bis" today.
    void FormShow() override;
};

// "Geschäftsbuch Kaufpreisauskünfte": the issued purchase-price information
// of a period, one window for the run.
class TForm_Suchergebnis_KP_Auskunft : public TForm_StdMDIFormular, public qz::mainf::KP_Auskunftfenster
{
    Q_OBJECT
public:
    explicit TForm_Suchergebnis_KP_Auskunft(TDM_Datenbanken *dm, QWidget *owner = nullptr);
    ~TForm_Suchergebnis_KP_Auskunft() override;

    static QPointer<TForm_Suchergebnis_KP_Auskunft> Instanz;
    // The register document (document kind 102); unset, the button says
    // that the function is not available.
    static std::function<void(QWidget *Besitzer)> Registerdokument;
    // The period dialog (tests answer it); true with the period on OK.
    std::function<bool(QDate &Von, QDate &Bis)> Zeitraum_Erfragen;

    QGroupBox *GroupBox1;
    qz::data::DBNavigator *DBNavigator1;
    qz::data::DBTableView *CheckDBGrid1;
    QLabel *Label_Anzahl;
    QPushButton *Bb_Textdokument;
    QPushButton *Bb_Datenanalyse;
    QTimer *Timer_Close;

    // Asks for the period and lists its records; Cancel closes the window.
    void Geschaeftsbuch_Starten();
    // Lists the records of whole days from Von to Bis (both included).
    void Geschaeftsbuch_Suchen(const QDate &Von, const QDate &Bis);
    void FormActivate() override;

    bool Sichtbar() const override { return isVisible(); }
    void Schliessen() override;
    void Zeige_Geschaeftsbuch() override { Geschaeftsbuch_Starten(); }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void Abfrage_Schliessen();
    TDM_Datenbanken *m_dm;
};
