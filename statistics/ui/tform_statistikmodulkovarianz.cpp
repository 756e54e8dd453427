/*
 * Shows the significance analysis that is current in m_fenster and starts its calculations. The
 * analysis record holds the data; Anzeigen() and Raster_Fuellen() mirror it in the widgets, with
 * m_fuellt set so that the change handlers do not write back what is only being displayed.
 * Calculations go through Rechnen(), which has Rechner() build a fresh calculator on that record
 * and lets only one run at a time. The callers then save the analysis or redraw what depends on
 * it.
 */
#include "statistics/ui/tform_statistikmodulkovarianz.h"

#include "core/dialogs.h"
#include "core/ui/dateidialog.h"
#include "core/ui/qz_allgemein.h"
#include "statistics/analyse_anlegen.h"
#include "statistics/signifikanzanalyse.h"
#include "statistics/signifikanzmappe.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/ui/analysenwidgets.h"
#include "statistics/ui/tanalysenkopf.h"
#include "statistics/ui/tausreisserseite.h"
#include "statistics/ui/tform_statistikgmm.h"
#include "statistics/ui/tform_statistikmoduldatenzusammenstellung.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qz::statistics;
using namespace qz::statistics::ui;

TForm_StatistikmodulKovarianz::TForm_StatistikmodulKovarianz(TForm_StatistikGMM *fenster)
    : TAnalysenform(fenster, QStringLiteral("Form_StatistikmodulKovarianz"))
{
    auto *seite = new QWidget;
    auto *s = new QVBoxLayout(seite);
    auto *knoepfe = Startknoepfe(seite, btnStart, btnAbbruch);
    s->addLayout(knoepfe);
    DBGrid1 = Analysentabelle(seite,
                              {QStringLiteral("Aktiv"), QStringLiteral("Parameter"), QStringLiteral("Koeffizient"),
                               QStringLiteral("Merkmal"), QStringLiteral("Schätzwert"), QStringLiteral("Sigma")},
                              "DBGrid1");
    // Turns off text editing only; the ticks in the first column can still be clicked.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    s->addWidget(DBGrid1, 1);
    // The order of the pages matters: Berechne() and btnHypoMarkierenClick() switch to index 0.
    Seite_Hinzufuegen(seite, QStringLiteral("Ergebnis der Signifikanzanalyse"));

    Hypothesenseite_Anlegen(
        QStringLiteral("Parameter"),
        [this](QWidget *seite) {
            // seite is the lambda's own parameter here, the page being built for the hypotheses,
            // not the result page above.
            btnHypoMarkieren =
                new QPushButton(QStringLiteral("nur signifikante Parameter markieren und neu rechnen"), seite);
            btnHypoMarkieren->setObjectName(QStringLiteral("btnHypoMarkieren"));
            btnHypoMarkieren->setToolTip(QStringLiteral("Hebt die Auswahl für nicht relevante Parameter auf und führt "
                                                        "die Kovarianzanalyse erneut durch."));
            return QList<QPushButton *> {btnHypoMarkieren};
        },
        btnHypothesentest, edSignifikanz, GridHypothesen);

    Ausreisser = new TAusreisserSeite(nullptr, true);
    Seite_Hinzufuegen(Ausreisser, QStringLiteral("Ausreißer markieren"));
    MemoProtokoll = Protokollfeld();
    Seite_Hinzufuegen(MemoProtokoll, QStringLiteral("Berechnungsprotokoll"));

    connect(btnStart, &QPushButton::clicked, this, [this] { m_fenster->Berechnung_Starten(); });
    // Stops nothing by itself; the calculator asks through the Abbruch_bestaetigt callback set in
    // Rechner().
    connect(btnAbbruch, &QPushButton::clicked, this, [this] { m_fenster->Setze_Abbruchwunsch(true); });
    connect(btnHypothesentest, &QPushButton::clicked, this, &TForm_StatistikmodulKovarianz::btnHypothesentestClick);
    connect(btnHypoMarkieren, &QPushButton::clicked, this, &TForm_StatistikmodulKovarianz::btnHypoMarkierenClick);
    connect(Ausreisser, &TAusreisserSeite::Starten, this, &TForm_StatistikmodulKovarianz::btnAusreisserErmittelnClick);
    connect(edSignifikanz, &QSpinBox::editingFinished, this, [this] {
        Diagrammanalyse *a = m_fenster->Aktuelle_Analyse();
        // The signal also comes when the field merely loses the focus, so the value is compared
        // and an unchanged level causes no save.
        if (!m_fuellt && a && a->Analyse.Signifikanzniveau != edSignifikanz->value()) {
            a->Analyse.Signifikanzniveau = edSignifikanz->value();
            m_fenster->Analyse_Speichern();
        }
    });
    // a tick takes the coefficient in or out; the formula follows
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        Diagrammanalyse *a = m_fenster->Aktuelle_Analyse();
        // The signal fires for every cell change, also while the table is being filled. Only
        // column 0 carries a tick, and its row number is the index into Koeffizienten.
        if (m_fuellt || !a || i->column() != 0 || i->row() >= int(a->Koeffizienten.size()))
            return;
        Koeffizient_Satz &k = a->Koeffizienten[size_t(i->row())];
        if (k.Konstante)
            return;
        k.Kovarianz_Aktiv = i->checkState() == Qt::Checked;
        // The formula is built anew from all coefficients, so it always agrees with the ticks when
        // the analysis is saved.
        a->Analyse.Formel = Signifikanzformel(a->Koeffizienten);
        m_fenster->Analyse_Speichern(false);
    });
}

