/*
 * Builds a dialog for font, size and style, plus the levels and fill character of a table of
 * contents. The constructor creates the controls once; FormActivate then loads the public fields
 * into them on showing. A change in the three font lists goes through Listen_Geaendert into the m_
 * working values, which redraw the sample and reach the public fields on OK. Ebenen and
 * Fuellzeichen take another path: they are written as soon as their controls change. While m_laden
 * is set, signals from the controls are ignored, so loading does not overwrite the values being
 * loaded.
 */
#include "shell/settings/ui/tqz_fontdialogf.h"

#include "core/ui/utils_einstellungen.h"
#include "shell/settings/ui/musterfeld.h"
#include "widgets/controls/ui/tfontauswahlcombobox.h"
#include "widgets/controls/ui/tqz_spinbutton.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

const QString TQZ_FontDialogF::kStandardMuster = QStringLiteral("Erika Mustermann, 12345 Musterstadt");

namespace {

// A label above its control.
QBoxLayout *beschriftet(const QString &text, QWidget *buddy, QWidget *feld)
{
    // The & in a text becomes an Alt shortcut that moves the focus to the buddy. Buddy and field
    // differ when the field is a container, as with the levels edit and its spin button.
    auto *l = new QLabel(text);
    l->setBuddy(buddy);
    auto *spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    spalte->addWidget(l);
    spalte->addWidget(feld);
    spalte->addStretch(1); // labels side by side stay on one line
    return spalte;
}

} // namespace

