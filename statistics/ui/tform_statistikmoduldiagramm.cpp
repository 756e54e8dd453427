/*
 * Draws a value matrix as a chart, either as a histogram or as a point cloud of two chosen
 * columns, and saves the chart as a picture. FormShow fills the three axis boxes and, in step with
 * them, lists that turn a box entry into a matrix column, so it has to run before a cloud can be
 * added. The button for a new series picks the drawing method from the radio buttons. Series pile
 * up in the one chart held by the view, and a new one uses the axes already there or brings its
 * own.
 */
#include "statistics/ui/tform_statistikmoduldiagramm.h"

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/teingabefeld.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "core/zieldatei.h"
#include "platform/text/germanlocale.h"
#include "statistics/diagrammdaten.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QValueAxis>

namespace {

// Speichern_Unter works with the index into this list, so kEndung has to keep the same order:
// index 1 is the bitmap filter here and ".bmp" there.
const QStringList kFilter = {QStringLiteral("PNG-Bilder (*.png)"), QStringLiteral("Bitmaps (*.bmp)"),
                             QStringLiteral("JPEG-Bilder (*.jpg)")};
const QStringList kEndung = {QStringLiteral(".png"), QStringLiteral(".bmp"), QStringLiteral(".jpg")};

// A date column is an input field with Werttyp 2; a computed column does not count as one. The
// field is tested for null before its type is read, so the order of the tests matters.
bool datumsspalte(const TStatistikmodulBerechnungspalte &s)
{
    return !s.Berechnet() && s.Eingabefeld() && s.Eingabefeld()->Werttyp() == 2;
}

// day number -> milliseconds of the date axis
qreal ms(double tage)
{
    // QDateTimeAxis measures in milliseconds since the epoch, so the points and the axis bounds of
    // dates both have to pass through here.
    return qreal(TStatistikmodulBerechnungsWertDatum::Zeitpunkt(tage).toMSecsSinceEpoch());
}

} // namespace

