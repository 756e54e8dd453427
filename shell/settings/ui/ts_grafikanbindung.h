#pragma once

// Settings page "Grafikanbindung": which graphics system the program is
// linked to and the parameters of each link. The links read them at start,
// so changes take effect after a restart.

#include "shell/settings/ui/teinstellungsseite.h"
#include "shell/settings/ui/ts_grafikanbindung_schalter.h"
#include "shell/settings/ui/ts_zugangsfelder.h"

#include <QList>
#include <QSet>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class TS_Grafikanbindung : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_Grafikanbindung(TEinstellungskontext &k, QWidget *parent = nullptr);

    bool Sichtbar() const override;
    void Beim_Zeigen() override;
    bool Pruefen(QString &meldung, QWidget *&feld) override;
    void Speichern() override;

    // The kind OK stores: the first checked radio in the order XML-IP, Riwa,
    // Cismet, ARCIMS, BT-GIS, ARCMap, MapReader, HD-GIS; without one the
    // kind of the web GIS page when it is shown (nothing for VertisGIS,
    // whose kind the main window sets at start), else "keine". False when
    // no kind is to be written.
    static bool Art_zum_Speichern(const QSet<int> &gewaehlt, TWebGisVariante webGis, int &art);
    // The radios in that order.
    static const QList<int> &Speicherreihenfolge();

    // The radio of a kind 0 to 8.
    QRadioButton *Radio(int art) const;

    // --- controls ------------------------------------------------------------
    QButtonGroup *RG_Art;
    QLineEdit *Edit_ServerIP, *Edit_ServerPort, *Edit_ClientPort;
    QSpinBox *SE_TimeOutVerbindungsaufbau, *SE_TimeOutAntwort;
    QGroupBox *GB_VexaLink, *GB_Flurstueckschluessel, *GB_Riwa, *GB_BTGIS, *GB_Cismet, *GB_HDGIS;
    QComboBox *CB_VexaLinkVersion;
    QLineEdit *Edit_DDEServerName;
    QCheckBox *CB_Land;
    QLineEdit *Edit_Land, *Edit_Folge;
    QCheckBox *CB_RiwaTerminalserver;
    QLabel *Label_RiwaClient;
    QLineEdit *Edit_CismetAustauschdatei;

private:
    void CismetDateiClick();
    bool Port_Pruefen(QLineEdit *edit, const QString &caption, QString &meldung) const;

    qz::Zugangsfelder m_felder;
    QList<QRadioButton *> m_radios; // by kind 0..8
};

TEinstellungsseite *Erzeuge_TS_Grafikanbindung(TEinstellungskontext &k, QWidget *parent);
