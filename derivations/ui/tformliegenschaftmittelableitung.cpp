/*
 * Builds the modal window for mean capitalisation rates and connects its buttons to the
 * calculation, the chart and the document. The constructor hands what is special about this
 * derivation to the base class, then fills one page with the group grid, the contract grid, the
 * chart and its bar. The actions meet in the grouping returned by Gruppierung(): Mittelwert()
 * stores the means through it, Diagramm_Aktualisieren() walks its group rows, and Text_Erzeugen()
 * passes those rows and the chart on to the document. A new mean does not redraw the chart; that
 * takes a click on the bar's redraw button.
 */
#include "derivations/ui/tformliegenschaftmittelableitung.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "derivations/ui/ableitungschart.h"
#include "derivations/ui/ableitungsfenster.h"
#include "derivations/zinssatzmittel.h"
#include "documents/ableitungsdokumente.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "search/profiles/tdm_suchprofile.h"
#include "widgets/controls/ui/tcheckdbgrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

using namespace qz;
using namespace qz::derivations;
using qz::data::Field;
using qz::data::Query;

namespace {

const Ableitungsspalte kLzmGruppen[] = {
    {"DIAGRAMM_DARSTELLUNG", "Darstellung", 80},
    {"BEZEICHNUNG", "Bezeichnung", 160},
    {"ANZAHL_DATENSAETZE", "Anzahl", 60},
    {"MARKTANPASSUNG_A", "Mittelwert", 90},
    {"MARKTANPASSUNG_SIGMA_A", "Standardabw.", 100},
};

const Ableitungsspalte kLzmVertraege[] = {
    {"AUSWAHL", "Darstellung", 80},           {"REG_NR_STR", "Reg.-Nr.", 70},        {"REG_JAHR", "Reg.-Jahr", 70},
    {"MIETE_ORT_JAHR", "Rohertrag [€]", 100}, {"LIEGENSCHAFTSZINS", "Zinssatz", 80}, {"BRW_WERT", "BRW [€/m²]", 80},
};

// the rates with five decimals, in both grids
const TFormGruppierungsAbleitung::Anzeigeformat kLzmFuenfStellen[] = {{true, "MARKTANPASSUNG_A", "0.00000"},
                                                                      {true, "MARKTANPASSUNG_SIGMA_A", "0.00000"},
                                                                      {false, "LIEGENSCHAFTSZINS", "0.00000"}};

} // namespace

// The braces fill Art by position, so a member added in the middle of that struct would shift the
// values here. Display kind 2 separates this window from the function window, which uses the same
// grouping with kind 1. The group dialog shows no curve colour, the question before copying is not
// asked for the action with details, and copied rows are chosen for the conversion.
TFormLiegenschaftMittelAbleitung::TFormLiegenschaftMittelAbleitung(int Suchart, std::function<void(bool, int)> Rueckruf,
                                                                   QObject *Ergebnisliste, QObject *Suchformular,
                                                                   Dienste Dienste, QWidget *owner)
    : TFormGruppierungsAbleitung({search::Gruppierungsart::Liegenschaftszins, 2,
                                  QStringLiteral("Liegenschaftszinssatz Ableitung speichern"),
                                  QStringLiteral("Liegenschaftszinssatz Gruppe"), false,
                                  QStringLiteral("Suchergebnis aktualisieren? Alle Änderungen im Feld Darstellung "
                                                 "gehen dabei verloren."),
                                  false, true},
                                 Suchart, std::move(Rueckruf), Ergebnisliste, Suchformular, std::move(Dienste), owner)
{
    // The patterns are handed over as a span, which does not own its elements, so the table has to
    // live as long as the window; at namespace scope it does. The call belongs in the constructor
    // because the patterns must be in place before Profil_Oeffnen() opens the sets.
    Anzeigeformate(kLzmFuenfStellen);

    setObjectName(QStringLiteral("FormLiegenschaftMittelAbleitung"));
    setWindowTitle(QStringLiteral("Ableitung mittlerer Liegenschaftszinssatz"));
    Button_OK->setVisible(false);
    Button_Cancel->setVisible(true);
    Button_Cancel->setEnabled(true);
    Button_Cancel->setText(QStringLiteral("S&chließen"));

    // The chart has to exist before Diagrammleiste() can tie a bar to it. It is made without a
    // parent, like the grids and buttons below, and gets one when the finished page is put into
    // Hauptlayout.
    Chart1 = new Ableitungschart(nullptr, false);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    m_leiste = Diagrammleiste(Chart1, "Button1", [this] { Diagramm_Aktualisieren(); });
    Button1 = m_leiste.Aktualisieren;
    auto *achse = new QWidget;
    auto *zeile = new QHBoxLayout(achse);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto *xl = new QLabel(QStringLiteral("&X-Achse "), achse);
    ComboBox_XAchse = new QComboBox(achse);
    ComboBox_XAchse->setObjectName(QStringLiteral("ComboBox_XAchse"));
    // The entries keep the order of Merkmale(), because Diagramm_Aktualisieren() hands the bare
    // index of the box to Merkmalscode(). Sorting or filtering them here would plot a different
    // characteristic from the one shown.
    for (const Zinssatzmerkmal &m : Zinssatzmittelwert::Merkmale())
        ComboBox_XAchse->addItem(QString::fromUtf8(m.Bezeichnung));
    ComboBox_XAchse->setCurrentIndex(1);
    xl->setBuddy(ComboBox_XAchse);
    Edit_Titel = new QLineEdit(QStringLiteral("Liegenschaftszinssatz"), achse);
    Edit_Titel->setObjectName(QStringLiteral("Edit_Titel"));
    zeile->addWidget(xl);
    zeile->addWidget(ComboBox_XAchse);
    zeile->addWidget(new QLabel(QStringLiteral("Titel"), achse));
    zeile->addWidget(Edit_Titel, 1);
    m_leiste.Zeile->addStretch(1);

    Grid_Gruppierung = Gruppengitter(nullptr, Ableitung_Spalten(kLzmGruppen));
    Grid_Ergebnis = Ergebnisgitter(nullptr, kLzmVertraege);
    QHBoxLayout *knoepfe =
        Knopfzeile({Knopf(nullptr, "BitBtnSuchergebnis", "Sucherg&ebnis", [this] { Suchergebnis(false); }),
                    Knopf(
                        nullptr, "BitBtnMittelwert", "M&ittelwert berechnen", [this] { Mittelwert(); },
                        "Berechnet den Mittelwert für die aktuelle Gruppe"),
                    Knopf(nullptr, "Bb_extern_Textdokument", "Te&xt erzeugen", [this] { Text_Erzeugen(); })});
    // Position 0 puts the page above whatever the base class already placed in the layout, and
    // stretch 1 gives it the spare height.
    Hauptlayout->insertWidget(0,
                              Ableitung_Seite(QStringLiteral("TabSheet_Mittelwert"), QStringLiteral(" Suchergebnis "),
                                              Grid_Gruppierung, Gruppenknoepfe(nullptr), Grid_Ergebnis, knoepfe, Chart1,
                                              {achse, m_leiste.Leiste}),
                              1);
}

