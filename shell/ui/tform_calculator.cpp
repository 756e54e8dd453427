/*
 * Implements a calculator dialog whose tabs each solve one kind of task and share the result line
 * Edit1 below them. The Seite_ methods build the tabs and wire their buttons; a click handler
 * reads its fields, computes, and writes the outcome to Edit1, where it can be rounded or accepted
 * with OK. Typed expressions go through MathParser1 in Auswerten before they are used as numbers.
 * Handlers that convert or compute run inside Fehler_Anzeigen, so an exception thrown in them
 * surfaces there. Changing the tab empties the result line, and Ausfuehren returns the accepted
 * text to the caller.
 */
#include "shell/ui/tform_calculator.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/ematherror.h"
#include "core/qzexception.h"
#include "platform/text/numberformat.h"
#include "statistics/tmathparser.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

using qz::text::formatFloat;

// "%.3f": three decimals, no thousands points.
QString Drei_Stellen(double wert)
{
    return formatFloat(QStringLiteral("0.000"), wert);
}

// "%.2n": two decimals with thousands points.
QString Betrag_Zwei_Stellen(double wert)
{
    return formatFloat(QStringLiteral("#,##0.00"), wert);
}

// "%.2f".
QString Zwei_Stellen(double wert)
{
    return formatFloat(QStringLiteral("0.00"), wert);
}

// Builds a yellow note from the lines given. The background colour is painted only because
// autoFillBackground is on.
QLabel *Hinweis(const QStringList &zeilen, QWidget *parent)
{
    auto *l = new QLabel(zeilen.join(QLatin1Char('\n')), parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 0));
    // The label is disabled below, which would normally grey its text. Black for the disabled
    // state keeps it readable on the yellow.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0, 0, 0));
    l->setPalette(p);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setMargin(4);
    l->setEnabled(false);
    return l;
}

QLineEdit *Ausgabe(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

TQZBitBtn *Knopf(const QString &caption, QWidget *parent)
{
    auto *b = new TQZBitBtn(caption, parent);
    // In a QDialog a push button is auto-default, so Enter could press it. Switching this off
    // keeps Enter in an input field from starting a calculation by accident.
    b->setAutoDefault(false);
    return b;
}

// A label before a field and an optional unit behind it, as one grid row.
void Zeile(QGridLayout *g, int zeile, const QString &text, QWidget *feld, const QString &einheit = QString())
{
    // The labels are created without a parent. The page adopts them once the grid is part of a
    // layout installed on it, so a grid passed in here must end up in a page.
    g->addWidget(new QLabel(text), zeile, 0);
    g->addWidget(feld, zeile, 1);
    if (!einheit.isEmpty())
        g->addWidget(new QLabel(einheit), zeile, 2);
}

// Makes a grid with the built-in headers hidden. The first rows serve as headings instead, which
// FormShow fills and locks, so data loops have to start below them at kErsteZeileMittel or
// kErsteZeileFlaeche.
QTableWidget *Gitter(int spalten, QWidget *parent)
{
    auto *t = new QTableWidget(TForm_Calculator::kZeilen, spalten, parent);
    t->horizontalHeader()->setVisible(false);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < spalten; ++c)
        t->setColumnWidth(c, 110);
    return t;
}

} // namespace

TForm_Calculator::TForm_Calculator(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Calculator"));
    setWindowTitle(QStringLiteral("Taschenrechner"));
    setProperty("HelpContext", 700000);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    MathParser1 = new TMathParser(this);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->tabBar()->setExpanding(false);
    // every tab reachable: scroll buttons when the captions are wider than the window
    PageControl1->setUsesScrollButtons(true);
    PageControl1->setElideMode(Qt::ElideNone);

    // the result group
    auto *ergebnis = new QGroupBox(QStringLiteral("Ergebnis"), this);
    auto *eh = new QHBoxLayout(ergebnis);
    Edit1 = new QLineEdit(ergebnis);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Button4 = Knopf(QStringLiteral("Run&den"), ergebnis);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setToolTip(QStringLiteral("Soll das Ergebnis gerundet werden, geben Sie die Anzahl \n"
                                       "der Nachkommstellen ein und betätigen die Schaltfläche \"Runden\"."));
    SpinEdit1 = new QSpinBox(ergebnis);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // Handlers pass this value on as a qint16, which the range fits easily. Negative counts of
    // decimals are allowed as well.
    SpinEdit1->setRange(-10, 10);
    SpinEdit1->setValue(2);
    eh->addWidget(Edit1, 1);
    eh->addWidget(Button4);
    eh->addWidget(new QLabel(QStringLiteral("auf"), ergebnis));
    eh->addWidget(SpinEdit1);
    eh->addWidget(new QLabel(QStringLiteral("Nachkommastellen"), ergebnis));

    // The order of these calls fixes the tab indexes. PageControl1Change chooses the field to
    // focus by index, so a tab added, removed or moved here needs the same change there.
    PageControl1->addTab(Seite_Rechner(), QStringLiteral("Taschen&rechner"));
    PageControl1->addTab(Seite_Interpolation(), QStringLiteral("I&nter-/Extrapolation"));
    PageControl1->addTab(Seite_Barwert(), QStringLiteral("&Barwertermittlung"));
    PageControl1->addTab(Seite_Zinsen(), QStringLiteral("Auf-/Ab&zinsung"));
    PageControl1->addTab(Seite_Euro(), QStringLiteral("Euro-&Umrechnung"));
    PageControl1->addTab(Seite_Mittel(), QStringLiteral("ge&wogene Mittelbildung"));
    PageControl1->addTab(Seite_Flaeche(), QStringLiteral("grafische &Flächenermittlung"));

    Hauptlayout->insertWidget(0, PageControl1, 1);
    Hauptlayout->insertWidget(1, ergebnis);

    // the button panel: clear on the left, the base dialog's buttons right
    Button_Clear = Knopf(QStringLiteral("&Löschen"), Panel_X);
    Button_Clear->setObjectName(QStringLiteral("Button_Clear"));
    Button_Clear->setGeometry(8, 4, 93, 31);
    Button_Text = Knopf(QStringLiteral("Text &erzeugen"), Panel_X);
    Button_Text->setObjectName(QStringLiteral("Button_Text"));
    Button_Text->setGeometry(110, 4, 93, 31);
    Button_Text->setVisible(false);
    // The panel buttons sit at fixed coordinates, not in a layout. The row ends at 682 + 64 = 746,
    // inside the fixed window width of 756; a wider button means shifting its neighbours or the
    // window size.
    Button_OK->setGeometry(474, 4, 93, 31);
    Button_Cancel->setGeometry(578, 4, 93, 31);
    BitBtn_Std_Help->setGeometry(682, 4, 64, 31);
    // OK decides itself whether the dialog closes
    Button_OK->SetModalResult(qz::ModalResult::None);

    // Button1Click may throw while it evaluates the expression, so it runs inside Fehler_Anzeigen.
    // Cancel, clear and the tab change below are connected directly.
    connect(Button_OK, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button1Click(); }); });
    connect(Button_Cancel, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button_Clear, &QPushButton::clicked, this, [this] { Button_ClearClick(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button4Click(); }); });
    // Connected after the tabs are in place, because adding the first tab already changes the
    // current index and would otherwise run the handler during construction.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    resize(756, 395);
    setFixedSize(756, 395);
}

