/*
 * Gives dialogs a common frame: a button bar at the bottom with OK, Cancel and help, and a centred
 * position when first shown. The constructor builds the widgets, and FormCreate() arranges the
 * buttons after the base class has done its part.
 */
#include "shell/forms/ui/tform_stddlg.h"

#include "shell/controls/ui/buttonglyphs.h"
#include "shell/controls/ui/tqzbitbtn.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TForm_StdDlg::TForm_StdDlg(QWidget *owner)
    : TForm_Std(owner)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);

    Hauptlayout = new QVBoxLayout(this);
    Hauptlayout->setContentsMargins(0, 0, 0, 0);
    Hauptlayout->setSpacing(0);
    // The stretch takes the free height and keeps Panel_X at the bottom edge.
    Hauptlayout->addStretch(1);

    Panel_X = new QFrame(this);
    Panel_X->setObjectName(QStringLiteral("Panel_X"));
    Panel_X->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel_X->setFixedHeight(39);
    Hauptlayout->addWidget(Panel_X);

    // The buttons sit at fixed places in the panel, outside the layout: 4 above, 31 high and 4
    // below make up its height of 39.
    Button_OK = new TQZBitBtn(QStringLiteral("&OK"), Panel_X);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setGeometry(305, 4, 93, 31);
    Button_OK->SetModalResult(qz::ModalResult::Ok);
    Button_OK->SetGlyph(QLatin1String(qz::glyphInfo(bkOK).name), 2);

    Button_Cancel = new TQZBitBtn(Panel_X);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    Button_Cancel->SetKind(bkCancel);
    Button_Cancel->setText(QStringLiteral("&Abbrechen"));
    Button_Cancel->setGeometry(409, 4, 93, 31);

    BitBtn_Std_Help = new TQZBitBtn(QStringLiteral("&Hilfe"), Panel_X);
    BitBtn_Std_Help->setObjectName(QStringLiteral("BitBtn_Std_Help"));
    BitBtn_Std_Help->Style = bsNew;
    BitBtn_Std_Help->SetGlyph(QLatin1String(qz::glyphInfo(bkHelp).name), 2);
    BitBtn_Std_Help->setGeometry(513, 4, 64, 31);
    connect(BitBtn_Std_Help, &QPushButton::clicked, this, [this] { Starte_Hilfe(BitBtn_Std_Help); });

    Button_FHelp = new QPushButton(Panel_X);
    Button_FHelp->setObjectName(QStringLiteral("Button_FHelp"));
    Button_FHelp->setToolTip(QStringLiteral("fachbezogene Hilfe"));
    Button_FHelp->setIcon(qz::glyphIcon(QLatin1String(qz::glyphInfo(btnGlyphFachbezogeneHilfe).name), 2));
    Button_FHelp->setGeometry(4, 4, 31, 31);
    Button_FHelp->setFocusPolicy(Qt::NoFocus);
    Button_FHelp->setVisible(false);
    connect(Button_FHelp, &QPushButton::clicked, this, [this] { Starte_Fachhilfe(Button_FHelp); });

    // Enter presses the focused button, elsewhere OK; Escape cancels
    for (QPushButton *b : std::initializer_list<QPushButton *> {Button_OK, Button_Cancel, BitBtn_Std_Help})
        b->setAutoDefault(true);
    Button_FHelp->setAutoDefault(false);
    Button_OK->setDefault(true);
    setTabOrder(Button_OK, Button_Cancel);
    setTabOrder(Button_Cancel, BitBtn_Std_Help);
    resize(587, 300);
}

QPushButton *TForm_StdDlg::Standardknopf() const
{
    // isVisible() is also false while the dialog itself is hidden, so before the first show the
    // answer is null.
    return Button_OK->isVisible() && Button_OK->isEnabled() ? Button_OK : nullptr;
}

void TForm_StdDlg::FormCreate()
{
    TForm_Std::FormCreate();
    Buttons_Anordnen();
}

void TForm_StdDlg::showEvent(QShowEvent *e)
{
    TForm_Std::showEvent(e);
    // Centred once, so a dialog the user has moved keeps its place when shown again. An embedded
    // form is left alone and the flag stays unset.
    if (m_zentriert || !isWindow())
        return;
    m_zentriert = true;
    qz::Zentriere_Auf_Bildschirm(this);
}

void qz::Zentriere_Auf_Bildschirm(QWidget *fenster)
{
    if (const QScreen *s = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen()) {
        // The frame is included because move() places the frame's corner. With 1920 x 1040
        // available from 0,0, a frame of 587 x 300 lands at 666,370.
        QRect r = fenster->frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        fenster->move(r.topLeft());
    }
}

void TForm_StdDlg::keyPressEvent(QKeyEvent *e)
{
    // Calls QDialog directly, so a key handler in TForm_Std would be passed over.
    QDialog::keyPressEvent(e); // Escape cancels
}