TFormLiegenschaftMittelAbleitung::~TFormLiegenschaftMittelAbleitung() = default;

void TFormLiegenschaftMittelAbleitung::Text_Erzeugen()
{
    qz::documents::Ableitungsdokumente::Quellen q;
    // Only the address of the group query is passed, so the grouping has to stay open until
    // Ableitung_Text_Erzeugen() returns.
    q.Ableitungsdaten = &Gruppierung().Gruppen();
    Ableitung_Text_Erzeugen(this, 124, {{Chart1, QStringLiteral("LiegenschaftszinssatzMittel.png")}}, q);
}

void TFormLiegenschaftMittelAbleitung::Mittelwert()
{
    Zinssatzmittelwert::Speichern(Gruppierung());
    // The viewport is updated rather than the grid, since a scroll area paints its cells there.
    // The call only schedules the painting, which follows once control is back in the event loop.
    Grid_Gruppierung->viewport()->update();
}

void TFormLiegenschaftMittelAbleitung::Diagramm_Aktualisieren()
{
    search::Suchprofilgruppierung &g = Gruppierung();
    const int code = Zinssatzmittelwert::Merkmalscode(ComboBox_XAchse->currentIndex());
    Chart1->Achsen_Beschriften(ComboBox_XAchse->currentText(), QStringLiteral("Liegenschaftszinssatz"));
    // Both conditions are needed, because the lambda dereferences Mittelwerte(). If one fails,
    // Zeichnen() still runs, with 0 steps and an empty list of series.
    const bool offen = g.Offen() && g.Mittelwerte();
    Zeichnen(m_leiste, Chart1, offen ? g.Gruppen().recordCount() : 0, [&](const std::function<void()> &schritt) {
        QList<Diagrammreihe> reihen;
        if (!offen)
            return reihen;
        Query &q = g.Gruppen();
        for (data::Walk walk(q); !q.eof(); q.next()) {
            // The step is counted before the check of the display flag, so the progress agrees
            // with recordCount(). With 4 groups of which 1 is switched off, there are 4 steps, but
            // series for 3 groups.
            schritt();
            if (q.fieldByName(QStringLiteral("DIAGRAMM_DARSTELLUNG")).asInteger() == 1)
                reihen << Zinssatzmittelwert::Gruppe_Zeichnen(q, *g.Mittelwerte(), code);
        }
        return reihen;
    });
    // The title field is read here and has no signal connected in the constructor, so an edited
    // title appears with the next redraw. The same goes for the choice of the x axis.
    Chart1->chart()->setTitle(Edit_Titel->text());
    Chart1->chart()->legend()->setVisible(true);
}
