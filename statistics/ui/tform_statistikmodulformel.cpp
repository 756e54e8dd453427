/*
 * Shows the regression analysis that is current in the window, writes changes back to it and runs
 * computations on it. The analysis stays with the window and is fetched through Aktuelle_Analyse
 * wherever it is needed, which may give null. Anzeigen moves stored values into the controls, and
 * the handlers connected in the constructor carry input the other way and save it at once. Rechner
 * equips a computation object, and Rechnen runs a task on it while the window is marked busy. The
 * flag m_fuellt tells filling by the program from input by the user.
 */
#include "statistics/ui/tform_statistikmodulformel.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "statistics/diagrammeinheit.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/ui/analysenwidgets.h"
#include "statistics/ui/tanalysenkopf.h"
#include "statistics/ui/tausreisserseite.h"
#include "statistics/ui/tform_statistikgmm.h"
#include "statistics/ui/tform_statistikmoduldatenzusammenstellung.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace qz::statistics;
using namespace qz::statistics::ui;

namespace {

// QSpinBox starts with the range 0 to 99 and clamps its value, so the range is set first; a start
// value of 120 would otherwise end as 99.
QSpinBox *zahlfeld(QWidget *eltern, int von, int bis, int wert)
{
    auto *s = new QSpinBox(eltern);
    s->setRange(von, bis);
    s->setValue(wert);
    return s;
}

// The position plus one is the number stored in the analysis: "Rechteck" is 1, "Punkt" is 9.
// Reordering the names would change the symbols of stored analyses, and the loop over 9 entries in
// the constructor has to match the length.
const char *const kSymbole[] = {"Rechteck",      "Kreis", "Dreieck", "Dreieck unten", "Kreuz",
                                "Diagonalkreuz", "Stern", "Raute",   "Punkt"};

} // namespace

