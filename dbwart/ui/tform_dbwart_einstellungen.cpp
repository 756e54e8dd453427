// The main window's settings pages: central settings, committee codes, the
// GIS settings and the deletion of program users.

#include "core/dialogs.h"
#include "dbwart/programmbenutzer.h"
#include "dbwart/tdm_dbwart.h"
#include "dbwart/ui/tfform_benutzerrechte.h"
#include "dbwart/tplausidaten.h"
#include "dbwart/ui/tform_dbwart.h"
#include "dbwart/ui/tform_dbwart_plausi.h"
#include "dbwart/ui/tform_doppelauswahl.h"
#include "dbwart/ui/tform_neuberechnung.h"
#include "dbwart/ui/tframe_gis_einstellungen.h"
#include "dbwart/ui/tframe_programmeinstellungen.h"
#include "platform/data/query.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"
#include "platform/firebird/database.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qz::dbwart {

namespace {

const QList<data::GridColumn> kKennungsspalten {
    {QStringLiteral("BEZ"), 200, QStringLiteral("Kennung")},
    {QStringLiteral("BEZ_QUENDRAWEB"), 200, QStringLiteral("QuendraWeb Mandant")}};

// The current user of the list, positioned in the dataset; false without one.
bool aufAuswahl(data::Query &q, const QListWidget *liste)
{
    const int zeile = liste->currentRow();
    if (!q.isActive() || zeile < 0)
        return false;
    q.setRecNo(zeile + 1);
    return true;
}

} // namespace

void TForm_DBWart::baueEinstellungsseiten()
{
    Einstellungsseiten =
        new TFrame_Programmeinstellungen(Quendra.seiten.value(QStringLiteral("Programmeinstellungen")),
                                         Quendra.seiten.value(QStringLiteral("Grundstuecksmarktbericht")));
    GIS_Seite = new TFrame_GIS_Einstellungen(Quendra.seiten.value(QStringLiteral("GIS")));

    // the committee codes on the sub-page "Allgemein"
    Kennungen = new TGutachterausschusskennungen(m_dm.Quendra(), this);
    auto *grid = new data::DBTableView;
    grid->setObjectName(QStringLiteral("cxGridGAAKennung"));
    grid->setDataSource(Kennungen->Quelle());
    grid->setMinimumHeight(140);
    auto *navigator = new data::DBNavigator;
    navigator->setObjectName(QStringLiteral("DBNavigator_GAAKennung"));
    navigator->setDataSource(Kennungen->Quelle());
    navigator->setGrid(grid);
    navigator->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    navigator->setMaximumHeight(30);
    auto *allgemein = static_cast<QVBoxLayout *>(Einstellungsseiten->Unterseite(QStringLiteral("Allgemein"))->layout());
    allgemein->insertWidget(0, new QLabel(QStringLiteral("Gutachterausschusskennungen")));
    allgemein->insertWidget(1, grid);
    allgemein->insertWidget(2, navigator);

    // deleting a program user, beside the list of users
    Button_Quendra_Benutzer_Loeschen = new QPushButton(QStringLiteral("Ausgewählten Benutzer löschen"));
    Button_Quendra_Benutzer_Loeschen->setObjectName(QStringLiteral("Button_Quendra_Benutzer_Loeschen"));
    Button_Quendra_Benutzer_Loeschen->setToolTip(QStringLiteral(" Ausgewählten Benutzer löschen "));
    cxButton5 = new QPushButton(QStringLiteral("Benutzerrechte verwalten"));
    cxButton5->setObjectName(QStringLiteral("cxButton5"));
    if (auto *l = qobject_cast<QGridLayout *>(ListBox_Benutzer->parentWidget()->layout())) {
        auto *knoepfe = new QVBoxLayout;
        knoepfe->addWidget(Button_Quendra_Benutzer_Loeschen);
        knoepfe->addWidget(cxButton5);
        knoepfe->addStretch();
        l->addLayout(knoepfe, 3, 1);
    }
    connect(Button_Quendra_Benutzer_Loeschen, &QPushButton::clicked, this,
            [this] { sicher([this] { Button_Quendra_Benutzer_LoeschenClick(); }); });
    connect(cxButton5, &QPushButton::clicked, this, [this] { sicher([this] { cxButton5Click(); }); });

    // the rule editor below the committee codes; the recalculation defaults
    cxButton1 = new QPushButton(QStringLiteral("Prüfungen bearbeiten"));
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    allgemein->insertWidget(3, cxButton1, 0, Qt::AlignLeft);
    connect(cxButton1, &QPushButton::clicked, this, [this] { sicher([this] { cxButton1Click(); }); });
    cxButton3 = new QPushButton(QStringLiteral("Vorgabewerte &Neuberechnung"));
    cxButton3->setObjectName(QStringLiteral("cxButton3"));
    if (QWidget *vorgaben = Einstellungsseiten->Unterseite(QStringLiteral("Vorgabewerte"))) {
        auto *box = new QGroupBox(QStringLiteral("Vertragsneuberechnung"));
        (new QVBoxLayout(box))->addWidget(cxButton3, 0, Qt::AlignLeft);
        auto *l = static_cast<QVBoxLayout *>(vorgaben->layout());
        l->insertWidget(l->count() - 1, box);
    }
    connect(cxButton3, &QPushButton::clicked, this, [this] { sicher([this] { cxButton3Click(); }); });
    connect(Einstellungsseiten->cxBtnGrundstuecksregelgr, &QPushButton::clicked, this,
            [this] { sicher([this] { cxButton4Click(); }); });
    if (QWidget *vorgaben = Einstellungsseiten->Unterseite(QStringLiteral("Vorgabewerte"))) {
        auto *box = new QGroupBox(QStringLiteral("Flächen der Land- und Forstwirtschaft Nutzungsart"));
        auto *knopf = new QPushButton(QStringLiteral("Vorgabewerte"));
        knopf->setObjectName(QStringLiteral("cxButton4_LuF"));
        (new QVBoxLayout(box))->addWidget(knopf, 0, Qt::AlignLeft);
        auto *l = static_cast<QVBoxLayout *>(vorgaben->layout());
        l->insertWidget(l->count() - 1, box);
        connect(knopf, &QPushButton::clicked, this, [this] { sicher([this] { cxButton4Click(); }); });
    }
}