// --- pages ---------------------------------------------------------------------------

QWidget *TForm_Calculator::Seite_Rechner()
{
    auto *seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSheet_Rechner"));
    auto *h = new QHBoxLayout(seite);
    auto *tasten = new QGridLayout;
    // The captions double as input: NumPadClick receives the caption and appends it to the
    // expression. Only "=" and "1/" are treated specially there, so a new key needs a caption the
    // parser understands or a branch of its own.
    const char *const belegung[5][4] = {
        {"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"}, {"0", ",", "^", "+"}, {"(", ")", "1/", "="},
    };
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QString caption = QString::fromLatin1(belegung[r][c]);
            auto *b = new QPushButton(caption, seite);
            b->setObjectName(QStringLiteral("NumPad_") + caption);
            b->setAutoDefault(false);
            b->setFixedSize(44, 30);
            // Without a focus policy, a click on a key leaves the keyboard focus in the field
            // where the user was typing.
            b->setFocusPolicy(Qt::NoFocus);
            // The caption is captured by value, since the local variable is gone by the time a key
            // is clicked.
            connect(b, &QPushButton::clicked, this,
                    [this, caption] { Fehler_Anzeigen([this, caption] { NumPadClick(caption); }); });
            tasten->addWidget(b, r, c);
        }
    }
    h->addLayout(tasten);
    h->addSpacing(20);
    h->addWidget(Hinweis({QStringLiteral("Den Taschenrechner können Sie an jeder Stelle des Programms über die "),
                          QStringLiteral("Menüleiste <Extras> oder Symbolleiste <Taschenrechnersymbol> aufrufen."),
                          QStringLiteral("Ist diese für den Zugriff gesperrt, so erfolgt der Aufruf über die rechte "
                                         "Maustaste "),
                          QStringLiteral("oder die Tastenkombination <ALT+STRG+T>."),
                          QStringLiteral("Weitere Hinweise können mit Hilfe der Schaltfläche \"Hilfe\" aufgerufen "
                                         "werden.")},
                         seite),
                 1, Qt::AlignTop);
    return seite;
}

QWidget *TForm_Calculator::Seite_Interpolation()
{
    auto *seite = new QWidget;
    auto *h = new QHBoxLayout(seite);
    auto *g = new QGridLayout;
    Edit_Y1 = new QLineEdit(seite);
    Edit_Y2 = new QLineEdit(seite);
    Edit_X1 = new QLineEdit(seite);
    Edit_X2 = new QLineEdit(seite);
    Edit_Xi = new QLineEdit(seite);
    Zeile(g, 0, QStringLiteral("Y1-Wert"), Edit_Y1);
    Zeile(g, 1, QStringLiteral("Y2-Wert"), Edit_Y2);
    Zeile(g, 2, QStringLiteral("X1-Wert"), Edit_X1);
    Zeile(g, 3, QStringLiteral("X2-Wert"), Edit_X2);
    Zeile(g, 4, QStringLiteral("Xi-Wert"), Edit_Xi);
    Button3 = Knopf(QStringLiteral("&Inter-/Extrapolieren"), seite);
    Button3->setObjectName(QStringLiteral("Button3"));
    g->addWidget(Button3, 5, 1);
    connect(Button3, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button3Click(); }); });
    h->addLayout(g);
    // the explanation: the straight line through both points
    auto *bild = new QLabel(QStringLiteral("Die Gerade durch (X1; Y1) und (X2; Y2)\n"
                                           "ergibt an der Stelle Xi den Wert\n\n"
                                           "Yi = Y1 + (Xi - X1) \u00b7 (Y2 - Y1) / (X2 - X1)"),
                            seite);
    bild->setFrameStyle(QFrame::Box | QFrame::Plain);
    bild->setMargin(8);
    h->addWidget(bild, 1, Qt::AlignTop);
    return seite;
}