// The order in which the pages are added matters: Anzeigen, Berechne and btnHypothesentestClick
// switch to page 0 for the computation, page 1 for the coefficients and page 3 for the hypothesis
// test by number.
TForm_StatistikmodulFormel::TForm_StatistikmodulFormel(TForm_StatistikGMM *fenster)
    : TAnalysenform(fenster, QStringLiteral("Form_StatistikmodulFormel"))
{
    // the computation
    auto *seite = new QWidget;
    auto *s = new QVBoxLayout(seite);
    auto *knoepfe = Startknoepfe(seite, btnStart, btnAbbruch);
    s->addLayout(knoepfe);
    s->addWidget(new QLabel(QStringLiteral("Bestimmung von Näherungswerten"), seite));
    ProgressNaeherung = new QProgressBar(seite);
    ProgressNaeherung->setValue(0);
    s->addWidget(ProgressNaeherung);
    s->addWidget(new QLabel(QStringLiteral("Berechnungsprotokoll"), seite));
    MemoProtokoll = Protokollfeld(seite);
    s->addWidget(MemoProtokoll, 1);
    Seite_Hinzufuegen(seite, QStringLiteral("Regressionsanalyse"));

    // the coefficients
    seite = new QWidget;
    s = new QVBoxLayout(seite);
    // The column order is relied on elsewhere: Raster_Fuellen writes columns 0 to 4, and the
    // itemChanged handler takes column 2 as the start value.
    GridKoeffizienten =
        Analysentabelle(seite,
                        {QStringLiteral("Koeffizient"), QStringLiteral("part. Ableitung"),
                         QStringLiteral("Näherungswert"), QStringLiteral("Schätzwert"), QStringLiteral("Sigma")},
                        "GridKoeffizienten");
    s->addWidget(GridKoeffizienten, 1);
    btnZuruecksetzen = new QPushButton(QStringLiteral("Berechnung zurücksetzen"), seite);
    btnZuruecksetzen->setObjectName(QStringLiteral("JvXPButton3"));
    btnZuruecksetzen->setToolTip(QStringLiteral("Ergebnisse und Näherungswerte zurücksetzen"));
    s->addWidget(btnZuruecksetzen, 0, Qt::AlignLeft);
    Seite_Hinzufuegen(seite, QStringLiteral("Ergebnis der Regressionsanalyse"));

    Ausreisser = new TAusreisserSeite(nullptr, false);
    Seite_Hinzufuegen(Ausreisser, QStringLiteral("Ausreißer markieren"));

    // the hypothesis test
    Hypothesenseite_Anlegen(QStringLiteral("Koeffizient"), nullptr, btnHypothesentest, edSignifikanz, GridHypothesen);

    // the chart settings
    seite = new QWidget;
    auto *g = new QGridLayout(seite);
    btnDiagramm = new QPushButton(QStringLiteral("Diagramm erstellen"), seite);
    btnDiagramm->setObjectName(QStringLiteral("btnDiagramm"));
    // These buttons carry no text; Anzeigen paints them in the stored colour.
    auto farbknopf = [seite](const char *name) {
        auto *k = new QPushButton(seite);
        k->setObjectName(QLatin1String(name));
        k->setFixedWidth(60);
        return k;
    };
    colBoxFarbeAktiv = farbknopf("colBoxFarbeAktiv");
    colBoxFarbeInaktiv = farbknopf("colBoxFarbeInaktiv");
    colBoxFarbeFunktion = farbknopf("colBoxFarbeFunktion");
    colBoxProzentFunktion = farbknopf("colBoxProzentFunktion");
    colBoxSigmaFunktion = farbknopf("colBoxSigmaFunktion");
    cbSymbolAktiv = new QComboBox(seite);
    cbSymbolInaktiv = new QComboBox(seite);
    // The symbol number is kept as item data. Anzeigen looks an entry up by it, and
    // Diagrammeinstellungen_Uebernehmen reads it back.
    for (QComboBox *c : {cbSymbolAktiv, cbSymbolInaktiv})
        for (int i = 0; i < 9; ++i)
            c->addItem(QString::fromUtf8(kSymbole[i]), i + 1);
    auto gruppe = [seite](const QString &titel) { return new QGroupBox(titel, seite); };
    QGroupBox *aktiv = gruppe(QStringLiteral("Aktive Kauffälle")),
              *inaktiv = gruppe(QStringLiteral("Inaktive Kauffälle")), *funktion = gruppe(QStringLiteral("Funktion")),
              *kurve = gruppe(QStringLiteral("Kurve"));
    auto *fa = new QFormLayout(aktiv);
    fa->addRow(QStringLiteral("Farbe"), colBoxFarbeAktiv);
    fa->addRow(QStringLiteral("Symbol"), cbSymbolAktiv);
    auto *fi = new QFormLayout(inaktiv);
    fi->addRow(QStringLiteral("Farbe"), colBoxFarbeInaktiv);
    fi->addRow(QStringLiteral("Symbol"), cbSymbolInaktiv);
    auto *ff = new QFormLayout(funktion);
    ff->addRow(QStringLiteral("Farbe"), colBoxFarbeFunktion);
    auto *gk = new QGridLayout(kurve);
    chkProzent = new QCheckBox(QStringLiteral("% Abweichung zum Funktionswert"), kurve);
    chkSigma = new QCheckBox(QStringLiteral("Sigma-Umgebung"), kurve);
    edProzentKurve = zahlfeld(kurve, 1, 9999, 30);
    edSigmaKurve = zahlfeld(kurve, 1, 9, 3);
    gk->addWidget(chkProzent, 0, 0);
    gk->addWidget(edProzentKurve, 0, 1);
    gk->addWidget(colBoxProzentFunktion, 0, 2);
    gk->addWidget(chkSigma, 1, 0);
    gk->addWidget(edSigmaKurve, 1, 1);
    gk->addWidget(colBoxSigmaFunktion, 1, 2);
    g->addWidget(btnDiagramm, 0, 0, 1, 2, Qt::AlignLeft);
    g->addWidget(aktiv, 1, 0);
    g->addWidget(inaktiv, 1, 1);
    g->addWidget(funktion, 2, 0);
    g->addWidget(kurve, 2, 1);
    g->setRowStretch(3, 1);
    Seite_Hinzufuegen(seite, QStringLiteral("Diagrammeinstellungen"));

    // the computation settings
    seite = new QWidget;
    auto *fs = new QFormLayout(seite);
    // The first two fields hold exponents, not limits: 3 and 3 mean x * 10^-3 to x * 10^3.
    // edEpsilon below works the same way, its 3 meaning 1 * 10^-3.
    edExpUnten = zahlfeld(seite, 0, 99, 3);
    edExpOben = zahlfeld(seite, 0, 99, 3);
    edRichtwert = zahlfeld(seite, 2, 99, 2);
    cbTests = new QComboBox(seite);
    cbTests->setObjectName(QStringLiteral("cbTests"));
    // Einstellungen converts the index of the entry straight into a value of
    // Regressionseinstellungen::Tests, so the entries have to stay in the order of those values.
    cbTests->addItems({QStringLiteral("1 Test mit"), QStringLiteral("2 Tests (4, 8)"),
                       QStringLiteral("3 Tests (3, 6, 9)"), QStringLiteral("4 Tests (2,  4,  6,  9)"),
                       QStringLiteral("9 Tests (1..9)")});
    cbTests->setCurrentIndex(4);
    edEinzeltest = zahlfeld(seite, 1, 9, 1);
    edIterationen = zahlfeld(seite, 1, 99, 50);
    edEpsilon = zahlfeld(seite, 1, 9, 3);
    fs->addRow(QStringLiteral("Wertebereich x * 10^-"), edExpUnten);
    fs->addRow(QStringLiteral("bis x * 10^+"), edExpOben);
    fs->addRow(QStringLiteral("Richtwert für Testwerte (* Anzahl Unbekannte)"), edRichtwert);
    fs->addRow(QStringLiteral("Anzahl Tests pro Zehnerpotenz"), cbTests);
    fs->addRow(QStringLiteral("1 Test mit"), edEinzeltest);
    fs->addRow(QStringLiteral("Berechnung GMM: Anzahl Iterationen max"), edIterationen);
    fs->addRow(QStringLiteral("Epsilon 1 * 10^-"), edEpsilon);
    Seite_Hinzufuegen(seite, QStringLiteral("Berechnungseinstellungen"));

    // Start and cancel go to the window, which holds the busy state and the cancel wish.
    connect(btnStart, &QPushButton::clicked, this, [this] { m_fenster->Berechnung_Starten(); });
    connect(btnAbbruch, &QPushButton::clicked, this, [this] { m_fenster->Setze_Abbruchwunsch(true); });
    connect(btnZuruecksetzen, &QPushButton::clicked, this, &TForm_StatistikmodulFormel::JvXPButton3Click);
    connect(btnHypothesentest, &QPushButton::clicked, this, &TForm_StatistikmodulFormel::btnHypothesentestClick);
    connect(btnDiagramm, &QPushButton::clicked, this, [this] { m_fenster->Zeige_Funktionsdiagramm(); });
    connect(Ausreisser, &TAusreisserSeite::Starten, this, &TForm_StatistikmodulFormel::btnAusreisserErmittelnClick);
    // the chart settings go into the analysis at once
    const std::pair<QPushButton *, int Analyse_Satz::*> farben[] = {
        {colBoxFarbeAktiv, &Analyse_Satz::Farbe_Aktiv},    {colBoxFarbeInaktiv, &Analyse_Satz::Farbe_Passiv},
        {colBoxFarbeFunktion, &Analyse_Satz::Farbe_Kurve}, {colBoxProzentFunktion, &Analyse_Satz::Prozent_Farbe},
        {colBoxSigmaFunktion, &Analyse_Satz::Sigma_Farbe},
    };
    // Pointers to members let one handler serve all five colours. The capture is written feld =
    // feld because a structured binding cannot be captured by its plain name before C++20.
    for (const auto &[knopf, feld] : farben)
        connect(knopf, &QPushButton::clicked, this, [this, feld = feld] {
            // Fetched at the click and not when connecting, since another analysis may be current
            // by then.
            Diagrammanalyse *a = m_fenster->Aktuelle_Analyse();
            if (!a)
                return;
            const QColor c = QColorDialog::getColor(Farbe(a->Analyse.*feld), this);
            // A cancelled colour dialog returns an invalid colour, and the stored one stays.
            if (!c.isValid())
                return;
            a->Analyse.*feld = Farbwert(c);
            m_fenster->Analyse_Speichern();
        });
    // setValue does not raise editingFinished, and setCurrentIndex does not raise activated, but
    // setChecked does raise toggled. It is because of the check boxes that
    // Diagrammeinstellungen_Uebernehmen has to look at m_fuellt.
    for (QSpinBox *s2 : {edProzentKurve, edSigmaKurve, edSignifikanz})
        connect(s2, &QSpinBox::editingFinished, this, [this] { Diagrammeinstellungen_Uebernehmen(); });
    for (QCheckBox *c : {chkProzent, chkSigma})
        connect(c, &QCheckBox::toggled, this, [this] { Diagrammeinstellungen_Uebernehmen(); });
    for (QComboBox *c : {cbSymbolAktiv, cbSymbolInaktiv})
        connect(c, &QComboBox::activated, this, [this] { Diagrammeinstellungen_Uebernehmen(); });
    // Only start values are taken over from the table. The row is the index into Koeffizienten, so
    // the rows have to keep the order of that list. m_fuellt shuts out the changes that
    // Raster_Fuellen makes itself.
    connect(GridKoeffizienten, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        Diagrammanalyse *a = m_fenster->Aktuelle_Analyse();
        if (m_fuellt || !a || i->column() != 2 || i->row() >= int(a->Koeffizienten.size()))
            return;
        bool ok = false;
        const std::optional<double> w = Zahl_Aus_Text(i->text(), ok);
        if (!ok) {
            qz::MessageDlg(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(i->text()),
                           qz::MessageType::Information, qz::DialogButton::Ok);
            // The table is still reporting the change of this cell, so the refill waits for the
            // event loop. It then puts the stored value back in place of the invalid text.
            QTimer::singleShot(0, this, [this] { Raster_Fuellen(); });
            return;
        }
        a->Koeffizienten[size_t(i->row())].Naeherungswert = w;
        m_fenster->Analyse_Speichern(false);
    });
}