TForm_StatistikmodulKovarianz::~TForm_StatistikmodulKovarianz() = default;

void TForm_StatistikmodulKovarianz::Raster_Fuellen()
{
    const Diagrammanalyse *a = m_fenster->Aktuelle_Analyse();
    m_fuellt = true;
    // Without a current analysis the table is emptied instead of keeping the rows of the previous
    // one.
    DBGrid1->setRowCount(a ? int(a->Koeffizienten.size()) : 0);
    Hypothesen_Fuellen(GridHypothesen, a ? a->Hypothesen : std::vector<Hypothese_Satz> {});
    if (a) {
        for (int r = 0; r < int(a->Koeffizienten.size()); ++r) {
            const Koeffizient_Satz &k = a->Koeffizienten[size_t(r)];
            // the constant has no tick and is always estimated
            if (k.Konstante)
                Zelle(DBGrid1, r, 0, QString());
            else
                Hakenzelle(DBGrid1, r, 0, k.Kovarianz_Aktiv, true);
            Zelle(DBGrid1, r, 1, k.Param);
            Zelle(DBGrid1, r, 2, k.Variablenname);
            Zelle(DBGrid1, r, 3, k.Ableitung);
            Zelle(DBGrid1, r, 4, Zahltext(k.Schaetzwert));
            Zelle(DBGrid1, r, 5, Zahltext(k.Sigma));
            // Comes after all six cells are set, because item() returns null for a cell that does
            // not exist yet.
            if (k.Konstante)
                for (int c = 0; c < DBGrid1->columnCount(); ++c)
                    DBGrid1->item(r, c)->setBackground(QColor(0xA6, 0xCA, 0xF0));
        }
    }
    DBGrid1->resizeColumnsToContents();
    m_fuellt = false;
}

void TForm_StatistikmodulKovarianz::Anzeigen()
{
    const Diagrammanalyse *a = m_fenster->Aktuelle_Analyse();
    if (!a)
        return;
    m_fuellt = true;
    Kopf->Zeigen(a->Analyse.Variablenname, a->Analyse.Formel, a->Analyse.Beschreibung);
    MemoProtokoll->setPlainText(a->Analyse.Protokoll);
    edSignifikanz->setValue(a->Analyse.Signifikanzniveau);
    // The flag is a plain bool, not a counter: Raster_Fuellen() sets it again and clears it at its
    // end, so nothing that needs it may follow that call.
    m_fuellt = false;
    Raster_Fuellen();
}