TQZ_FontDialogF::TQZ_FontDialogF(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("QZ_FontDialogF"));
    setWindowTitle(QStringLiteral("Schriftattribute"));

    ComboBox_Schriftart = new TFontAuswahlComboBox(this);
    ComboBox_Schriftschnitt = new QComboBox(this);
    // The order of these entries is tied to Schnitt_zu_Listenindex: italic stands before bold
    // here, while the style code has bold as 1 and italic as 2.
    ComboBox_Schriftschnitt->addItems(
        {QStringLiteral("Standard"), QStringLiteral("Kursiv"), QStringLiteral("Fett"), QStringLiteral("Fett-kursiv")});
    ComboBox_Schriftgrad = new QComboBox(this);
    // Seventeen sizes, fewer than the 20 visible items allowed below, so the list opens without a
    // scroll bar.
    for (int grad = 8; grad <= 24; ++grad)
        ComboBox_Schriftgrad->addItem(QString::number(grad));
    ComboBox_Schriftgrad->setMaxVisibleItems(20);
    auto *listen = new QHBoxLayout;
    listen->addLayout(beschriftet(QStringLiteral("Schrift&art"), ComboBox_Schriftart, ComboBox_Schriftart), 185);
    listen->addLayout(beschriftet(QStringLiteral("Schrift&schnitt"), ComboBox_Schriftschnitt, ComboBox_Schriftschnitt),
                      105);
    listen->addLayout(beschriftet(QStringLiteral("Schrift&grad"), ComboBox_Schriftgrad, ComboBox_Schriftgrad), 75);

    // the sample line in a framed box with a grey shadow; a large font is
    // cut at the box's edges rather than widen the dialog
    Panel_Muster = qz::einstellungen::Musterfeld(this, Panel_Schatten, QSize(381, 66));
    // Panel_Schatten has received its value from the Musterfeld call above; the main layout
    // further down adds it.
    Label_Muster = new QLabel(kStandardMuster, Panel_Muster);
    Label_Muster->setAlignment(Qt::AlignCenter);
    Label_Muster->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Panel_Muster->layout()->addWidget(Label_Muster);

    GroupBox_Ebenen = new QGroupBox(QStringLiteral(" Ebenen Inhaltsverzeichnis "), this);
    ListBox_Vorschau = new QListWidget(GroupBox_Ebenen);
    ListBox_Vorschau->setFocusPolicy(Qt::NoFocus);
    ListBox_Vorschau->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox_Vorschau->setFixedHeight(84);
    Edit_Ebenen = new QLineEdit(GroupBox_Ebenen);
    // The length limit lets any single character through, such as 0, 9 or a letter.
    // Ebenen_Verlassen brings it into 1 to 4.
    Edit_Ebenen->setMaxLength(1);
    Edit_Ebenen->setToolTip(QStringLiteral(" Eingabe der angezeigten Ebenen "));
    Edit_Ebenen->setMaximumWidth(Edit_Ebenen->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 2
                                 + Edit_Ebenen->minimumSizeHint().width());
    SpinButton_Ebenen = new TQZ_SpinButton(GroupBox_Ebenen);
    SpinButton_Ebenen->setFixedHeight(Edit_Ebenen->sizeHint().height());
    auto *ebenen = new QHBoxLayout;
    ebenen->setSpacing(0);
    ebenen->addWidget(Edit_Ebenen);
    ebenen->addWidget(SpinButton_Ebenen);
    ebenen->addStretch(1);
    // beschriftet takes one widget as its field, so edit and spin button share a container; the
    // label's buddy is still the edit.
    auto *ebenenfeld = new QWidget(GroupBox_Ebenen);
    ebenenfeld->setLayout(ebenen);
    ebenen->setContentsMargins(0, 0, 0, 0);
    ComboBox_Fuellzeichen = new QComboBox(GroupBox_Ebenen);
    ComboBox_Fuellzeichen->setToolTip(QStringLiteral(" Auswahl des verwendeten Füllzeichens "));
    auto *unten = new QHBoxLayout;
    unten->addLayout(beschriftet(QStringLiteral("Ebenen anzeigen"), Edit_Ebenen, ebenenfeld));
    unten->addLayout(beschriftet(QStringLiteral("Füllzeichen"), ComboBox_Fuellzeichen, ComboBox_Fuellzeichen), 1);
    auto *gruppe = new QVBoxLayout(GroupBox_Ebenen);
    gruppe->addWidget(ListBox_Vorschau);
    gruppe->addLayout(unten);

    // Sets both button pointers, so it has to come before the button row, the tab order and the
    // connection to Bt_OKClick.
    qz::einstellungen::OK_Und_Abbrechen(this, Bt_OK, Bt_Abbrechen);

    // the dialog takes the size of its content: without the levels it is lower
    auto *haupt = new QVBoxLayout(this);
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    haupt->addLayout(listen);
    haupt->addWidget(Panel_Schatten);
    haupt->addWidget(GroupBox_Ebenen);
    haupt->addStretch(1);
    haupt->addLayout(qz::einstellungen::Knopfzeile({Bt_OK, Bt_Abbrechen}));

    // This chain also decides where Return goes, because keyPressEvent moves the focus with
    // focusNextChild.
    setTabOrder(ComboBox_Schriftart, ComboBox_Schriftschnitt);
    setTabOrder(ComboBox_Schriftschnitt, ComboBox_Schriftgrad);
    setTabOrder(ComboBox_Schriftgrad, Edit_Ebenen);
    setTabOrder(Edit_Ebenen, ComboBox_Fuellzeichen);
    setTabOrder(ComboBox_Fuellzeichen, Bt_OK);
    setTabOrder(Bt_OK, Bt_Abbrechen);

    for (QComboBox *liste :
         {static_cast<QComboBox *>(ComboBox_Schriftart), ComboBox_Schriftschnitt, ComboBox_Schriftgrad})
        connect(liste, &QComboBox::currentIndexChanged, this, &TQZ_FontDialogF::Listen_Geaendert);
    // The list index is the fill code itself. The test for a negative index keeps "no selection"
    // out of Fuellzeichen.
    connect(ComboBox_Fuellzeichen, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_laden || index < 0)
            return;
        Fuellzeichen = index;
        Vorschau_Aufbauen();
    });
    connect(Edit_Ebenen, &QLineEdit::textChanged, this, [this] {
        if (!m_laden)
            Vorschau_Aufbauen();
    });
    Edit_Ebenen->installEventFilter(this);
    // Stops at 4 and does nothing while the edit holds no number. The new text raises textChanged,
    // which updates Ebenen and the preview.
    connect(SpinButton_Ebenen, &TQZ_SpinButton::UpClick, this, [this] {
        bool ok = false;
        const int n = Edit_Ebenen->text().toInt(&ok);
        if (ok && n < 4)
            Edit_Ebenen->setText(QString::number(n + 1));
    });
    connect(SpinButton_Ebenen, &TQZ_SpinButton::DownClick, this, [this] {
        bool ok = false;
        const int n = Edit_Ebenen->text().toInt(&ok);
        if (ok && n > 1)
            Edit_Ebenen->setText(QString::number(n - 1));
    });
    connect(Bt_OK, &QPushButton::clicked, this, &TQZ_FontDialogF::Bt_OKClick);
}

