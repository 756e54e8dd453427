/*
 * Shows one or two SQL texts above a row of buttons. The layout sizes the area m_flaeche and the
 * button row, while Anordnen places the two memos inside that area by hand. Anordnen runs again on
 * showing, on resizing the dialog and on resizing the area, which the event filter reports. It
 * reads Einzelansicht each time, so the flag should be set before the window is shown.
 */
#include "core/ui/tformsqlbildschirm.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Without wrapping, the SQL keeps its own line breaks and long lines scroll sideways. The constant
// scroll bars keep both text areas the same size whatever their content.
QPlainTextEdit *neuesMemo(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

} // namespace

TFormSQLBildschirm::TFormSQLBildschirm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSQLBildschirm"));
    setWindowTitle(QStringLiteral("SQL"));

    // the two texts are placed by hand (Anordnen), the buttons below them
    m_flaeche = new QWidget(this);
    // The memos are children of the area, so Anordnen can count their coordinates from its top
    // left corner.
    MemoAlt = neuesMemo(m_flaeche);
    MemoAlt->setObjectName(QStringLiteral("MemoAlt"));
    MemoNeu = neuesMemo(m_flaeche);
    MemoNeu->setObjectName(QStringLiteral("MemoNeu"));
    // The layout can resize the area after the dialog's own resize event, hence the filter. It is
    // installed once both memos exist, because Anordnen uses them.
    m_flaeche->installEventFilter(this);

    Button_CopyAlt = new QPushButton(QStringLiteral("Copy Alt"), this);
    Button_CopyNeu = new QPushButton(QStringLiteral("Copy Neu"), this);
    Button_Schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    Button_Schliessen->setDefault(true);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Button_CopyAlt);
    knoepfe->addWidget(Button_CopyNeu);
    knoepfe->addStretch(1);
    knoepfe->addWidget(Button_Schliessen);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    // The stretch of 1 gives spare height to the texts and not to the button row.
    layout->addWidget(m_flaeche, 1);
    auto *knopfZeile = new QWidget(this);
    knoepfe->setContentsMargins(6, 0, 6, 0);
    knopfZeile->setLayout(knoepfe);
    layout->addWidget(knopfZeile);

    connect(Button_CopyAlt, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(MemoAlt->toPlainText()); });
    connect(Button_CopyNeu, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(MemoNeu->toPlainText()); });
    connect(Button_Schliessen, &QPushButton::clicked, this, &QDialog::accept);

    resize(784, 587);
}

// Gives both memos the same width even if the area's width is odd: at 785 each gets 392, the right
// one starts at 393 and one pixel stays free between them.
void TFormSQLBildschirm::Anordnen()
{
    const int breite = m_flaeche->width();
    const int hoehe = m_flaeche->height();
    if (Einzelansicht) {
        MemoNeu->hide();
        MemoAlt->setGeometry(0, 0, breite, hoehe);
        return;
    }
    const int halb = breite / 2;
    MemoNeu->show();
    MemoAlt->setGeometry(0, 0, halb, hoehe);
    MemoNeu->setGeometry(breite - halb, 0, halb, hoehe);
}

void TFormSQLBildschirm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show from the program centres the window; one from the window system, such as
    // restoring it from the taskbar, leaves it where the person put it.
    if (!event->spontaneous()) {
        if (QScreen *bildschirm = screen()) {
            QRect r = frameGeometry();
            r.moveCenter(bildschirm->availableGeometry().center());
            move(r.topLeft());
        }
    }
    Anordnen();
}

void TFormSQLBildschirm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Anordnen();
}

bool TFormSQLBildschirm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_flaeche && event->type() == QEvent::Resize)
        Anordnen();
    return QDialog::eventFilter(watched, event);
}
