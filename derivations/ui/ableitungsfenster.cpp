#include "derivations/ui/ableitungsfenster.h"

#include "derivations/eungueltigessuchformular.h"
#include "derivations/ui/tform_swmarktanpassunggruppe.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "shell/controls/ui/tcheckdbgrid.h"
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

QList<qz::data::GridColumn> Ableitung_Spalten(std::span<const Ableitungsspalte> Spalten, bool OhneErste)
{
    QList<qz::data::GridColumn> l;
    for (std::size_t i = OhneErste ? 1 : 0; i < Spalten.size(); ++i)
        l << qz::data::GridColumn {QString::fromLatin1(Spalten[i].feld), Spalten[i].breite,
                                   QString::fromUtf8(Spalten[i].titel), true};
    return l;
}

TCheckDBGrid *Ableitung_Gitter(QWidget *Eltern, const QString &Name, qz::data::DataSource *Quelle,
                               const QList<qz::data::GridColumn> &Spalten, bool Haken)
{
    auto *g = new TCheckDBGrid(Eltern);
    g->setObjectName(Name);
    g->setDataSource(Quelle);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setColumnLayout(Spalten);
    if (Haken) {
        TCheckColumn *c = g->Columns(0);
        c->Check = true;
        c->ReadOnly = true;
    }
    return g;
}

void Ableitung_Darstellung_Umschalten(qz::data::Query &Gruppen)
{
    if (!Gruppen.isActive() || Gruppen.isEmpty())
        return;
    if (!Gruppen.isEditing())
        Gruppen.edit();
    qz::data::Field &f = Gruppen.fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG"));
    f.setAsInteger(f.asInteger() == 1 ? 0 : 1);
    Gruppen.post();
}
