#include "widgets/forms/ui/tform_stddlg.h"

#include "widgets/forms/ui/shelldialogs.h"

#include "widgets/controls/ui/buttonglyphs.h"
#include "widgets/controls/ui/tqzbitbtn.h"
#include "widgets/forms/ui/bildschirmanpassung.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The x of OK on the panel of the designed base dialog.
constexpr int kOK_Entwurfsort = 305;
} // namespace

TForm_StdDlg::TForm_StdDlg(QWidget *owner)
    : TForm_Std(owner)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);

    Hauptlayout = new QVBoxLayout(this);
    // a narrow edge, so that no label touches the window's border
    Hauptlayout->setContentsMargins(6, 6, 6, 0);
    Hauptlayout->setSpacing(0);
    Hauptlayout->addStretch(1);

    Panel_X = new QFrame(this);
    Panel_X->setObjectName(QStringLiteral("Panel_X"));
    Panel_X->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel_X->setFixedHeight(39);
    Hauptlayout->addWidget(Panel_X);

    Button_OK = new TQZBitBtn(QStringLiteral("&OK"), Panel_X);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->SetModalResult(qz::ModalResult::Ok);
    Button_OK->SetGlyph(QLatin1String(qz::glyphInfo(bkOK).name), 2);

    Button_Cancel = new TQZBitBtn(Panel_X);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    Button_Cancel->SetKind(bkCancel);
    Button_Cancel->setText(QStringLiteral("&Abbrechen"));

    BitBtn_Std_Help = new TQZBitBtn(QStringLiteral("&Hilfe"), Panel_X);
    BitBtn_Std_Help->setObjectName(QStringLiteral("BitBtn_Std_Help"));
    BitBtn_Std_Help->Style = bsNew;
    BitBtn_Std_Help->SetGlyph(QLatin1String(qz::glyphInfo(bkHelp).name), 2);
    connect(BitBtn_Std_Help, &QPushButton::clicked, this, [this] { Starte_Hilfe(BitBtn_Std_Help); });

    Button_FHelp = new QPushButton(Panel_X);
    Button_FHelp->setObjectName(QStringLiteral("Button_FHelp"));
    Button_FHelp->setToolTip(QStringLiteral("fachbezogene Hilfe"));
    Button_FHelp->setIcon(qz::glyphIcon(QLatin1String(qz::glyphInfo(btnGlyphFachbezogeneHilfe).name), 2));
    Button_FHelp->setFocusPolicy(Qt::NoFocus);
    Button_FHelp->setVisible(false);
    connect(Button_FHelp, &QPushButton::clicked, this, [this] { Starte_Fachhilfe(Button_FHelp); });

    // the subject help on the left, the standard buttons on the right; what a
    // descendant adds to the panel is put in order when the dialog is created
    Knopfleiste = new QHBoxLayout(Panel_X);
    Knopfleiste->setContentsMargins(4, 3, 8, 3);
    Knopfleiste->setSpacing(10);
    Button_FHelp->setFixedSize(31, 31);
    Knopfleiste->addWidget(Button_FHelp);
    Knopfleiste->addStretch(1);
    for (TQZBitBtn *b : {Button_OK, Button_Cancel, BitBtn_Std_Help}) {
        b->setMinimumSize(b == BitBtn_Std_Help ? 64 : 93, 31);
        Knopfleiste->addWidget(b);
    }

    // Enter presses the focused button, elsewhere OK; Escape cancels
    for (QPushButton *b : std::initializer_list<QPushButton *> {Button_OK, Button_Cancel, BitBtn_Std_Help})
        b->setAutoDefault(true);
    Button_FHelp->setAutoDefault(false);
    Button_OK->setDefault(true);
    setTabOrder(Button_OK, Button_Cancel);
    setTabOrder(Button_Cancel, BitBtn_Std_Help);
    resize(587, 300);
}

