#pragma once

// Settings page of the web GIS links (WEBGIS-Intergraph, GeoMedia viewer,
// Ingrada-Web, VertisGIS): exchange folders, server addresses and access.
// Shown instead of the page "Grafikanbindung" when the command line asks
// for one of these links; caption and rows follow the link.

#include "shell/settings/ui/teinstellungsseite.h"
#include "shell/settings/ui/ts_grafikanbindung_schalter.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TS_WEBGIS_Intergraph : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_WEBGIS_Intergraph(TEinstellungskontext &k, QWidget *parent = nullptr);

    bool Sichtbar() const override;
    QString Reitertext() const override { return Caption; }
    void Beim_Zeigen() override;
    // Also the link kind: the page "Grafikanbindung" is not shown beside
    // this one, so its radios take no part; a stored kind 1 to 8 stays,
    // otherwise this page's link gives it.
    void Speichern() override;

    // Opens the Oracle bridge of the exports subsystem for the owner: it
    // creates its connection table VERBINDUNGSDATEN when missing, shows the
    // bridge window modally and frees it. Set by that subsystem once it is
    // part of the program; while it is empty the button is disabled.
    static std::function<void(QWidget *besitzer)> Oracle_Bridge;

    const TWebGisVariante Variante;

    // --- controls ------------------------------------------------------------
    QLabel *Label_Ueberschrift;
    QLineEdit *Edit_Export, *Edit_Koordinatenabruf, *Edit_Flur; // the three folder rows
    QPushButton *btnOraEinstellungen;
    QLineEdit *Edit_IngradaServerUrl, *Edit_IngradaUser, *Edit_IngradaPasswort, *Edit_IngradaVerzeichnis;
    QLineEdit *Edit_VertisGisServerUrl;

private:
    void btnOraEinstellungenClick();

    QList<QWidget *> m_ordnerZeilen; // labels, edits and buttons of the folder rows
    QList<QWidget *> m_ingradaZeilen; // labels and edits of Ingrada-Web
    QList<QWidget *> m_vertisZeilen; // label and edit of VertisGIS
    int m_gespeicherteArt = 0; // the link kind when the page was shown
};

TEinstellungsseite *Erzeuge_TS_WEBGIS_Intergraph(TEinstellungskontext &k, QWidget *parent);
