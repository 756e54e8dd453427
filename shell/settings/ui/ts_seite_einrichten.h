#pragma once

#include "core/tmodulspezifische_einstellungen.h"
#include "shell/settings/ui/teinstellungsseite.h"

#include <array>

class QLabel;
class QLineEdit;
class TQZBitBtn;
class TQZ_SpinButton;
class TS_Seitenraender;

// Settings page "&Seite einrichten": the page margins and the fonts of the
// seven text levels of the documents the program writes (module settings,
// cached). The fonts are picked in the font dialog; the table of contents
// also keeps its number of levels and fill character.
class TS_Seite_einrichten : public TEinstellungsseite
{
    Q_OBJECT
public:
    TS_Seite_einrichten(TEinstellungskontext &kontext, QWidget *parent = nullptr);

    // --- margins -----------------------------------------------------------------------
    std::array<QLineEdit *, 4> Edit_Rand; // left, right, top, bottom
    std::array<TQZ_SpinButton *, 4> SpinButton_Rand; // beside each edit
    TQZBitBtn *Bt_Vorgabe_Seitenraender;
    TS_Seitenraender *Raender;

    // --- fonts (one row per level of TModulspezifische_Einstellungen::Schriftebene) ----
    struct Schriftzeile {
        TQZBitBtn *Knopf;
        TQZBitBtn *Vorgabe;
        QLabel *Muster;
    };
    std::array<Schriftzeile, TModulspezifische_Einstellungen::seAnzahl> Schriften;
    // The fonts as the sample labels show them.
    std::array<qz::FontSetting, TModulspezifische_Einstellungen::seAnzahl> Schrift;
    // Working values of the table of contents while the dialog is open.
    int Inhaltsverzeichnis_Ebenen = 4;
    int Inhaltsverzeichnis_Fuellzeichen = 0;

    void Laden() override;
    bool Pruefen(QString &meldung, QWidget *&feld) override;
    void Speichern() override;

    // The font dialog of a level; the sample takes its result after OK.
    void SchriftartenAuswahl(int ebene);
    // "Vorgabewerte" of the margins (knopf == Bt_Vorgabe_Seitenraender) or of a level.
    void Setze_Vorgabewerte(QObject *knopf);
    // The hint of a sample label.
    static QString Schriftattribute_Hint(const qz::FontSetting &schrift);

    // Vertical centre of each level's sample, in pixels of the fonts group.
    static const std::array<int, TModulspezifische_Einstellungen::seAnzahl> kMusterMitte;

private:
    // The sample label shows the font, sits at its centre and carries its hint.
    void Muster_Zeigen(int ebene);
};

TEinstellungsseite *Erzeuge_TS_Seite_einrichten(TEinstellungskontext &kontext, QWidget *parent);