std::unique_ptr<TSignifikanzanalyse> TForm_StatistikmodulKovarianz::Rechner()
{
    Diagrammanalyse *a = m_fenster->Aktuelle_Analyse();
    // A null result means there is nothing to calculate on; both callers check for it.
    if (!a || !m_matrix)
        return nullptr;
    // Has to run before the calculator is created, which is handed the matrix in the next step.
    m_fenster->Ausreisser_Nachladen();
    // Nothing is copied back after a run: the callers just save the analysis, so the records
    // passed here must receive the results.
    auto r = std::make_unique<TSignifikanzanalyse>(*m_matrix, a->Analyse, a->Koeffizienten, a->Hypothesen);
    Ausreisser->Einstellungen_Lesen(r->Einstellungen);
    r->Nachrichten = Nachrichtenschleife();
    // The callbacks capture this form, which is fine as long as the calculator lives no longer
    // than the method that asked for it.
    r->Abbruch_bestaetigt = [this] { return m_fenster->Abbruch_bestaetigt(); };
    r->Fortschritt = [this](int position, int maximum) {
        // A QProgressBar with both ends at 0 shows a busy animation, so the maximum is kept at 1
        // or more.
        Ausreisser->Fortschritt->setMaximum(std::max(1, maximum));
        Ausreisser->Fortschritt->setValue(position);
    };
    r->Wartefenster = Wartefenster();
    return r;
}

bool TForm_StatistikmodulKovarianz::Rechnen(const std::function<bool(TSignifikanzanalyse &)> &auftrag)
{
    // Two guards: m_laeuft for this form, the window's flag for a calculation started elsewhere. A
    // second click during a run returns false here and changes nothing.
    if (m_laeuft || m_fenster->Berechnung_aktiv())
        return false;
    auto r = Rechner();
    if (!r)
        return false;
    // Set only once a calculator exists, so the early returns above leave no flag behind.
    m_laeuft = true;
    // A wish left over from an earlier run would otherwise cancel this one.
    m_fenster->Setze_Abbruchwunsch(false);
    m_fenster->Setze_Berechnung_aktiv(true);
    const bool ok = auftrag(*r);
    m_fenster->Setze_Berechnung_aktiv(false);
    m_laeuft = false;
    return ok;
}

void TForm_StatistikmodulKovarianz::Berechne()
{
    const bool ok = Rechnen([](TSignifikanzanalyse &r) { return r.Signifikanzanalyse(); });
    // Saves whatever the outcome; only the switch to the result page depends on success.
    m_fenster->Analyse_Speichern();
    if (ok)
        PageControl->setCurrentIndex(0);
}

void TForm_StatistikmodulKovarianz::btnHypothesentestClick()
{
    Rechnen([](TSignifikanzanalyse &r) { return r.Hypothesentest(); });
    m_fenster->Analyse_Speichern();
}

void TForm_StatistikmodulKovarianz::btnHypoMarkierenClick()
{
    // Uses Rechner() directly, because marking is no run of its own. Were the busy flags set here,
    // Rechnen() would refuse the calculation started below.
    if (auto r = Rechner()) {
        r->Nur_Signifikante_Markieren();
        // The reduced selection is saved before the new calculation is started.
        m_fenster->Analyse_Speichern();
        PageControl->setCurrentIndex(0);
        m_fenster->Berechnung_Starten();
    }
}

void TForm_StatistikmodulKovarianz::btnAusreisserErmittelnClick()
{
    Rechnen([this](TSignifikanzanalyse &r) {
        Ausreisser->Ausfuehren(r);
        // Rechnen() expects a success value; the caller here makes no use of it.
        return true;
    });
    // Redraws the data tree even if the run was refused.
    m_fenster->Datenzusammenstellung()->Baum().Neu_Zeichnen();
}

void TForm_StatistikmodulKovarianz::Exportiere_nach_Excel()
{
    const QString datei = qz::Speicherdialog(this, QStringLiteral("Excel Ausgabe"),
                                             QDir::home().filePath(QStringLiteral("Signifikanzanalyse.xlsx")),
                                             QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"), QStringLiteral("xlsx"));
    // An empty name means the user cancelled. The document is opened only after it has been
    // written.
    if (!datei.isEmpty() && Exportiere_nach_Excel(datei))
        Zeige_Dokument(datei);
}

bool TForm_StatistikmodulKovarianz::Exportiere_nach_Excel(const QString &datei)
{
    const Diagrammanalyse *a = m_fenster->Aktuelle_Analyse();
    if (!a)
        return false;
    QString fehler;
    // The writer puts the reason into fehler, which is appended to the message; the caller learns
    // of the failure from false.
    if (!Signifikanz_Mappe_Schreiben(datei, a->Analyse, a->Koeffizienten, a->Hypothesen, fehler)) {
        qz::MessageDlg(QStringLiteral("Die Excel-Arbeitsmappe kann nicht geschrieben werden.\r\n") + fehler,
                       qz::MessageType::Error, qz::DialogButton::Ok);
        return false;
    }
    return true;
}