QHBoxLayout *TForm_StdDlg::Dateinamenzeile(QWidget *Rahmen, QLineEdit *&Feld, QToolButton *&Knopf)
{
    auto *zeile = new QHBoxLayout;
    Feld = new QLineEdit(Rahmen);
    Feld->setObjectName(QStringLiteral("Ed_DateiPfadName"));
    Knopf = new QToolButton(Rahmen);
    Knopf->setObjectName(QStringLiteral("SB_SaveDialog"));
    Knopf->setText(QStringLiteral("..."));
    Knopf->setToolTip(QStringLiteral(" Verzeichnis und Dateiname wählen "));
    zeile->addWidget(Feld, 1);
    zeile->addWidget(Knopf);
    return zeile;
}

QPushButton *TForm_StdDlg::Standardknopf() const
{
    return Button_OK->isVisible() && Button_OK->isEnabled() ? Button_OK : nullptr;
}

void TForm_StdDlg::FormCreate()
{
    TForm_Std::FormCreate();
    Buttons_Anordnen();
    Knoepfe_Einordnen();
    // content that grows takes the room; the stretch below it only fills
    // what fixed content leaves
    for (int i = 0; i < Hauptlayout->count(); ++i)
        if (Hauptlayout->itemAt(i)->spacerItem())
            Hauptlayout->setStretch(i, 0);
}

void TForm_StdDlg::Hoehe_Dem_Inhalt_Anpassen()
{
    // content that does not grow: no empty band below it
    const int ende = Hauptlayout->indexOf(Panel_X);
    for (int i = 0; i < ende; ++i) {
        QLayoutItem *item = Hauptlayout->itemAt(i);
        if (!item->spacerItem() && !item->isEmpty() && (item->expandingDirections() & Qt::Vertical))
            return;
    }
    Hauptlayout->activate();
    const int hoehe = qMax(Hauptlayout->sizeHint().height(), minimumHeight());
    if (hoehe < height())
        resize(width(), hoehe);
}

void TForm_StdDlg::Knoepfe_Einordnen()
{
    // buttons a descendant placed on the panel by hand: those left of where
    // OK stood in the designed dialog after the subject help, the others
    // before OK, each side in the order of their places
    QList<QWidget *> links;
    QList<QWidget *> rechts;
    for (QWidget *w : Panel_X->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow() || Knopfleiste->indexOf(w) >= 0)
            continue;
        (w->x() < kOK_Entwurfsort ? links : rechts) << w;
    }
    const auto nachOrt = [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); };
    std::stable_sort(links.begin(), links.end(), nachOrt);
    std::stable_sort(rechts.begin(), rechts.end(), nachOrt);
    int stelle = Knopfleiste->indexOf(Button_FHelp) + 1;
    for (QWidget *w : links)
        Knopfleiste->insertWidget(stelle++, w);
    stelle = Knopfleiste->indexOf(Button_OK);
    for (QWidget *w : rechts)
        Knopfleiste->insertWidget(stelle++, w);
}

void TForm_StdDlg::showEvent(QShowEvent *e)
{
    TForm_Std::showEvent(e);
    // a dialog that asks the person is never covered by a wait window (the
    // window of its own stays on top); the work waits for the answer anyway
    if (isWindow() && isModal())
        qz::Wartefenster_Verbergen();
    if (m_zentriert || !isWindow())
        return;
    m_zentriert = true;
    Hoehe_Dem_Inhalt_Anpassen();
    qz::An_Bildschirm_Anpassen(this, Hauptlayout, Panel_X);
    qz::Zentriere_Auf_Bildschirm(this);
    qz::An_Bildschirm_Anpassen(this, Hauptlayout, Panel_X); // the frame into the free area
}

void qz::Zentriere_Auf_Bildschirm(QWidget *fenster)
{
    if (const QScreen *s = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen()) {
        QRect r = fenster->frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        fenster->move(r.topLeft());
    }
}

void TForm_StdDlg::keyPressEvent(QKeyEvent *e)
{
    QDialog::keyPressEvent(e); // Escape cancels
}