TForm_StatistikmodulFormel::~TForm_StatistikmodulFormel() = default;

// Copies all settings together, whichever control was changed. Without the test of m_fuellt,
// Anzeigen would damage the analysis it is showing: setting chkProzent would save at a moment when
// edProzentKurve still holds the number of the analysis shown before.
void TForm_StatistikmodulFormel::Diagrammeinstellungen_Uebernehmen()
{
    Diagrammanalyse *a = m_fenster->Aktuelle_Analyse();
    if (m_fuellt || !a)
        return;
    Analyse_Satz &s = a->Analyse;
    s.Prozent_Aktiv = chkProzent->isChecked();
    s.Prozent_Wert = edProzentKurve->value();
    s.Sigma_Aktiv = chkSigma->isChecked();
    s.Sigma_Wert = edSigmaKurve->value();
    s.Symbol_Aktiv = cbSymbolAktiv->currentData().toInt();
    s.Symbol_Passiv = cbSymbolInaktiv->currentData().toInt();
    s.Signifikanzniveau = edSignifikanz->value();
    m_fenster->Analyse_Speichern();
}

// Without an analysis both tables are emptied. m_fuellt is cleared at the end and not restored to
// its earlier value, so a call from within another filling section would end that section's
// protection; Anzeigen therefore calls this after its own section.
void TForm_StatistikmodulFormel::Raster_Fuellen()
{
    const Diagrammanalyse *a = m_fenster->Aktuelle_Analyse();
    m_fuellt = true;
    GridKoeffizienten->setRowCount(a ? int(a->Koeffizienten.size()) : 0);
    Hypothesen_Fuellen(GridHypothesen, a ? a->Hypothesen : std::vector<Hypothese_Satz> {});
    if (a) {
        for (int r = 0; r < int(a->Koeffizienten.size()); ++r) {
            const Koeffizient_Satz &k = a->Koeffizienten[size_t(r)];
            Zelle(GridKoeffizienten, r, 0, k.Variablenname);
            Zelle(GridKoeffizienten, r, 1, k.Ableitung);
            Zelle(GridKoeffizienten, r, 2, Zahltext(k.Naeherungswert), true);
            Zelle(GridKoeffizienten, r, 3, Zahltext(k.Schaetzwert));
            Zelle(GridKoeffizienten, r, 4, Zahltext(k.Sigma));
        }
    }
    GridKoeffizienten->resizeColumnsToContents();
    m_fuellt = false;
}