QWidget *TForm_Calculator::Seite_Barwert()
{
    auto *seite = new QWidget;
    auto *v = new QVBoxLayout(seite);
    auto *h = new QHBoxLayout;
    auto *g = new QGridLayout;
    Edit_Wert = new QLineEdit(seite);
    Edit_Dauer = new QLineEdit(seite);
    Edit_Zins = new QLineEdit(seite);
    Edit_Dynamik = new QLineEdit(seite);
    Zeile(g, 0, QStringLiteral("jährliche Rentenrate"), Edit_Wert, QStringLiteral("€"));
    Zeile(g, 1, QStringLiteral("Laufzeit der Rente"), Edit_Dauer, QStringLiteral("Jahre"));
    Zeile(g, 2, QStringLiteral("Kapitalisierungszinzsatz "), Edit_Zins, QStringLiteral("%/Jahr"));
    Zeile(g, 3, QStringLiteral("Dynamik der Rente"), Edit_Dynamik, QStringLiteral("%/Jahr"));
    h->addLayout(g);
    auto *weise = new QGroupBox(QStringLiteral("Zahlungsweise"), seite);
    auto *wg = new QGridLayout(weise);
    ComboBox_Zahlungen = new QComboBox(weise);
    ComboBox_Zahlungen->addItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("12")});
    // Index 4 is the entry "12", monthly payment. Button5Click reads the visible text as the
    // number of payments, so the entries have to stay plain numbers.
    ComboBox_Zahlungen->setCurrentIndex(4);
    RadioButton_Vorschuessig = new QRadioButton(QStringLiteral("vorschüssig"), weise);
    RadioButton_Nachschuessig = new QRadioButton(QStringLiteral("nachschüssig"), weise);
    // Both radio buttons share the group box as parent, which makes them exclusive. Button5Click
    // therefore needs to ask only this one.
    RadioButton_Vorschuessig->setChecked(true);
    wg->addWidget(new QLabel(QStringLiteral("Zahlungen/Jahr"), weise), 0, 0);
    wg->addWidget(ComboBox_Zahlungen, 0, 1);
    wg->addWidget(RadioButton_Vorschuessig, 1, 0, 1, 2);
    wg->addWidget(RadioButton_Nachschuessig, 2, 0, 1, 2);
    h->addWidget(weise, 0, Qt::AlignTop);
    v->addLayout(h);

    // the formula line: rate x factor of the payment mode x annuity factor
    auto *formel = new QHBoxLayout;
    Label_Formel_Wert = new QLabel(seite);
    Edit_Faktor_Zahlungsweise = Ausgabe(seite);
    Edit_Faktor_Rente = Ausgabe(seite);
    Edit_Barwertfaktor = Ausgabe(seite);
    formel->addWidget(new QLabel(QStringLiteral("Barwert ="), seite));
    formel->addWidget(Label_Formel_Wert);
    formel->addWidget(new QLabel(QStringLiteral("€  x"), seite));
    formel->addWidget(Edit_Faktor_Zahlungsweise);
    formel->addWidget(new QLabel(QStringLiteral("x"), seite));
    formel->addWidget(Edit_Faktor_Rente);
    formel->addWidget(new QLabel(QStringLiteral("="), seite));
    formel->addWidget(Edit_Barwertfaktor);
    v->addLayout(formel);
    Button5 = Knopf(QStringLiteral("Berechnun&g"), seite);
    Button5->setObjectName(QStringLiteral("Button5"));
    v->addWidget(Button5, 0, Qt::AlignLeft);
    v->addStretch(1);
    connect(Button5, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button5Click(); }); });
    // Mirrors the rate into the formula line at each change of the text, so the line shows the
    // current input even before the calculation is started.
    connect(Edit_Wert, &QLineEdit::textChanged, this, [this] { Edit_WertChange(); });
    return seite;
}

QWidget *TForm_Calculator::Seite_Zinsen()
{
    auto *seite = new QWidget;
    auto *v = new QVBoxLayout(seite);
    auto *g = new QGridLayout;
    Edit_Zinssatz = new QLineEdit(seite);
    Edit_Laufzeit = new QLineEdit(seite);
    Zeile(g, 0, QStringLiteral("Zinssatz"), Edit_Zinssatz, QStringLiteral("%/Jahr  (p)"));
    Zeile(g, 1, QStringLiteral("Laufzeit"), Edit_Laufzeit, QStringLiteral("Jahre  (n)"));
    v->addLayout(g);
    auto *h = new QHBoxLayout;
    Button6 = Knopf(QStringLiteral("Au&fzinsungsfaktor"), seite);
    Button7 = Knopf(QStringLiteral("Abzin&sungsfaktor"), seite);
    h->addWidget(Button6);
    h->addWidget(Button7);
    h->addStretch(1);
    v->addLayout(h);
    v->addWidget(new QLabel(QStringLiteral("Aufzinsungsfaktor = q hoch n,  Abzinsungsfaktor = 1 / q hoch n,  "
                                           "q = 1 + p / 100"),
                            seite));
    v->addStretch(1);
    connect(Button6, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button6Click(); }); });
    connect(Button7, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button7Click(); }); });
    return seite;
}

