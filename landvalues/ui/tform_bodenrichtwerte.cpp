#include "landvalues/ui/tform_bodenrichtwerte.h"

#include "core/db_utils.h"
#include "platform/data/datasource.h"
#include "platform/data/ui/dbnavigator.h"
#include "platform/data/ui/dbtableview.h"

#include <QToolButton>
#include <QVBoxLayout>

TForm_Bodenrichtwerte::TForm_Bodenrichtwerte(qz::data::DataSource *Liste,
                                             std::unique_ptr<TBrwDbZuordnungsliste> Zuordnung,
                                             std::unique_ptr<TBrwFelder> Felder, std::function<void()> Speichern,
                                             QWidget *owner)
    : TForm_StdDlg(owner)
    , m_liste(Liste)
    , m_zuordnung(std::move(Zuordnung))
    , m_felder(std::move(Felder))
    , m_speichern(std::move(Speichern))
{
    setObjectName(QStringLiteral("Form_Bodenrichtwerte"));
    setWindowTitle(QStringLiteral("Bodenrichtwertliste"));
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    Navigator = new qz::data::DBNavigator(flaeche);
    Navigator->setDataSource(Liste);
    Grid = new qz::data::DBTableView(flaeche);
    Grid->setObjectName(QStringLiteral("DBGrid_BRW"));
    Grid->setDataSource(Liste);
    l->addWidget(Navigator);
    l->addWidget(Grid, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(760, 480);
}

TForm_Bodenrichtwerte::~TForm_Bodenrichtwerte() = default;

void TForm_Bodenrichtwerte::Setze_Auswahlmodus()
{
    m_auswahl = true;
    for (auto b : {qz::data::DBNavigator::Insert, qz::data::DBNavigator::Delete})
        Navigator->button(b)->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool TForm_Bodenrichtwerte::Positioniere(qz::data::DataSet &Liste, const QString &Zone, int Stichtag)
{
    if (!Liste.isActive() || Liste.isEmpty())
        return false;
    const int vorher = Liste.recNo();
    for (Liste.first(); !Liste.eof(); Liste.next()) {
        const qz::data::Field *z = Liste.findField(QStringLiteral("ZONE"));
        const qz::data::Field *s = Liste.findField(QStringLiteral("STICHTAG"));
        if (z && s && !s->isNull() && z->asString() == Zone && static_cast<int>(s->asFloat()) == Stichtag)
            return true;
    }
    Liste.setRecNo(vorher);
    return false;
}

void TForm_Bodenrichtwerte::FormShow()
{
    TForm_StdDlg::FormShow();
    qz::data::DataSet *liste = m_liste ? m_liste->dataSet() : nullptr;
    if (!liste || !liste->isActive())
        return;
    Fehler_Anzeigen([&] {
        const TBrwFeld *zone = m_felder ? m_felder->FindBrwFeld(brwZone) : nullptr;
        const TBrwFeld *wert = m_felder ? m_felder->FindBrwFeld(brwWert) : nullptr;
        if (!m_auswahl && zone && wert && !zone->GetIsNull() && !zone->GetAsString().isEmpty() && !wert->GetIsNull()
            && wert->GetAsFloat() != 0.0) {
            // the land row's standard land value becomes a new entry
            liste->append();
            m_zuordnung->Schreibe_Datensatz(*m_felder);
        } else if (!Zone.isEmpty() && Stichtag > 0) {
            Positioniere(*liste, Zone, Stichtag);
        }
    });
}

void TForm_Bodenrichtwerte::done(int r)
{
    qz::data::DataSet *liste = m_liste ? m_liste->dataSet() : nullptr;
    if (r == static_cast<int>(qz::ModalResult::Ok) && liste && liste->isActive()) {
        bool gut = false;
        Fehler_Anzeigen([&] {
            Post_DataSet(*liste);
            m_zuordnung->Lese_Datensatz(*m_felder);
            if (m_speichern)
                m_speichern();
            gut = true;
        });
        if (!gut)
            return;
    }
    TForm_StdDlg::done(r);
}