// Without a current analysis the form keeps what it showed last.
void TForm_StatistikmodulFormel::Anzeigen()
{
    const Diagrammanalyse *a = m_fenster->Aktuelle_Analyse();
    if (!a)
        return;
    m_fuellt = true;
    const Analyse_Satz &s = a->Analyse;
    // another analysis opens on its results once it has coefficients
    if (s.ID != m_gezeigt)
        PageControl->setCurrentIndex(a->Koeffizienten.empty() ? 0 : 1);
    // Remembering the ID leaves the user on the chosen page when the same analysis is shown again.
    m_gezeigt = s.ID;
    Kopf->Zeigen(s.Variablenname, s.Formel, s.Beschreibung);
    MemoProtokoll->setPlainText(s.Protokoll);
    edSignifikanz->setValue(s.Signifikanzniveau);
    chkProzent->setChecked(s.Prozent_Aktiv);
    edProzentKurve->setValue(s.Prozent_Wert);
    chkSigma->setChecked(s.Sigma_Aktiv);
    edSigmaKurve->setValue(s.Sigma_Wert);
    // Number 4 selects entry 3, "Dreieck unten". For a number that is not in the list findData
    // gives -1, which becomes entry 0, "Rechteck".
    cbSymbolAktiv->setCurrentIndex(std::max(0, cbSymbolAktiv->findData(s.Symbol_Aktiv)));
    cbSymbolInaktiv->setCurrentIndex(std::max(0, cbSymbolInaktiv->findData(s.Symbol_Passiv)));
    const std::pair<QPushButton *, int> farben[] = {
        {colBoxFarbeAktiv, s.Farbe_Aktiv},    {colBoxFarbeInaktiv, s.Farbe_Passiv},
        {colBoxFarbeFunktion, s.Farbe_Kurve}, {colBoxProzentFunktion, s.Prozent_Farbe},
        {colBoxSigmaFunktion, s.Sigma_Farbe},
    };
    for (const auto &[knopf, farbe] : farben)
        knopf->setStyleSheet(QStringLiteral("background-color: %1").arg(Farbe(farbe).name()));
    m_fuellt = false;
    Raster_Fuellen();
}