QWidget *TForm_Calculator::Seite_Euro()
{
    auto *seite = new QWidget;
    auto *v = new QVBoxLayout(seite);
    auto *h = new QHBoxLayout;
    auto *richtung = new QGroupBox(QStringLiteral("Umrechnung von"), seite);
    auto *rv = new QVBoxLayout(richtung);
    RadioButton_DM_Euro = new QRadioButton(QStringLiteral("DM nach Euro"), richtung);
    RadioButton_Euro_DM = new QRadioButton(QStringLiteral("Euro nach DM"), richtung);
    // Set before the toggled signal is connected, so UmrechnungClick does not run here. The label
    // text created below has to match this initial direction by itself.
    RadioButton_Euro_DM->setChecked(true);
    rv->addWidget(RadioButton_DM_Euro);
    rv->addWidget(RadioButton_Euro_DM);
    h->addWidget(richtung);
    auto *g = new QGridLayout;
    Label_Betrag = new QLabel(QStringLiteral("Betrag in Euro"), seite);
    Edit_Betrag = new QLineEdit(seite);
    g->addWidget(Label_Betrag, 0, 0);
    g->addWidget(Edit_Betrag, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Umrechnungskurs: 1 Euro ="), seite), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("1,95583"), seite), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("DM"), seite), 1, 2);
    h->addLayout(g);
    h->addWidget(Hinweis({QStringLiteral("Der hier angezeigte Umrechnungskurs "),
                          QStringLiteral("kann in den Programmeinstellungen "), QStringLiteral("bearbeitet werden.")},
                         seite),
                 0, Qt::AlignTop);
    v->addLayout(h);
    Button8 = Knopf(QStringLiteral("Um&rechnung"), seite);
    v->addWidget(Button8, 0, Qt::AlignLeft);
    v->addStretch(1);
    connect(Button8, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { Button8Click(); }); });
    // One connection is enough: the two buttons exclude each other, so this one toggles whichever
    // direction is chosen.
    connect(RadioButton_DM_Euro, &QRadioButton::toggled, this, [this] { UmrechnungClick(); });
    return seite;
}

QWidget *TForm_Calculator::Seite_Mittel()
{
    auto *seite = new QWidget;
    auto *h = new QHBoxLayout(seite);
    auto *links = new QVBoxLayout;
    StringGrid1 = Gitter(3, seite);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    links->addWidget(StringGrid1, 1);
    auto *summen = new QHBoxLayout;
    Edit_Summe_Gewicht = Ausgabe(seite);
    Edit_Summe_Gewichtet = Ausgabe(seite);
    summen->addWidget(new QLabel(QStringLiteral("Summe:"), seite));
    summen->addStretch(1);
    summen->addWidget(Edit_Summe_Gewicht);
    summen->addWidget(Edit_Summe_Gewichtet);
    links->addLayout(summen);
    h->addLayout(links, 1);

    auto *rechts = new QVBoxLayout;
    BitBtn3 = Knopf(QStringLiteral("gewogenes Mittel = "), seite);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    // These two fields form the numerator and denominator of the displayed fraction, with the line
    // between them. BitBtn3Click fills them with the same sums that stand below the grid.
    Edit_Formel_Gewichtet = Ausgabe(seite);
    Edit_Formel_Gewicht = Ausgabe(seite);
    Edit_Mittel = Ausgabe(seite);
    auto *bruch = new QFrame(seite);
    bruch->setFrameStyle(QFrame::HLine | QFrame::Plain);
    rechts->addWidget(BitBtn3);
    rechts->addWidget(Edit_Formel_Gewichtet);
    rechts->addWidget(bruch);
    rechts->addWidget(Edit_Formel_Gewicht);
    rechts->addWidget(new QLabel(QStringLiteral("="), seite));
    rechts->addWidget(Edit_Mittel);
    rechts->addStretch(1);
    h->addLayout(rechts);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { BitBtn3Click(); }); });
    return seite;
}

QWidget *TForm_Calculator::Seite_Flaeche()
{
    auto *seite = new QWidget;
    auto *h = new QHBoxLayout(seite);
    auto *links = new QVBoxLayout;
    // The direction matters for the sign of the result: BitBtn1Click yields a positive area for
    // clockwise points and a negative one for the opposite order.
    links->addWidget(new QLabel(QStringLiteral("Geben Sie die Rechts- (x) und Hochwerte (y) der Eckpunkte im "
                                               "Uhrzeigersinn an."),
                                seite));
    StringGrid2 = Gitter(3, seite);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    links->addWidget(StringGrid2, 1);
    h->addLayout(links, 1);
    auto *rechts = new QGridLayout;
    Edit_Massstab = new QLineEdit(QStringLiteral("100"), seite);
    Edit_Flaeche = Ausgabe(seite);
    BitBtn1 = Knopf(QStringLiteral("&Berechnung starten"), seite);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Zeile(rechts, 0, QStringLiteral("Maßstab = 1 : "), Edit_Massstab);
    rechts->addWidget(BitBtn1, 1, 1);
    Zeile(rechts, 2, QStringLiteral("Fläche ="), Edit_Flaeche, QStringLiteral("m²"));
    rechts->setRowStretch(3, 1);
    h->addLayout(rechts);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Fehler_Anzeigen([this] { BitBtn1Click(); }); });
    return seite;
}

// --- show, activation, pages -----------------------------------------------------------

