#pragma once

// One page of the settings dialog TQZ_EinstellungenF. The dialog creates
// its pages in tab order from the table in tqz_einstellungenf_seiten.cpp,
// runs their steps at its own show, activation, OK and page change, and
// owns them. A page reads and writes only the stores of its context.

#include <QSet>
#include <QString>
#include <QWidget>

class TModulspezifische_Einstellungen;
class TStandardeinstellungen;
class TDM_Datenbanken;

// What the pages work on. The main window fills it before it opens the
// dialog; tests fill it with their own stores.
struct TEinstellungskontext {
    TModulspezifische_Einstellungen *Modul = nullptr;
    TStandardeinstellungen *Standard = nullptr;
    // The central data module (login values, settings-table switches, the
    // committee-code and profession lists); null: those parts stay empty.
    TDM_Datenbanken *DM = nullptr;
    // The switches on the program's command line, upper case, without the
    // leading "\" and without a value ("FAST_IMPORT", "GMVIEWER_START").
    QSet<QString> Schalter;

    bool Hat_Schalter(const QString &name) const { return Schalter.contains(name.toUpper()); }
};

class TEinstellungsseite : public QWidget
{
    Q_OBJECT
public:
    // objectName is the page's name (TS_...), the tab shows caption and the
    // help context is the int property "HelpContext" (0: none).
    TEinstellungsseite(TEinstellungskontext &kontext, const QString &name, const QString &caption, int hilfekontext,
                       QWidget *parent = nullptr)
        : QWidget(parent)
        , Kontext(kontext)
        , Caption(caption)
    {
        setObjectName(name);
        setProperty("HelpContext", hilfekontext);
    }

    // Whether the dialog shows the page at all (switch-dependent pages). A
    // page the dialog does not show takes part in none of the steps below:
    // it is neither loaded, checked nor saved, so its stored values stay.
    virtual bool Sichtbar() const { return true; }
    // The tab text the page wants once Beim_Zeigen has run; empty keeps the
    // caption of the dialog's page table.
    virtual QString Reitertext() const { return QString(); }
    // At the dialog's show, once: the switch-dependent controls, the values
    // Fuelle_Werte gives the page, the fixed rearrangements.
    virtual void Beim_Zeigen() { }
    // At the dialog's first activation: the values the activation loads.
    virtual void Laden() { }
    // Before anything is written at OK: false with a German message and the
    // control to focus when an input cannot be kept. Nothing is written
    // unless every page agrees.
    virtual bool Pruefen(QString &meldung, QWidget *&feld)
    {
        Q_UNUSED(meldung);
        Q_UNUSED(feld);
        return true;
    }
    // OK, step 1: the page's inputs into the stores (cached values into the
    // settings objects, accessor values into the registry).
    virtual void Speichern() { }
    // The page became the active page.
    virtual void Aktiviert() { }

    TEinstellungskontext &Kontext;
    const QString Caption;
};