// The values come from the controls as they stand at the moment of the call, not from the
// analysis. The outlier page adds its own part last.
Regressionseinstellungen TForm_StatistikmodulFormel::Einstellungen() const
{
    Regressionseinstellungen e;
    e.Exponent_Unten = edExpUnten->value();
    e.Exponent_Oben = edExpOben->value();
    e.Richtwert = edRichtwert->value();
    e.Testoption = Regressionseinstellungen::Tests(cbTests->currentIndex());
    e.Einzeltest = edEinzeltest->value();
    e.Iterationen = edIterationen->value();
    e.Epsilon = edEpsilon->value();
    Ausreisser->Einstellungen_Lesen(e);
    return e;
}

// Returns null without a current analysis or matrix, so each caller has to test the result. The
// object is built anew for each task, with the settings of that moment. Its callbacks capture the
// form and must not be called after the form is gone; in the methods here the object lives only as
// long as the call.
std::unique_ptr<TRegressionsanalyse> TForm_StatistikmodulFormel::Rechner()
{
    Diagrammanalyse *a = m_fenster->Aktuelle_Analyse();
    if (!a || !m_matrix)
        return nullptr;
    m_fenster->Ausreisser_Nachladen();
    auto r = std::make_unique<TRegressionsanalyse>(*m_matrix, a->Analyse, a->Koeffizienten, a->Hypothesen);
    r->Einstellungen = Einstellungen();
    r->Nachrichten = Nachrichtenschleife();
    r->Abbruch_bestaetigt = [this] { return m_fenster->Abbruch_bestaetigt(); };
    r->Fortschritt = [this](int position, int maximum) {
        for (QProgressBar *b : {ProgressNaeherung, Ausreisser->Fortschritt}) {
            // A QProgressBar whose minimum and maximum are both 0 shows a busy animation, so the
            // maximum is kept at 1 or more. The bars of both pages move together.
            b->setMaximum(std::max(1, maximum));
            b->setValue(position);
        }
    };
    r->Wartefenster = Wartefenster();
    return r;
}