void TForm_Calculator::FormShow()
{
    RadioButton_Vorschuessig->setChecked(true);
    // Looks the entry up by its text, so the preset does not depend on its position in the list.
    ComboBox_Zahlungen->setCurrentIndex(ComboBox_Zahlungen->findText(QStringLiteral("12")));
    const QStringList mittel = {QStringLiteral("         Wert"), QStringLiteral("        Gewicht"),
                                QStringLiteral("      gewichteter Wert")};
    const QStringList flaeche = {QStringLiteral("    Pkt.-Nr."), QStringLiteral("      Rechts (x)"),
                                 QStringLiteral("      Hoch (y)")};
    for (int c = 0; c < 3; ++c) {
        Setze_Zelle(StringGrid1, c, 0, mittel[c]);
        Setze_Zelle(StringGrid2, c, 0, flaeche[c]);
    }
    // The empty text still creates a table item. The loop below uses the items of the heading rows
    // without a null check, so each cell of those rows must have been set before.
    Setze_Zelle(StringGrid2, 0, 1, QString());
    Setze_Zelle(StringGrid2, 1, 1, QStringLiteral("          [cm]"));
    Setze_Zelle(StringGrid2, 2, 1, QStringLiteral("          [cm]"));
    // header and unit rows are fixed
    for (QTableWidget *grid : {StringGrid1, StringGrid2}) {
        const int feste = grid == StringGrid1 ? kErsteZeileMittel : kErsteZeileFlaeche;
        for (int r = 0; r < feste; ++r) {
            for (int c = 0; c < 3; ++c) {
                QTableWidgetItem *it = grid->item(r, c);
                // Leaving only the enabled flag removes editing and selection, so the user cannot
                // overwrite the headings.
                it->setFlags(Qt::ItemIsEnabled);
                it->setBackground(palette().color(QPalette::Button));
            }
        }
    }
}

void TForm_Calculator::FormActivate()
{
    TForm_StdDlg::FormActivate();
    // Only the first activation goes on. PageControl1Change empties the result line, so running it
    // at each activation would wipe a result whenever the user returned from another window.
    if (m_aktiv)
        return;
    // Has to be set before the call, because PageControl1Change stops short of setting the focus
    // while it is false.
    m_aktiv = true;
    PageControl1Change();
}

// Empties the result line, so a result from one tab is not mistaken for that of another. After the
// first activation it also puts the focus into the first input field of the tab.
void TForm_Calculator::PageControl1Change()
{
    Edit1->clear();
    if (!m_aktiv)
        return;
    QWidget *erstes = nullptr;
    switch (PageControl1->currentIndex()) {
    case 0: erstes = Edit1; break;
    case 1: erstes = Edit_Y1; break;
    case 2: erstes = Edit_Wert; break;
    case 3: erstes = Edit_Zinssatz; break;
    case 4: erstes = Edit_Betrag; break;
    // The two grid tabs have no field assigned here, so the focus stays where Qt puts it.
    default: break;
    }
    if (erstes)
        erstes->setFocus();
}

// --- the result line -------------------------------------------------------------------

void TForm_Calculator::Auswerten()
{
    // An empty line is a valid state, which Button1Click accepts as an empty result, so it is not
    // sent to the parser.
    if (Edit1->text().isEmpty())
        return;
    MathParser1->SetParseString(Edit1->text());
    MathParser1->Parse();
    // Replaces the expression by its value, for instance "2+3" by "5". After a failed parse the
    // text stays for correction, and the callers that need a number notice the failure when they
    // convert the line themselves.
    if (!MathParser1->ParseFailed)
        Edit1->setText(qz::text::floatToStr(static_cast<double>(MathParser1->ParseResult)));
}

// Evaluates the line and closes the dialog with OK if it is empty or a number. Otherwise it
// reports the error and returns without calling done, which keeps the dialog open because the
// button carries no modal result of its own.
void TForm_Calculator::Button1Click()
{
    Auswerten();
    if (Edit1->text().isEmpty()) {
        Ergebnis.clear();
        done(static_cast<int>(qz::ModalResult::Ok));
        return;
    }
    double wert = 0;
    if (!qz::text::strToFloat(Edit1->text(), wert)) {
        qz::MessageDlg(QStringLiteral("Ungültiger Wert!"), qz::MessageType::Information, qz::DialogButton::Ok);
        Edit1->setFocus();
        return;
    }
    // Keeps the text as displayed, not the converted number, so the caller gets exactly the digits
    // the user saw.
    Ergebnis = Edit1->text();
    done(static_cast<int>(qz::ModalResult::Ok));
}

void TForm_Calculator::Button2Click()
{
    // Only drops the stored value. Ausfuehren ignores it anyway unless the dialog ended with OK.
    Ergebnis.clear();
}

void TForm_Calculator::NumPadClick(const QString &caption)
{
    if (caption == QLatin1String("=")) {
        Auswerten();
        return;
    }
    if (caption == QLatin1String("1/")) {
        // The brackets make the reciprocal cover the whole line: "2+3" becomes "1/(2+3)", whereas
        // "1/2+3" would invert only the 2. Nothing is evaluated until "=", OK or the rounding
        // button.
        Edit1->setText(QStringLiteral("1/(") + Edit1->text() + QLatin1Char(')'));
        return;
    }
    QString taste = caption;
    taste.remove(QLatin1Char(' '));
    // Appends at the end of the line, wherever the cursor stands.
    Edit1->setText(Edit1->text() + taste);
}

void TForm_Calculator::Button4Click()
{
    // Evaluates first, because an expression such as "2/3" is not a number and the conversion
    // below would refuse it.
    Auswerten();
    double wert = 0;
    if (!qz::text::strToFloat(Edit1->text(), wert)) {
        qz::MessageDlg(QStringLiteral("Ungültiges Ergebnis!"), qz::MessageType::Information, qz::DialogButton::Ok);
        Edit1->setFocus();
        return;
    }
    const long double gerundet = Runden(static_cast<qint16>(SpinEdit1->value()), wert);
    Edit1->setText(qz::text::floatToStr(static_cast<double>(gerundet)));
}

void TForm_Calculator::Ergebnis_Zeigen(const QString &text)
{
    Edit1->setText(text);
    Edit1->setFocus();
}

