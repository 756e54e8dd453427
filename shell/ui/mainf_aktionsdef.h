#pragma once

// One row of the main window's action table (tmainf_aktionen.cpp).

#include "shell/ui/tmainf.h"

namespace qz::mainf {

// The right an action needs before its handler runs.
enum class Recht {
    Keins,
    Zugang, // one of ZUGANG_UNBEBAUT, ZUGANG_BEBAUT, ZUGANG_ERBBAU, ZUGANG_WTE
    Programmeinstellungen, // PROGRAMMEINSTELLUNGEN
    Nachschlag, // CHANGE_NACHSCHLAG
    Koordinaten, // KOORDINATEN
    Exportieren, // EXPORTIEREN
    Importieren, // IMPORTIEREN
};

// The information message of a refused right.
QString Verweigerung(Recht recht);

} // namespace qz::mainf

struct TMainF::Aktionsdef {
    const char *name;
    const char *caption;
    TMainF::Handler handler = nullptr; // null: the action has no handler
    qz::mainf::Recht recht = qz::mainf::Recht::Keins;
    int zahl = 0; // search kind, variant, mode ...
    const char *text = nullptr; // window class, file, table or page name
    int hilfe = 0; // help context
    bool sichtbar = true;
    const char *kurz = nullptr; // shortcut
    const char *hinweis = nullptr;
    const char *ikone = nullptr; // freedesktop icon name; null: the one of its handler

    // The icon name: the row's own, else the one of its handler's group.
    const char *Ikonenname() const;

    QString Name() const { return QString::fromLatin1(name); }
    QString Caption() const { return QString::fromUtf8(caption); }
    // The caption without its accelerator.
    QString Funktion() const { return Caption().remove(QLatin1Char('&')); }
    QString Text() const { return QString::fromUtf8(text); }
};