// The matrix is kept by reference and has to outlive the dialog. Only the controls and an empty
// chart are built here; the axis boxes stay empty until FormShow.
TForm_StatistikmodulDiagramm::TForm_StatistikmodulDiagramm(QWidget *owner,
                                                           const TStatistikmodulBerechnungspalten &matrix)
    : TForm_StdDlg(owner)
    , m_matrix(matrix)
{
    setObjectName(QStringLiteral("Form_StatistikmodulDiagramm"));
    setWindowTitle(QStringLiteral("Diagramm"));
    setProperty("HelpContext", 10470);
    setSizeGripEnabled(true);
    Button_Cancel->hide();
    auto *flaeche = new QWidget(this);
    auto *g = new QGridLayout(flaeche);
    auto box = [flaeche](const char *name) {
        auto *b = new QComboBox(flaeche);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(160);
        return b;
    };
    cbXAchse = box("cbXAchse");
    cbYAchse = box("cbYAchse");
    cbZAchse = box("cbZAchse");
    g->addWidget(new QLabel(QStringLiteral("X-Achse"), flaeche), 0, 0);
    g->addWidget(cbXAchse, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Y-Achse"), flaeche), 1, 0);
    g->addWidget(cbYAchse, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Z-Achse"), flaeche), 2, 0);
    g->addWidget(cbZAchse, 2, 1);
    rbHistogramm = new QRadioButton(QStringLiteral("Histogramm"), flaeche);
    rbHistogramm->setObjectName(QStringLiteral("rbHistogramm"));
    rbDaten = new QRadioButton(QStringLiteral("Daten"), flaeche);
    rbDaten->setObjectName(QStringLiteral("rbDaten"));
    // Radio buttons under one parent exclude each other, so BtnDatenreiheClick needs to ask only
    // rbHistogramm.
    rbDaten->setChecked(true);
    g->addWidget(rbHistogramm, 0, 2);
    g->addWidget(rbDaten, 1, 2);
    BtnDatenreihe = new QPushButton(QStringLiteral("&Datenreihe hinzufügen"), flaeche);
    BtnDatenreihe->setObjectName(QStringLiteral("BtnDatenreihe"));
    BtnDatenreihe->setAutoDefault(false);
    BtnSpeichern = new QPushButton(QStringLiteral("Diagramm s&peichern..."), flaeche);
    BtnSpeichern->setObjectName(QStringLiteral("BtnSpeichern"));
    BtnSpeichern->setAutoDefault(false);
    g->addWidget(BtnDatenreihe, 2, 2);
    g->addWidget(BtnSpeichern, 0, 3);
    g->setColumnStretch(4, 1);
    auto *chart = new QChart;
    // With one series the legend stays hidden; BtnDatenreiheClick shows it from the second series
    // on.
    chart->legend()->hide();
    // numbers on the axes as the program writes them
    chart->setLocale(qz::text::germanLocale());
    // The locale set above reaches the numbers on the axes only with this switched on.
    chart->setLocalizeNumbers(true);
    // The view takes ownership of the chart.
    Chart1 = new QChartView(chart, flaeche);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumSize(420, 260);
    g->addWidget(Chart1, 3, 0, 1, 5);
    g->setRowStretch(3, 1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    connect(BtnDatenreihe, &QPushButton::clicked, this, &TForm_StatistikmodulDiagramm::BtnDatenreiheClick);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TForm_StatistikmodulDiagramm::Diagramm_Speichern);
    resize(760, 560);
}

QChart *TForm_StatistikmodulDiagramm::Diagramm() const
{
    return Chart1->chart();
}

// The boxes and lists are rebuilt at each showing so that they match the columns the matrix has
// now; an earlier selection falls back to the first entry.
void TForm_StatistikmodulDiagramm::FormShow()
{
    TForm_StdDlg::FormShow();
    // Each box is paired with its list. Both are cleared and extended together, because the
    // position in the box is the index into the list.
    for (auto [b, l] : {std::pair {cbXAchse, &m_x}, std::pair {cbYAchse, &m_y}, std::pair {cbZAchse, &m_z}}) {
        b->clear();
        l->clear();
        b->addItem(QStringLiteral("(Keine Darstellung)"));
        *l << -1;
    }
    // With column 0 of Werttyp 0, column 1 a date, column 2 a field of Werttyp 3 and column 3
    // computed, m_x becomes -1, 0, 1, 3, while m_y and m_z become -1, 0, 3.
    for (int j = 0; j < m_matrix.Spaltenanzahl(); ++j) {
        const TStatistikmodulBerechnungspalte &s = *m_matrix.GetSpalte(j);
        if (!s.Berechnet() && (!s.Eingabefeld() || s.Eingabefeld()->Werttyp() > 2))
            continue;
        cbXAchse->addItem(s.Get_Bezeichnung());
        m_x << j;
        // Dates are offered for the X axis alone, since Datenreihe_Hinzufuegen prepares a date
        // axis only in the horizontal direction.
        if (datumsspalte(s))
            continue;
        cbYAchse->addItem(s.Get_Bezeichnung());
        m_y << j;
        cbZAchse->addItem(s.Get_Bezeichnung());
        m_z << j;
    }
    for (QComboBox *b : {cbXAchse, cbYAchse, cbZAchse})
        b->setCurrentIndex(0);
}

int TForm_StatistikmodulDiagramm::Spalte(const QComboBox *box) const
{
    // A box that is neither X nor Y is taken for Z, so only the three axis boxes may be passed.
    const QList<int> &l = box == cbXAchse ? m_x : box == cbYAchse ? m_y : m_z;
    // A box without a current entry has index -1 and also yields -1, so callers need one test for
    // "no column".
    return l.value(box->currentIndex(), -1);
}

void TForm_StatistikmodulDiagramm::BtnDatenreiheClick()
{
    if (rbHistogramm->isChecked())
        Histogramm_Hinzufuegen();
    else
        Datenreihe_Hinzufuegen();
    Diagramm()->legend()->setVisible(Diagramm()->series().size() > 1);
}

// Each bar becomes four points of one outline, and the area below it is filled. A bar at X 15 with
// width 10 and count 4 runs through (10,0), (10,4), (20,4) and (20,0). The axis boxes play no part
// here.
void TForm_StatistikmodulDiagramm::Histogramm_Hinzufuegen()
{
    const QList<qz::statistics::Histogrammbalken> balken = qz::statistics::Histogramm(m_matrix);
    auto *oben = new QLineSeries;
    auto *achse = new QCategoryAxis;
    achse->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    double hoechste = 0;
    for (const qz::statistics::Histogrammbalken &b : balken) {
        const double lo = b.X - b.Breite / 2, hi = b.X + b.Breite / 2;
        // Only the left edge of the first bar is set; each later category begins where the one
        // before it ends.
        if (oben->count() == 0)
            achse->setStartValue(lo);
        oben->append(lo, 0);
        oben->append(lo, b.Anzahl);
        oben->append(hi, b.Anzahl);
        oben->append(hi, 0);
        // the caption over lines of its own, so that narrow bars show it whole
        const QString text = b.Bezeichnung.toHtmlEscaped().replace(QStringLiteral(" &lt;"), QStringLiteral("<br>&lt;"));
        // QCategoryAxis ignores a category whose end does not lie above the previous end. A bar of
        // width 0 has hi equal to lo, so its end is pushed out a little: a first bar at 5 ends at
        // 5.000000001.
        achse->append(text, std::max(hi, lo + 1e-9 * (achse->count() + 1)));
        hoechste = std::max<double>(hoechste, b.Anzahl);
    }
    auto *reihe = new QAreaSeries(oben);
    reihe->setName(QStringLiteral("Histogramm"));
    reihe->setColor(QColor(0xFF, 0, 0));
    reihe->setBorderColor(QColor(0x80, 0, 0));
    QChart *c = Diagramm();
    c->addSeries(reihe);
    // Captions and count axis are set up only in a chart that has no horizontal axis yet, and only
    // if there are bars. Otherwise the category axis is not handed to the chart and has to be
    // deleted here.
    if (c->axes(Qt::Horizontal).isEmpty() && !balken.isEmpty()) {
        c->addAxis(achse, Qt::AlignBottom);
        auto *y = new QValueAxis;
        // Leaves room above the tallest bar: 20 gives an upper end of 23. The added 1 keeps the
        // range from shrinking to nothing when all counts are 0.
        y->setRange(0, hoechste * 1.1 + 1);
        y->setLabelFormat(QStringLiteral("%.0f"));
        c->addAxis(y, Qt::AlignLeft);
    } else
        delete achse;
    // An axis can be attached only to a series that is already in the chart, hence after
    // addSeries.
    for (QAbstractAxis *a : c->axes())
        reihe->attachAxis(a);
}

void TForm_StatistikmodulDiagramm::Datenreihe_Hinzufuegen()
{
    const int x = Spalte(cbXAchse), y = Spalte(cbYAchse), z = Spalte(cbZAchse);
    // X and Y are required, Z is optional. Both tests come before anything is created, so a
    // refusal leaves the chart as it was.
    if (x < 0) {
        qz::MessageDlg(QStringLiteral("Sie haben keine auf der X-Achse darzustellenden Werte ausgewählt."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    if (y < 0) {
        qz::MessageDlg(QStringLiteral("Sie haben keine auf der Y-Achse darzustellenden Werte ausgewählt."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    const bool datum = datumsspalte(*m_matrix.GetSpalte(x));
    const QList<qz::statistics::Diagrammpunkt> punkte = qz::statistics::Punkte(m_matrix, x, y, z);
    auto *reihe = new QScatterSeries;
    reihe->setName(m_matrix.GetSpalte(x)->Get_Bezeichnung());
    reihe->setMarkerSize(z >= 0 ? 11 : 8);
    QList<double> xs, ys;
    for (const qz::statistics::Diagrammpunkt &p : punkte) {
        // The series gets dates in milliseconds, but xs keeps the day numbers: Bereich works in
        // days, and its bounds are converted afterwards.
        reihe->append(datum ? ms(p.X) : p.X, p.Y);
        xs << p.X;
        ys << p.Y;
    }
    QChart *c = Diagramm();
    c->addSeries(reihe);
    // value(0) gives null where the chart has no axis in that direction, and the tests below rely
    // on this. The category axis of a histogram does not serve a cloud, but its vertical axis is
    // shared.
    QAbstractAxis *ax = c->axes(Qt::Horizontal).value(0);
    QAbstractAxis *ay = c->axes(Qt::Vertical).value(0);
    // a cloud on its own axes: value axes (a date axis for dates)
    if (!ax || ax->type() == QAbstractAxis::AxisTypeCategory) {
        if (datum) {
            auto *d = new QDateTimeAxis;
            d->setFormat(QStringLiteral("dd.MM.yyyy"));
            // upright: the dates whole also in a narrow window
            d->setLabelsAngle(-90);
            ax = d;
        } else
            ax = new QValueAxis;
        c->addAxis(ax, Qt::AlignBottom);
    }
    if (!ay) {
        ay = new QValueAxis;
        c->addAxis(ay, Qt::AlignLeft);
    }
    reihe->attachAxis(ax);
    reihe->attachAxis(ay);
    // Where Bereich gives no range, the axis keeps the one it has.
    if (const auto bx = qz::statistics::Bereich(xs)) {
        if (datum)
            ax->setRange(QDateTime::fromMSecsSinceEpoch(qint64(ms(bx->Min))),
                         QDateTime::fromMSecsSinceEpoch(qint64(ms(bx->Max))));
        else
            ax->setRange(bx->Min, bx->Max);
    }
    if (const auto by = qz::statistics::Bereich(ys))
        ay->setRange(by->Min, by->Max);
}

// A filter of -1 or past the end falls back to the first ending, and the format below falls back
// to PNG in the same cases. mid(1) drops the dot, so ".jpg" is handed on as "jpg".
bool TForm_StatistikmodulDiagramm::Speichern_Unter(const QString &name, int filter)
{
    // the ending of the chosen kind where the name has none, as the save
    // dialog asked about it
    const QString datei = qz::Mit_Endung(name, kEndung.value(std::max(filter, 0), kEndung[0]).mid(1));
    // grab() renders the view at its present size, so the size of the window decides the size of
    // the picture.
    const QPixmap bild = Chart1->grab();
    // The format is named outright, so the filter decides how the data are written, not the ending
    // of the name.
    return bild.save(datei, filter == 1 ? "BMP" : filter == 2 ? "JPG" : "PNG");
}

void TForm_StatistikmodulDiagramm::Diagramm_Speichern()
{
    QString ordner;
    if (TModulspezifische_Einstellungen *modul = qz::MainWindowLink::current().Modulspezifische_Einstellungen())
        ordner = modul->Pfad_Auswertungen;
    QString gewaehlt;
    const QString name = qz::Speicherdialog(this, QStringLiteral("Diagramm speichern"), ordner,
                                            kFilter.join(QStringLiteral(";;")), QString(), {}, &gewaehlt);
    // An empty name means that no file was chosen, so the method ends without a message.
    if (name.isEmpty())
        return;
    // indexOf gives -1 for a text that is not in the list, which Speichern_Unter treats like the
    // first filter.
    if (!Speichern_Unter(name, int(kFilter.indexOf(gewaehlt))))
        qz::MessageDlg(QStringLiteral("Das Diagramm konnte nicht gespeichert werden."), qz::MessageType::Error,
                       qz::DialogButton::Ok);
}