// Reads one field as a finite number. On failure it shows the given message, moves the focus to
// the field and returns false, so callers can chain the checks and simply leave.
bool TForm_Calculator::Lese_Zahl(QLineEdit *feld, const QString &meldung, double &wert)
{
    // The extra test refuses infinity and NaN, which would otherwise run through the formulas
    // without an error.
    if (qz::text::strToFloat(feld->text(), wert) && std::isfinite(wert))
        return true;
    qz::MessageDlg(meldung, qz::MessageType::Information, qz::DialogButton::Ok);
    feld->setFocus();
    return false;
}

// --- inter-/extrapolation --------------------------------------------------------------

void TForm_Calculator::Button3Click()
{
    double y1 = 0, y2 = 0, x1 = 0, x2 = 0, xi = 0;
    // The || chain stops at the first invalid field, so the user gets one message and the focus
    // stays on that field.
    if (!Lese_Zahl(Edit_Y1, QStringLiteral("Ungültiger Y1-Wert!"), y1)
        || !Lese_Zahl(Edit_Y2, QStringLiteral("Ungültiger Y2-Wert!"), y2)
        || !Lese_Zahl(Edit_X1, QStringLiteral("Ungültiger X1-Wert!"), x1)
        || !Lese_Zahl(Edit_X2, QStringLiteral("Ungültiger X2-Wert!"), x2)
        || !Lese_Zahl(Edit_Xi, QStringLiteral("Ungültiger Xi-Wert!"), xi))
        return;
    // Floating-point division by zero would give infinity or NaN instead of an error, so two
    // points with the same X are refused explicitly.
    if (x2 == x1)
        throw qz::EMathError(qz::EMathError::divisionDurchNull());
    // With the points (0; 10) and (4; 20), Xi = 1 gives 10 + 1 * 10 / 4 = 12.5. Xi = 6 lies
    // outside both points and gives 10 + 6 * 10 / 4 = 25, so the same line serves for
    // extrapolation. Widening before the subtractions keeps the intermediate steps in long double.
    const long double yi = y1
                           + (static_cast<long double>(xi) - x1) * (static_cast<long double>(y2) - y1)
                                 / (static_cast<long double>(x2) - x1);
    Edit1->setText(qz::text::floatToStr(static_cast<double>(yi)));
}

// --- present value of an annuity -----------------------------------------------------------

void TForm_Calculator::Edit_WertChange()
{
    Label_Formel_Wert->setText(Edit_Wert->text());
}

// Computes the present value as yearly rate times a factor made of two parts: one for the payments
// within a year, one for the years of the term. The parts go to the formula line, the amount to
// the result line.
void TForm_Calculator::Button5Click()
{
    double m = 0, rate = 0, n = 0, p = 0, d = 0;
    if (!qz::text::strToFloat(ComboBox_Zahlungen->currentText(), m) || m < 1) {
        qz::MessageDlg(QStringLiteral("Ungültiger Eingabewert für Anzahl Zahlungen!"), qz::MessageType::Information,
                       qz::DialogButton::Ok);
        ComboBox_Zahlungen->setFocus();
        return;
    }
    if (!Lese_Zahl(Edit_Wert, QStringLiteral("Ungültiger Eingabewert für den Wert!"), rate)
        || !Lese_Zahl(Edit_Dauer, QStringLiteral("Ungültiger Eingabewert für die Dauer!"), n)
        || !Lese_Zahl(Edit_Zins, QStringLiteral("Ungültiger Eingabewert für die Abzinsung!"), p)
        || !Lese_Zahl(Edit_Dynamik, QStringLiteral("Ungültiger Eingabewert für die Dynamik!"), d))
        return;
    // Ends without message or result when the interest rate or the term is below 0.001, negative
    // values included. Beyond this point q is greater than 1, so its logarithm is positive.
    if (p < 0.001 || n < 0.001)
        return;
    // q is the yearly growth by interest and r the yearly growth of the payment. 5 % gives q =
    // 1.05, and an annuity without increase has r = 1.
    const long double q = 1.0L + p / 100.0L;
    const long double r = 1.0L + d / 100.0L;
    const long double qn = std::exp(n * std::log(q));
    // Equal rates would make the divisor (q - r) zero. The other branch then takes the term itself
    // as the factor, so 10 years show as 10.000.
    if (q != r) {
        const long double rn = std::exp(n * std::log(r));
        // Present value of yearly payments of 1 made at the end of each year. With p = 5, d = 0
        // and n = 2 it is (1.1025 - 1) / (0.05 * 1.1025) = 1.859, the same as 1 / 1.05 + 1 /
        // 1.1025.
        const long double a = (qn - rn) / ((q - r) * qn);
        const int zahlungen = static_cast<int>(m);
        const bool vorschuessig = RadioButton_Vorschuessig->isChecked();
        long double s = 0;
        // Payments in advance run from k = 0 to m - 1, payments in arrears from 1 to m. With m = 2
        // and p = 10 the sums are 1/2 + 1/2.1 = 0.976 and 1/2.1 + 1/2.2 = 0.931; times q = 1.1
        // they give the displayed factors 1.074 and 1.024.
        for (int k = vorschuessig ? 0 : 1; k <= (vorschuessig ? zahlungen - 1 : zahlungen); ++k)
            s += 1.0L / (zahlungen + k * p / 100.0L);
        Edit_Faktor_Zahlungsweise->setText(Drei_Stellen(static_cast<double>(q * s)));
        Edit_Faktor_Rente->setText(Drei_Stellen(static_cast<double>(a)));
        // Computed from the unrounded parts, so it can differ in the last digit from the product
        // of the two displayed factors.
        Edit_Barwertfaktor->setText(Drei_Stellen(static_cast<double>(q * a * s)));
    } else {
        Edit_Barwertfaktor->setText(Drei_Stellen(n));
    }
    // the factor as shown, three decimals
    const double faktor = qz::StrToFloat(Edit_Barwertfaktor->text());
    // Uses the rounded factor so that the amount agrees with the visible formula. A rate of 1000
    // and a factor of 0.952 give 952.00, even if the exact factor is 0.95238.
    Ergebnis_Zeigen(Betrag_Zwei_Stellen(rate * faktor));
}

