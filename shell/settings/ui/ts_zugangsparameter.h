#pragma once

// Settings page "Zugangsparameter": the account of the market-data shop,
// the proxy server and the access of the CORE statistics delivery.

#include "core/cipherconstants.h"
#include "shell/settings/ui/teinstellungsseite.h"
#include "shell/settings/ui/ts_zugangsfelder.h"

#include <QStringList>

#include <functional>

class QLabel;

class TS_Zugangsparameter : public TEinstellungsseite
{
    Q_OBJECT
public:
    // The shop and the CORE delivery read their stored passwords through the
    // settings scrambler (Text_Verwuerfeln) under this seed; every reader
    // and writer of the two values uses it. The scrambled form is kept for
    // those readers; the values themselves go through the secret accessors
    // of the module settings, so they never stand in the settings file.
    static constexpr qint32 kPasswortSeed = qz::cipher::kZugangsparameterSeed;

    TS_Zugangsparameter(TEinstellungskontext &k, QWidget *parent = nullptr);

    void Beim_Zeigen() override;
    void Speichern() override;

    // The web addresses behind the logos and links.
    static const QString Adresse_Datenkiosk;
    static const QString Adresse_Nutzungsbedingungen;
    static const QString Adresse_Datenschutz;
    static const QString Adresse_Core;

    // Opens an address in the configured browser (the browser path of the
    // standard settings); nothing happens without one.
    void Oeffne_Adresse(const QString &adresse);
    // Starts a program with its arguments, not waiting.
    std::function<bool(const QString &programm, const QStringList &argumente)> Programmstart;

    // --- controls ------------------------------------------------------------
    QLineEdit *Edit_DatenkioskEmail, *Edit_DatenkioskPasswort;
    QCheckBox *CB_DatenkioskSichtbar, *CB_DatenkioskAGB;
    QLabel *Label_AGB, *Label_DatenkioskLogo, *Label_CoreLogo;
    QCheckBox *CB_ProxyAktiv;
    QLineEdit *Edit_ProxyServer, *Edit_ProxyPort, *Edit_ProxyBenutzer, *Edit_ProxyPasswort;
    QLineEdit *Edit_CoreBenutzer, *Edit_CorePasswort;
    QCheckBox *CB_CoreSichtbar;

private:
    void Link(const QString &ziel);

    qz::Zugangsfelder m_felder;
};

TEinstellungsseite *Erzeuge_TS_Zugangsparameter(TEinstellungskontext &k, QWidget *parent);