// Activating the layout applies the fixed-size constraint at once, so the dialog has its lower
// height before it is shown. Ebenen and Fuellzeichen keep their values.
void TQZ_FontDialogF::Ebenen_Ausblenden()
{
    GroupBox_Ebenen->hide();
    layout()->activate();
}

// Starts from the current palettes so that the other colour roles stay as they are.
void TQZ_FontDialogF::Setze_Musterfarben(const QColor &schrift, const QColor &hintergrund)
{
    QPalette p = Panel_Muster->palette();
    p.setColor(QPalette::Window, hintergrund);
    Panel_Muster->setPalette(p);
    QPalette l = Label_Muster->palette();
    l.setColor(QPalette::WindowText, schrift);
    Label_Muster->setPalette(l);
}

// Code 1 (bold) gives index 2, "Fett", and code 2 (italic) gives index 1, "Kursiv"; 0 and 3 map to
// themselves. Anything outside 0 to 3, such as the index -1 of an empty selection, gives 0,
// regular.
int TQZ_FontDialogF::Schnitt_zu_Listenindex(int schnitt)
{
    static const int kIndex[4] = {0, 2, 1, 3};
    return (schnitt >= 0 && schnitt < 4) ? kIndex[schnitt] : 0;
}

int TQZ_FontDialogF::Listenindex_zu_Schnitt(int index)
{
    return Schnitt_zu_Listenindex(index); // the mapping is its own inverse
}

// Gives at most four lines, and none for 0 or less; an unknown fill index leaves the fill empty.
// The page numbers are odd: level 3 with fill 1 yields "Überschriftsebene 3", 40 underscores and 5
// (2 * 3 - 1).
QStringList TQZ_FontDialogF::Vorschauzeilen(int ebenen, int fuellzeichen)
{
    QString fuellung;
    switch (fuellzeichen) {
    case 0: fuellung = QString(80, QLatin1Char('.')); break;
    case 1: fuellung = QString(40, QLatin1Char('_')); break;
    case 2: fuellung = QString(60, QLatin1Char('-')); break;
    default: break;
    }
    QStringList zeilen;
    for (int ebene = 1; ebene <= 4 && ebene <= ebenen; ++ebene)
        zeilen << QStringLiteral("Überschriftsebene %1%2%3").arg(ebene).arg(fuellung).arg(2 * ebene - 1);
    return zeilen;
}

void TQZ_FontDialogF::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Loading again then would discard the choices made so far.
    if (!e->spontaneous())
        FormActivate();
}

