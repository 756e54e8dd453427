/*
 * Sets up the common dialog for Thuringia and, when committee codes are in use, also selects the
 * preset committee, whose absence makes Vorbereiten return false.
 */
#include "officialstats/ui/tform_statistik_sla_thueringen.h"

#include "officialstats/ui/gaa_kennungen.h"

#include <QComboBox>

TForm_Statistik_SLA_Thueringen::TForm_Statistik_SLA_Thueringen(QWidget *owner, qz::Dienste &dienste,
                                                               TdmDBXStatistischeLandesaemter &modul)
    : TForm_Statistik_SLA(owner, dienste, modul, Land::Thueringen)
{
    setObjectName(QStringLiteral("Form_Statistik_SLA_Thueringen"));
}

bool TForm_Statistik_SLA_Thueringen::Vorbereiten()
{
    // Tested before the base call, which sets the flag itself.
    if (m_vorbereitet)
        return true;
    TForm_Statistik_SLA::Vorbereiten();
    if (!m_kennungenAktiv)
        return true;
    return qz::officialstats::Vorgabe_Waehlen(cbGAAKennung, m_dienste);
}