void TForm_StatistikmodulFormel::Bilde_Ableitungen()
{
    // Saves only if there was something to compute with.
    if (auto r = Rechner()) {
        r->Bilde_Ableitungen();
        m_fenster->Analyse_Speichern();
    }
}

// The result is false in three cases: another computation is running, Rechner gave nothing, or the
// task failed. The first two leave the busy state and the cancel wish untouched.
bool TForm_StatistikmodulFormel::Rechnen(const std::function<bool(TRegressionsanalyse &)> &auftrag)
{
    if (m_fenster->Berechnung_aktiv())
        return false;
    auto r = Rechner();
    if (!r)
        return false;
    // A cancel wish left over from an earlier run has to go before the new task starts.
    m_fenster->Setze_Abbruchwunsch(false);
    m_fenster->Setze_Berechnung_aktiv(true);
    bool ok = false;
    try {
        ok = auftrag(*r);
    } catch (const std::exception &e) {
        // The exception ends here as a message, so ok stays false and the busy state is still
        // taken back below.
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
    m_fenster->Setze_Berechnung_aktiv(false);
    return ok;
}

// Tests for a running computation although Rechnen does so too: otherwise a second start would be
// refused there, yet still switch the page and save in the middle of the first.
void TForm_StatistikmodulFormel::Berechne()
{
    if (m_fenster->Berechnung_aktiv())
        return;
    PageControl->setCurrentIndex(0);
    const bool ok = Rechnen([](TRegressionsanalyse &r) { return r.Berechne(); });
    // Saved after a failed or cancelled run as well. Page 1 opens only after success; otherwise
    // the page with the protocol stays in front.
    m_fenster->Analyse_Speichern();
    if (ok)
        PageControl->setCurrentIndex(1);
}

// The button runs the whole regression again and then opens the test page, whatever the outcome.
void TForm_StatistikmodulFormel::btnHypothesentestClick()
{
    Berechne();
    PageControl->setCurrentIndex(3);
}

// Belongs to btnZuruecksetzen. It works on the computation object directly, without passing
// through Rechnen and its busy state.
void TForm_StatistikmodulFormel::JvXPButton3Click()
{
    if (auto r = Rechner()) {
        r->Zuruecksetzen();
        m_fenster->Analyse_Speichern();
    }
}

void TForm_StatistikmodulFormel::btnAusreisserErmittelnClick()
{
    // Rechnen expects a result from its task; it is not used here, so the task simply reports
    // true.
    Rechnen([this](TRegressionsanalyse &r) {
        Ausreisser->Ausfuehren(r);
        return true;
    });
    // Redrawn in each case, also when Rechnen refused the task.
    m_fenster->Datenzusammenstellung()->Baum().Neu_Zeichnen();
}
