/*
 * Shows one checkbox for FastImport_Aktiv of the module settings: Beim_Zeigen loads it, Speichern
 * writes it back, and both do nothing without Kontext.Modul.
 */
#include "shell/settings/ui/ts_fastimport.h"

#include "core/tmodulspezifische_einstellungen.h"
#include "shell/settings/ui/ts_grafikanbindung_schalter.h"

#include <QCheckBox>
#include <QVBoxLayout>

TS_FastImport::TS_FastImport(TEinstellungskontext &k, QWidget *parent)
    : TEinstellungsseite(k, QStringLiteral("TS_FastImport"), QStringLiteral("Importbeschleunigung"), 0, parent)
{
    auto *v = new QVBoxLayout(this);
    CB_FastImport = new QCheckBox(QStringLiteral("Importbeschleunigung aktivieren"), this);
    CB_FastImport->setObjectName(QStringLiteral("CB_FastImport"));
    v->addWidget(CB_FastImport);
    v->addStretch();
}

bool TS_FastImport::Sichtbar() const
{
    // Schalter_Gesetzt ignores case and one leading backslash, so "\fast_import" shows the page as
    // well; longer switches that begin with this name count too.
    return Schalter_Gesetzt(Kontext, QStringLiteral("FAST_IMPORT"));
}

void TS_FastImport::Beim_Zeigen()
{
    if (Kontext.Modul)
        CB_FastImport->setChecked(Kontext.Modul->FastImport_Aktiv);
}

void TS_FastImport::Speichern()
{
    // The module settings write it only while \FAST_IMPORT is given.
    if (Kontext.Modul)
        Kontext.Modul->FastImport_Aktiv = CB_FastImport->isChecked();
}

TEinstellungsseite *Erzeuge_TS_FastImport(TEinstellungskontext &k, QWidget *parent)
{
    return new TS_FastImport(k, parent);
}
