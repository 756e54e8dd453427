#include "derivations/ui/ableitungsfenster.h"

#include "derivations/eungueltigessuchformular.h"
#include "derivations/ui/tform_swmarktanpassunggruppe.h"
#include "platform/data/query.h"
#include "search/profiles/tdm_suchprofile.h"

#include <QObject>

void Ableitung_Suchformular_Pruefen(const QObject *Suchformular)
{
    if (!Suchformular)
        throw EUngueltigesSuchformular(
            QStringLiteral("Es muss ein aktives Suchformular als Parameter übergebenen werden."));
    if (!Suchformular->inherits("TForm_StdSuchForm"))
        throw ENoSearchDialog(
            QStringLiteral("Das übergebene Formular \"%1\" ist kein Suchformular.").arg(Suchformular->objectName()));
}

bool Ableitung_Gruppendialog(qz::data::Query &Gruppen, bool Neu, const QString &Titel, QWidget *Besitzer)
{
    if (Neu)
        Gruppen.append();
    else
        Gruppen.edit();
    TForm_SWMarktanpassunggruppe dlg(Gruppen, Besitzer);
    dlg.setWindowTitle(Titel);
    dlg.Funktion_Ausblenden();
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (Gruppen.isEditing())
        Gruppen.cancel();
    return ok;
}