// --- compounding and discounting ---------------------------------------------------------

void TForm_Calculator::Zinsfaktor(bool aufzinsen)
{
    double p = 0, n = 0;
    if (!Lese_Zahl(Edit_Zinssatz, QStringLiteral("Ungültiger Eingabewert für den Zinssatz!"), p)
        || !Lese_Zahl(Edit_Laufzeit, QStringLiteral("Ungültiger Eingabewert für die Dauer!"), n))
        return;
    const long double q = p / 100.0L + 1.0L;
    const long double qn = std::pow(q, static_cast<long double>(n));
    // pow gives NaN for a negative base with a fractional exponent and infinity on overflow. Zero
    // is refused too, since discounting divides by this value; it arises for example at a rate of
    // -100 %.
    if (!std::isfinite(qn) || qn == 0)
        throw qz::EMathError(qz::EMathError::ungueltigeOperation());
    // A rate of 10 over 2 years gives 1.1 * 1.1 = 1.210 for compounding and 1 / 1.21 = 0.826 for
    // discounting.
    Ergebnis_Zeigen(Drei_Stellen(static_cast<double>(aufzinsen ? qn : 1.0L / qn)));
}

void TForm_Calculator::Button6Click()
{
    Zinsfaktor(true);
}

void TForm_Calculator::Button7Click()
{
    Zinsfaktor(false);
}

// --- euro conversion ---------------------------------------------------------------------

void TForm_Calculator::UmrechnungClick()
{
    Label_Betrag->setText(RadioButton_DM_Euro->isChecked() ? QStringLiteral("Betrag in DM")
                                                           : QStringLiteral("Betrag in Euro"));
}

void TForm_Calculator::Button8Click()
{
    double betrag = 0;
    if (!Lese_Zahl(Edit_Betrag, QStringLiteral("Ungültiger Eingabewert für den eingegebenen Betrag!"), betrag))
        return;
    // The rate is DM per euro, so euro amounts are multiplied and DM amounts divided.
    const double wert = RadioButton_Euro_DM->isChecked() ? betrag * kUmrechnungskurs : betrag / kUmrechnungskurs;
    Ergebnis_Zeigen(Drei_Stellen(wert));
}

// --- grids ---------------------------------------------------------------------------------

QString TForm_Calculator::Zelle(const QTableWidget *grid, int spalte, int zeile) const
{
    // This class passes column before row, while QTableWidget expects the row first. A cell that
    // was never filled has no item and reads as an empty text.
    const QTableWidgetItem *it = grid->item(zeile, spalte);
    return it ? it->text() : QString();
}

void TForm_Calculator::Setze_Zelle(QTableWidget *grid, int spalte, int zeile, const QString &text)
{
    // Reusing an existing item keeps its flags and background, which matters for the locked
    // headings. A new item passes into the ownership of the grid.
    if (QTableWidgetItem *it = grid->item(zeile, spalte))
        it->setText(text);
    else
        grid->setItem(zeile, spalte, new QTableWidgetItem(text));
}

// --- weighted mean -------------------------------------------------------------------------

void TForm_Calculator::StringGrid1Enter(int zeile)
{
    const double wert = qz::StrToFloat(Zelle(StringGrid1, 0, zeile));
    const double gewicht = qz::StrToFloat(Zelle(StringGrid1, 1, zeile));
    Setze_Zelle(StringGrid1, 2, zeile, qz::text::floatToStr(wert * gewicht));
}

// Computes the weighted value of the current row when Enter is pressed in the third column of
// StringGrid1. The event is passed to the base class afterwards in any case, so the key keeps its
// normal effect.
bool TForm_Calculator::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(e);
        // A key event that a widget ignores travels on to its parents and may be seen here again.
        // Comparing with the focus widget makes one key press count once, and the ancestor test
        // includes an open cell editor.
        if (w && w == QApplication::focusWidget() && (w == StringGrid1 || StringGrid1->isAncestorOf(w))
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && StringGrid1->currentColumn() == 2
            && StringGrid1->currentRow() >= kErsteZeileMittel) {
            const int zeile = StringGrid1->currentRow();
            Fehler_Anzeigen([this, zeile] { StringGrid1Enter(zeile); });
        }
    }
    return TForm_StdDlg::eventFilter(watched, e);
}

// Multiplies value and weight row by row, then divides the sum of the products by the sum of the
// weights. The values 10 and 20 with weights 1 and 3 give (10 + 60) / 4 = 17.5.
void TForm_Calculator::BitBtn3Click()
{
    long double summeGewicht = 0, summeGewichtet = 0;
    for (int r = kErsteZeileMittel; r < kZeilen; ++r) {
        const QString w = Zelle(StringGrid1, 0, r);
        const QString g = Zelle(StringGrid1, 1, r);
        // The first row lacking a value or a weight ends the list, so rows below a gap do not
        // count.
        if (w.isEmpty() || g.isEmpty())
            break;
        const double wert = qz::StrToFloat(w);
        const double gewicht = qz::StrToFloat(g);
        const double gewichtet = wert * gewicht;
        Setze_Zelle(StringGrid1, 2, r, qz::text::floatToStr(gewichtet));
        summeGewicht += gewicht;
        summeGewichtet += gewichtet;
    }
    // Prevents a division by zero when nothing was entered or the weights cancel out. The products
    // already written to the third column remain.
    if (summeGewicht == 0)
        return;
    Edit_Summe_Gewicht->setText(Zwei_Stellen(static_cast<double>(summeGewicht)));
    Edit_Formel_Gewicht->setText(Zwei_Stellen(static_cast<double>(summeGewicht)));
    Edit_Summe_Gewichtet->setText(Zwei_Stellen(static_cast<double>(summeGewichtet)));
    Edit_Formel_Gewichtet->setText(Zwei_Stellen(static_cast<double>(summeGewichtet)));
    // The sums are shown with two decimals, but the mean is computed from the unrounded ones and
    // handed on unrounded, so the user can round it in the result line.
    const QString mittel = qz::text::floatToStr(static_cast<double>(summeGewichtet / summeGewicht));
    Edit_Mittel->setText(mittel);
    Edit1->setText(mittel);
}