void TQZ_FontDialogF::FormActivate()
{
    m_laden = true;
    m_schriftart = Schriftart.isEmpty() ? QStringLiteral("MS Sans Serif") : Schriftart;
    // a font that is not installed shows the first entry but stays the
    // working name until a list is changed
    ComboBox_Schriftart->setCurrentIndex(ComboBox_Schriftart->count() > 0 ? 0 : -1);
    const int name = ComboBox_Schriftart->findText(m_schriftart, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (name >= 0)
        ComboBox_Schriftart->setCurrentIndex(name);
    m_schriftschnitt = Schriftschnitt;
    ComboBox_Schriftschnitt->setCurrentIndex(Schnitt_zu_Listenindex(Schriftschnitt));
    m_schriftgrad = Schriftgrad == 0 ? 12 : Schriftgrad;
    // A size outside 8 to 24 is treated like a missing font: with 30 the list shows 8, but
    // m_schriftgrad stays 30, and OK returns 30 if no list was touched.
    ComboBox_Schriftgrad->setCurrentIndex(0);
    const int grad = ComboBox_Schriftgrad->findText(QString::number(m_schriftgrad), Qt::MatchExactly);
    if (grad >= 0)
        ComboBox_Schriftgrad->setCurrentIndex(grad);
    // An empty Mustertext leaves the label as it is, which is kStandardMuster from the constructor
    // unless an earlier show replaced it.
    if (!Mustertext.isEmpty())
        Label_Muster->setText(Mustertext);
    Muster_Zeichnen();
    Edit_Ebenen->setText(QString::number(Ebenen));
    // The list is cleared because this runs again on a later show and the entries would pile up.
    // Filling an empty combo box selects entry 0; m_laden keeps that from overwriting Fuellzeichen
    // before it is read below.
    ComboBox_Fuellzeichen->clear();
    ComboBox_Fuellzeichen->addItems(
        {QString(40, QLatin1Char('.')), QString(40, QLatin1Char('_')), QString(40, QLatin1Char('-'))});
    ComboBox_Fuellzeichen->setCurrentIndex(Fuellzeichen >= 0 && Fuellzeichen < 3 ? Fuellzeichen : -1);
    m_laden = false;
    Vorschau_Aufbauen();
    ComboBox_Schriftart->setFocus();
}

// Reads all three lists whichever one changed, so from here on the working values are what the
// lists show.
void TQZ_FontDialogF::Listen_Geaendert()
{
    if (m_laden)
        return;
    m_schriftart = ComboBox_Schriftart->currentText();
    m_schriftschnitt = Listenindex_zu_Schnitt(ComboBox_Schriftschnitt->currentIndex());
    m_schriftgrad = ComboBox_Schriftgrad->currentText().toInt();
    Muster_Zeichnen();
    Vorschau_Aufbauen();
}

// The mask keeps the bold and italic bits. The preview list takes over the family alone, so its
// lines stay the same size however large the sample gets.
void TQZ_FontDialogF::Muster_Zeichnen()
{
    QFont f(m_schriftart);
    f.setPointSize(m_schriftgrad > 0 ? m_schriftgrad : 12);
    qz::applyFontStyles(f, qz::FontStyles(QFlag(m_schriftschnitt & 3)));
    Label_Muster->setFont(f);
    QFont vorschau = ListBox_Vorschau->font();
    vorschau.setFamily(m_schriftart);
    ListBox_Vorschau->setFont(vorschau);
}

// Typing 7 sets Ebenen to 7 for the moment, with four lines shown; leaving the edit turns the text
// into 4, and textChanged leads back here. An empty edit or a letter keeps the previous Ebenen.
void TQZ_FontDialogF::Vorschau_Aufbauen()
{
    bool ok = false;
    const int n = Edit_Ebenen->text().toInt(&ok);
    if (ok) // another text is put right when the edit is left
        Ebenen = n;
    ListBox_Vorschau->clear();
    ListBox_Vorschau->addItems(Vorschauzeilen(Ebenen, Fuellzeichen));
}

// Compares as text, not as numbers, so that non-digits are covered too: an empty edit and "0" sort
// before "1" and become 1, while "7" and "x" sort after "4" and become 4.
void TQZ_FontDialogF::Ebenen_Verlassen()
{
    const QString text = Edit_Ebenen->text();
    if (text.compare(QLatin1String("1")) < 0)
        Edit_Ebenen->setText(QStringLiteral("1"));
    else if (text.compare(QLatin1String("4")) > 0)
        Edit_Ebenen->setText(QStringLiteral("4"));
}

void TQZ_FontDialogF::Bt_OKClick()
{
    Schriftart = m_schriftart;
    Schriftgrad = m_schriftgrad;
    Schriftschnitt = m_schriftschnitt;
    accept();
}

// A Return that reaches the dialog acts like Tab. Passed on to QDialog, it could press the default
// button and close the dialog; other keys, Escape among them, still go there.
void TQZ_FontDialogF::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TQZ_FontDialogF::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == Edit_Ebenen && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        // Switching to another window or opening a popup, such as the edit's context menu, does
        // not count as leaving, so a half-made entry survives it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Ebenen_Verlassen();
    }
    return QDialog::eventFilter(watched, e);
}
