/*
 * Supplies the statistics office's part of the Rhineland-Palatinate dialog: two record kinds, the
 * file name and the export. The base class decides when each is called; the name shown in
 * Edit_DateiName is the one the export receives.
 */
#include "officialstats/ui/tform_statistik_statlandesamt_rlp.h"

#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "officialstats/rlp/tstatlandesamtrlpexport.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <algorithm>

// The order of the two texts has to match TStatLandesamtRLPExport::Satzart, since the index is
// cast to it.
TForm_Statistik_StatLandesamt_RLP::TForm_Statistik_StatLandesamt_RLP(QWidget *owner, qz::Dienste &dienste,
                                                                     TdmDBXStatistischeLandesaemter &modul)
    : TForm_Statistik_RLP(owner, dienste, modul,
                          {QStringLiteral("Statistik der Baulandpreise"), QStringLiteral("Landwirtschaft")})
{
    setObjectName(QStringLiteral("Form_Statistik_StatLandesamt_RLP"));
    setWindowTitle(QStringLiteral("Statistiken: Stat. Landesamt Rheinland-Pfalz"));
}

QString TForm_Statistik_StatLandesamt_RLP::Ermittle_Dateiname() const
{
    // With no record kind chosen the index is -1; it is raised to 0 so that a name can still be
    // formed.
    const auto art = static_cast<TStatLandesamtRLPExport::Satzart>(std::max(ComboBox_Satzart->currentIndex(), 0));
    return QDir::toNativeSeparators(
        TStatLandesamtRLPExport::Dateiname(art, cbQuartal->currentIndex() + 1, edtJahr->text(),
                                           m_dienste.Einstellungen.Modulspezifische_Einstellungen().Pfad_Statistiken));
}

void TForm_Statistik_StatLandesamt_RLP::Ausgabe_Erstellen(int kennung, QStringList &protokoll)
{
    TStatLandesamtRLPExport::Eingaben e;
    // Needs no such limit: Button2Click has already turned away an index of -1.
    e.Art = static_cast<TStatLandesamtRLPExport::Satzart>(ComboBox_Satzart->currentIndex());
    e.Jahr = edtJahr->text();
    e.Quartal = cbQuartal->currentIndex() + 1;
    e.GAA_Kennung = kennung;
    e.GAA_Name = m_kennungenAktiv ? cbGAAKennung->currentText() : QString();
    e.Datei = Edit_DateiName->text();
    TStatLandesamtRLPExport lauf(m_modul, m_dienste.Datenbank,
                                 m_dienste.Einstellungen.Modulspezifische_Einstellungen());
    // Copies the run's protocol back even when the export throws.
    Ausfuehren(lauf, e, protokoll);
}
