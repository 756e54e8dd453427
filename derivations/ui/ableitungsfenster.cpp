#include "derivations/ui/ableitungsfenster.h"

#include "derivations/eungueltigessuchformular.h"
#include "derivations/ui/tform_swmarktanpassunggruppe.h"
#include "diagrams/ui/suchformbruecke.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "search/profiles/tdm_suchprofile.h"
#include "shell/controls/ui/tcheckdbgrid.h"

#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "shell/forms/ui/tform_std.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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

void Ableitung_Profil_in_Suchform_Laden(QObject *Suchform, int ID, int Offset)
{
    qz::diagrams::Profil_in_Suchform_Laden(Suchform, ID, Offset);
}

bool Ableitung_Suchform_Zeigen(QObject *Suchform)
{
    return qz::diagrams::Suchform_Zeigen(Suchform);
}

QString Ableitung_Gruppensuche(QObject *Suchform, int Gruppe, bool Hauptgruppe,
                               const std::function<void(bool, int)> &Rueckruf, int Suchart)
{
    if (DM_Datenbanken)
        DM_Datenbanken->Suchliste_Oeffnen_Erlaubt = true;
    Ableitung_Profil_in_Suchform_Laden(Suchform, Gruppe, Hauptgruppe ? 2000 : 2500);
    if (Rueckruf)
        Rueckruf(true, Suchart);
    return DM_Datenbanken ? DM_Datenbanken->Get_Suche_SQL().join(QLatin1Char('\n')) : QString();
}

QString Ableitung_Temp_Ordner()
{
    TModulspezifische_Einstellungen modul;
    QString ordner = modul.Pfad_Temp;
    if (ordner.trimmed().isEmpty())
        ordner = QDir(TForm_Std::Dienste().Programmpfad.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                  : TForm_Std::Dienste().Programmpfad)
                     .filePath(QStringLiteral("Temp"));
    ordner = QDir::fromNativeSeparators(ordner);
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    QDir().mkpath(ordner);
    return ordner;
}

void Ableitung_Details_Zeigen(const QStringList &Details, QWidget *Besitzer)
{
    QDialog info(Besitzer);
    info.setObjectName(QStringLiteral("Form_Memo_Info"));
    info.setWindowTitle(QStringLiteral("Selektierte Verträge"));
    auto *l = new QVBoxLayout(&info);
    auto *memo = new QPlainTextEdit(Details.join(QLatin1Char('\n')), &info);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    l->addWidget(memo);
    auto *ok = new QPushButton(QStringLiteral("&OK"), &info);
    QObject::connect(ok, &QPushButton::clicked, &info, &QDialog::accept);
    l->addWidget(ok, 0, Qt::AlignRight);
    info.resize(320, 400);
    info.exec();
}
