#include "officialstats/ui/tform_statistik_sla_thueringen.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/utilsstrings.h"

#include <QComboBox>

TForm_Statistik_SLA_Thueringen::TForm_Statistik_SLA_Thueringen(QWidget *owner, qz::Dienste &dienste,
                                                               TdmDBXStatistischeLandesaemter &modul)
    : TForm_Statistik_SLA(owner, dienste, modul, Land::Thueringen)
{
    setObjectName(QStringLiteral("Form_Statistik_SLA_Thueringen"));
}

bool TForm_Statistik_SLA_Thueringen::Vorbereiten()
{
    if (m_vorbereitet)
        return true;
    TForm_Statistik_SLA::Vorbereiten();
    if (!m_kennungenAktiv)
        return true;
    const QString vorgabe = m_dienste.Einstellungen.Modulspezifische_Einstellungen().GetErfassung_GAAKennung();
    QStringList namen;
    for (int i = 0; i < cbGAAKennung->count(); ++i)
        namen << cbGAAKennung->itemText(i);
    const int index = Index_in_Stringliste(vorgabe, namen);
    if (vorgabe.isEmpty() || index < 0) {
        qz::MessageDlg(QStringLiteral("Voreingestellter Gutachterausschuss \"") + vorgabe
                           + QStringLiteral("\" ist keine gültige Gutachterausschusskennung!"),
                       qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    cbGAAKennung->setCurrentIndex(index);
    return true;
}
