#pragma once

#include "core/mainf_anbindung.h"
#include "widgets/forms/ui/tform_stdmdichild.h"

#include <QPointer>

#include <functional>

class QPushButton;
class TDM_Datenbanken;
class TForm_Feldauswahl;
class TForm_StatistikmodulBerechnung;
class TForm_StatistikmodulDatenzusammenstellung;
class TStatistikmodulBerechnungspalten;

// "Statistikmodul": the field selection on the left, the calculation
// window (commands, data compilation, statistics) on the right. One window
// at a time; it compiles the contracts of a search or opens a compilation
// stored as a profile.
class TForm_Statistikmodul : public TForm_StdMDIChild, public qz::mainf::Statistikfenster
{
    Q_OBJECT
public:
    TForm_Statistikmodul(QWidget *owner, TDM_Datenbanken &dm);
    ~TForm_Statistikmodul() override;

    static QPointer<TForm_Statistikmodul> Instanz;

    TForm_Feldauswahl *Feldauswahl;
    TForm_StatistikmodulBerechnung *Berechnung;
    // the calculation window's data compilation
    TForm_StatistikmodulDatenzusammenstellung *Datenzusammenstellung;
    QPushButton *btnStatistikmodul;
    QPushButton *Button_Close;
    QPushButton *Button_Help;
    QPushButton *BtnDebugDaten;

    // The general-profile dialog (kind, mode 0 saving / 1 opening); true
    // with the profile's ID after OK.
    std::function<bool(QWidget *besitzer, int art, int modus, int &profil)> Profildialog;
    // The window of the regression and significance analyses (created when
    // asked); empty while the program has none.
    std::function<qz::mainf::Statistikfenster *(bool erzeugen)> Analysen;
    // The stated criteria of a search as plain text (captions and criteria)
    // for the outputs; unset: none.
    std::function<QString(const QStringList &bezeichnungen, const QStringList &kriterien)> Kriterientext;

    TStatistikmodulBerechnungspalten &GetBerechnungspalten() const;
    TForm_StatistikmodulDatenzusammenstellung *GetDatenzusammenstellung() const { return Datenzusammenstellung; }

    // --- Statistikfenster -------------------------------------------------
    bool Sichtbar() const override { return isVisible(); }
    bool Schliesst() const override { return m_schliesst; }
    void Schliessen() override { Button_CloseClick(); }
    void Nach_Vorne() override;
    void Oeffne_Datenanalyse(int profil) override;
    void Setze_SQL(const QStringList &sql) override;

    // As large as the main window's MDI area allows (maximised on a screen
    // narrower than 1024 pixels).
    void Fenster_Anpassen();
    void FormCreate() override;

    // Asks whether to save the compilation first; closes unless the
    // profile dialog was cancelled or there is nothing to save.
    void Button_CloseClick();
    // Saves the compilation as a statistical evaluation and hands it to
    // the analyses window; this window then closes.
    void btnStatistikmodulClick();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void Temp_Leeren();

    TDM_Datenbanken &m_dm;
    bool m_schliesst = false;
    bool m_geleert = false;
};