void TForm_DBWart::cxButton4Click()
{
    TForm_Doppelauswahl dialog(m_dm.Doppelauswahl(), this);
    dialog.exec();
}

void TForm_DBWart::cxButton1Click()
{
    bool ok = false;
    try {
        TForm_DBWart_Plausi editor(m_dm, this);
        ok = editor.exec() == QDialog::Accepted;
    } catch (...) {
        m_dm.Plausi().Close_Plausi(false);
        throw;
    }
    m_dm.Plausi().Close_Plausi(ok);
}

void TForm_DBWart::cxButton3Click()
{
    TForm_Neuberechnung dialog(m_dm.Quendra(), this);
    dialog.exec();
}

void TForm_DBWart::Einstellungen_Lesen()
{
    Einstellungsseiten->Lesen(m_dm.Quendra());
}

void TForm_DBWart::Einstellungen_Schreiben()
{
    GIS_Seite->Schliessen();
    Kennungen->Schliessen();
    if (!m_dm.Quendra().isConnected())
        return;
    const QStringList warnungen = Einstellungsseiten->Schreiben(m_dm.Quendra());
    for (const QString &w : warnungen)
        MessageDlg(w, MessageType::Warning, DialogButton::Ok);
}

void TForm_DBWart::Einstellungsseite_Gewechselt()
{
    QWidget *seite = Quendra.PageControl->currentWidget();
    if (seite == Quendra.seiten.value(QStringLiteral("GIS")) && !m_gisGruppe.isEmpty())
        GIS_Seite->Oeffnen(m_dm.Quendra(), m_gisGruppe);
    else
        GIS_Seite->Schliessen();
    if (seite == Quendra.seiten.value(QStringLiteral("Programmeinstellungen"))) {
        Kennungen->Oeffnen();
        if (auto *grid = Quendra.seiten.value(QStringLiteral("Programmeinstellungen"))
                             ->findChild<data::DBTableView *>(QStringLiteral("cxGridGAAKennung")))
            grid->setColumnLayout(kKennungsspalten);
    } else {
        Kennungen->Schliessen();
    }
}

void TForm_DBWart::Button_Quendra_Benutzer_LoeschenClick()
{
    data::Query &q = m_dm.Programmzugang();
    if (!aufAuswahl(q, ListBox_Benutzer))
        return;
    const QString meldung = Loesche_Programmbenutzer(q);
    if (!meldung.isEmpty())
        MessageDlg(meldung, MessageType::Warning, DialogButton::Ok);
    // the deletion is kept at once: the dataset's own transaction is committed
    m_dm.Close_Programmzugang();
    m_dm.Open_Programmzugang();
    zeigeBenutzer();
}

void TForm_DBWart::cxButton5Click()
{
    data::Query &q = m_dm.Programmzugang();
    if (!aufAuswahl(q, ListBox_Benutzer))
        return;
    TFForm_Benutzerrechte dialog(m_dm, q, this);
    dialog.exec();
}

} // namespace qz::dbwart
