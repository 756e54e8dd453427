#pragma once

#include "shell/forms/ui/tform_stdmdichild.h"
#include "shell/mainf_anbindung.h"

#include <QPointer>

#include <functional>

class QPushButton;
class TDM_Datenbanken;
class TForm_Feldauswahl;
class TForm_StatistikmodulDatenzusammenstellung;

// "Statistikmodul": the field selection on the left, the data compilation
// on the right with its commands "Daten abrufen" and "Klassenbildung".
// One window at a time; it compiles the contracts of a search or opens a
// compilation stored as a profile.
class TForm_Statistikmodul : public TForm_StdMDIChild, public qz::mainf::Statistikfenster
{
    Q_OBJECT
public:
    TForm_Statistikmodul(QWidget *owner, TDM_Datenbanken &dm);
    ~TForm_Statistikmodul() override;

    static QPointer<TForm_Statistikmodul> Instanz;

    TForm_Feldauswahl *Feldauswahl;
    TForm_StatistikmodulDatenzusammenstellung *Datenzusammenstellung;
    QPushButton *btnDatenAbrufen;
    QPushButton *btnKlassenbildung;
    QPushButton *Button_Close;
    QPushButton *Button_Help;

    int Klassenanzahl = 0;
    bool Mit_Klassen = false;

    // The general-profile dialog (kind, mode 0 saving / 1 opening); true
    // with the profile's ID after OK.
    std::function<bool(QWidget *besitzer, int art, int modus, int &profil)> Profildialog;

    // --- Statistikfenster -------------------------------------------------
    bool Sichtbar() const override { return isVisible(); }
    bool Schliesst() const override { return m_schliesst; }
    void Schliessen() override { Button_CloseClick(); }
    void Nach_Vorne() override;
    void Oeffne_Datenanalyse(int profil) override;
    void Setze_SQL(const QStringList &sql) override;

    void Daten_Abrufen();
    void Klassenbildung();
    // Asks whether to save the compilation first; closes unless the
    // profile dialog was cancelled.
    void Button_CloseClick();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void Temp_Leeren();

    TDM_Datenbanken &m_dm;
    bool m_schliesst = false;
    bool m_geleert = false;
};
