#include "landindex/ui/tform_bodenpreisindexeinzelauswahl.h"

#include "landindex/anpassungsauswahl.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const struct {
    const char *feld, *titel;
    int breite;
} kEaSpalten[] = {
    {"AUSWAHL_ANPASSUNG", "Anpassen", 70},
    {"REG_NR_STR", "Reg.-Nr.", 70},
    {"REG_JAHR", "Reg.-Jahr", 70},
    {"BRW_ZONE", "BRW-Nr.", 80},
    {"BRW_STICHTAG", "BRW-Stichtag", 90},
    {"BRW_WERT", "BRW", 70},
    {"VERTRAGSDATUM", "Vertragsdatum", 95},
    {"KAUFPREIS_ANGEPASST", "angep. Kaufpreis", 110},
    {"BODENPREIS_AENDERUNG", "BP-Änderung", 90},
    {"ART_BAUL_NUTZUNG", "Art d. baul. Nutzung", 140},
    {"BAUWEISE_TYP", "Bauweise Typ", 110},
};

QList<qz::data::GridColumn> eaSpalten()
{
    QList<qz::data::GridColumn> spalten;
    for (const auto &s : kEaSpalten)
        spalten << qz::data::GridColumn {QString::fromLatin1(s.feld), s.breite, QString::fromUtf8(s.titel), true};
    return spalten;
}

} // namespace

TForm_BodenpreisIndexEinzelauswahl::TForm_BodenpreisIndexEinzelauswahl(QWidget *owner)
    : TForm_StdDlg(owner)
    , m_quelle(new qz::data::DataSource(nullptr, this))
{
    setObjectName(QStringLiteral("Form_BodenpreisIndexEinzelauswahl"));
    setWindowTitle(QStringLiteral("Einzelanpassungen"));
    setProperty("HelpContext", 1200080);
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *nav = new QHBoxLayout;
    const char *const texte[] = {"|<", "<", ">", ">|"};
    const char *const hinweise[] = {"Erster Datensatz", "Vorheriger Datensatz", "Nächster Datensatz",
                                    "Letzter Datensatz"};
    for (int i = 0; i < 4; ++i) {
        Navigator[i] = new QToolButton(flaeche);
        Navigator[i]->setObjectName(QStringLiteral("DBNavigator%1").arg(i));
        Navigator[i]->setText(QString::fromLatin1(texte[i]));
        Navigator[i]->setToolTip(QString::fromUtf8(hinweise[i]));
        nav->addWidget(Navigator[i]);
        connect(Navigator[i], &QToolButton::clicked, this, [this, i] {
            if (!m_liste || !m_liste->isActive())
                return;
            switch (i) {
            case 0: m_liste->first(); break;
            case 1: m_liste->prior(); break;
            case 2: m_liste->next(); break;
            default: m_liste->last(); break;
            }
        });
    }
    nav->addStretch(1);
    l->addLayout(nav);
    Raster = new TCheckDBGrid(flaeche);
    Raster->setObjectName(QStringLiteral("DBGrid_Einzelauswahl"));
    Raster->setDataSource(m_quelle);
    Raster->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Raster->setColumnLayout(eaSpalten());
    l->addWidget(Raster, 1);
    connect(Raster, &QAbstractItemView::doubleClicked, this, [this] { Zeile_Umschalten(); });
    connect(Raster->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        if (Raster->horizontalHeader()->visualIndex(spalte) == 0)
            Alle_Invertieren();
    });
    Hauptlayout->insertWidget(0, flaeche, 1);
    Button_OK->setText(QStringLiteral("Anpassung an BRW"));
    resize(1120, 480);
}

void TForm_BodenpreisIndexEinzelauswahl::Setze_Liste(qz::data::DataSet *Liste, std::function<void(int ID)> Umschalten,
                                                     std::function<void()> Invertieren)
{
    m_liste = Liste;
    m_umschalten = std::move(Umschalten);
    m_invertieren = std::move(Invertieren);
    m_quelle->setDataSet(Liste);
    Raster->setColumnLayout(eaSpalten());
    // the marks are shown as check boxes and change only by double click
    TCheckColumn *marke = Raster->Columns(0);
    marke->Check = true;
    marke->ReadOnly = true;
}

void TForm_BodenpreisIndexEinzelauswahl::Zeile_Umschalten()
{
    if (!m_liste || !m_liste->isActive() || m_liste->isEmpty())
        return;
    const int id = m_liste->fieldByName(QStringLiteral("ID")).asInteger();
    Fehler_Anzeigen([&] {
        if (m_umschalten)
            m_umschalten(id);
        else
            qz::landindex::Anpassungsmarke_Umschalten(*m_liste, id);
    });
    Raster->viewport()->update();
}

void TForm_BodenpreisIndexEinzelauswahl::Alle_Invertieren()
{
    if (!m_liste || !m_liste->isActive())
        return;
    Fehler_Anzeigen([&] {
        if (m_invertieren)
            m_invertieren();
        else
            qz::landindex::Anpassungsmarken_Invertieren(*m_liste);
    });
    Raster->viewport()->update();
}