// --- polygon area --------------------------------------------------------------------------

void TForm_Calculator::BitBtn1Click()
{
    // close the gaps: a row without a point number takes the next row
    // below that has one
    for (int r = kErsteZeileFlaeche; r < kZeilen; ++r) {
        // The point number alone decides whether a row counts. Coordinates in a row without a
        // number are replaced when a later point moves up.
        if (!Zelle(StringGrid2, 0, r).isEmpty())
            continue;
        for (int unten = r + 1; unten < kZeilen; ++unten) {
            if (Zelle(StringGrid2, 0, unten).isEmpty())
                continue;
            for (int c = 0; c < 3; ++c) {
                Setze_Zelle(StringGrid2, c, r, Zelle(StringGrid2, c, unten));
                // Emptying the source row turns it into a gap that later passes fill in turn.
                // Points thus keep their order: with numbers in the first, third and fourth data
                // rows, the third moves to the second and the fourth to the third.
                Setze_Zelle(StringGrid2, c, unten, QString());
            }
            // Only the nearest numbered row may move up; going on would overwrite it with the
            // points further down.
            break;
        }
    }
    QList<double> x, y;
    // After the gaps are closed, the first row without a number marks the end of the points.
    for (int r = kErsteZeileFlaeche; r < kZeilen && !Zelle(StringGrid2, 0, r).isEmpty(); ++r) {
        x << qz::StrToFloat(Zelle(StringGrid2, 1, r));
        y << qz::StrToFloat(Zelle(StringGrid2, 2, r));
    }
    const double massstab = qz::StrToFloat(Edit_Massstab->text());
    const qsizetype n = x.size();
    long double summe = 0;
    // Sums x times the difference between the y of the previous and the next point; the modulo
    // joins the last point to the first. The clockwise square (0; 0), (0; 10), (10; 10), (10; 0)
    // gives 0 + 0 + 100 + 100 = 200, twice its area. One or two points give 0, and without points
    // the loop does not run.
    for (qsizetype i = 0; i < n; ++i) {
        const double vorher = y[(i + n - 1) % n];
        const double nachher = y[(i + 1) % n];
        summe += static_cast<long double>(x[i]) * (vorher - nachher);
    }
    // One centimetre on the plan is massstab / 100 metres in reality, and an area takes this
    // factor squared. The square of 200 / 2 = 100 cm² is 100 m² at 1 : 100 and 2500 m² at 1 : 500,
    // where s is 5.
    const long double s = massstab / 100.0L;
    const QString flaeche = Betrag_Zwei_Stellen(static_cast<double>(s * s * summe / 2.0L));
    Edit_Flaeche->setText(flaeche);
    Edit1->setText(flaeche);
}

// --- clear ---------------------------------------------------------------------------------

void TForm_Calculator::Button_ClearClick()
{
    // Unlike a tab change, which empties only the result line, this clears the inputs and outputs
    // of all tabs, including those not visible.
    Edit1->clear();
    for (QLineEdit *e : {Edit_Y1,
                         Edit_Y2,
                         Edit_X1,
                         Edit_X2,
                         Edit_Xi,
                         Edit_Wert,
                         Edit_Dauer,
                         Edit_Zins,
                         Edit_Dynamik,
                         Edit_Faktor_Zahlungsweise,
                         Edit_Faktor_Rente,
                         Edit_Barwertfaktor,
                         Edit_Zinssatz,
                         Edit_Laufzeit,
                         Edit_Betrag,
                         Edit_Summe_Gewicht,
                         Edit_Summe_Gewichtet,
                         Edit_Formel_Gewichtet,
                         Edit_Formel_Gewicht,
                         Edit_Mittel,
                         Edit_Massstab,
                         Edit_Flaeche})
        e->clear();
    Label_Formel_Wert->clear();
    // Both loops begin below the fixed rows, so the headings and units written by FormShow
    // survive.
    for (int r = kErsteZeileMittel; r < kZeilen; ++r)
        for (int c = 0; c < 3; ++c)
            Setze_Zelle(StringGrid1, c, r, QString());
    for (int r = kErsteZeileFlaeche; r < kZeilen; ++r)
        for (int c = 0; c < 3; ++c)
            Setze_Zelle(StringGrid2, c, r, QString());
}

// --- opening -------------------------------------------------------------------------------

bool TForm_Calculator::Ausfuehren(QWidget *besitzer, const QString &text, QString &ergebnis)
{
    TForm_Calculator dlg(besitzer);
    dlg.Edit1->setText(text);
    const bool ok = dlg.exec() == static_cast<int>(qz::ModalResult::Ok);
    // The caller's text is replaced only after OK, possibly by an empty one; after a cancel it
    // keeps its old content.
    if (ok)
        ergebnis = dlg.Ergebnis;
    return ok;
}
