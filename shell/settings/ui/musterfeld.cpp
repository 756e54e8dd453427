/*
 * Builds shared dialog pieces: a white sample box on a carrier that draws its shadow, a
 * right-aligned button row, and the OK and Abbrechen pair. The carrier becomes the box's parent,
 * so a dialog lays out the carrier and fills the box.
 */
#include "shell/settings/ui/musterfeld.h"

#include "widgets/controls/ui/tqzbitbtn.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qz::einstellungen {

namespace {

constexpr int kSchatten = 4; // offset of the shadow, pixels

// Holds the box and keeps its shadow the box's size, offset to the lower
// right; the layout leaves room for the offset.
class Schattentraeger : public QFrame
{
public:
    Schattentraeger(QWidget *parent, QFrame *box)
        : QFrame(parent)
    {
        m_schatten = new QFrame(this);
        // A plain child widget does not paint its Window colour unless this is set.
        m_schatten->setAutoFillBackground(true);
        QPalette p = m_schatten->palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        m_schatten->setPalette(p);
        auto *l = new QGridLayout(this);
        // The free strip at the right and bottom is where the shadow shows.
        l->setContentsMargins(0, 0, kSchatten, kSchatten);
        l->addWidget(box, 0, 0);
        box->setParent(this);
        box->raise();
    }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QFrame::resizeEvent(e);
        // A carrier of 104 x 54 puts the box at 0,0 and the shadow at 4,4, both 100 x 50.
        m_schatten->setGeometry(rect().adjusted(kSchatten, kSchatten, 0, 0));
        m_schatten->lower();
    }

private:
    QFrame *m_schatten;
};

} // namespace

QFrame *Musterfeld(QWidget *dialog, QFrame *&traeger, QSize mindestens)
{
    auto *box = new QFrame(dialog);
    box->setFrameShape(QFrame::Box);
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, Qt::white);
    box->setPalette(p);
    box->setMinimumSize(mindestens);
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(4, 4, 4, 4);
    traeger = new Schattentraeger(dialog, box);
    return box;
}

QBoxLayout *Knopfzeile(const QList<QWidget *> &knoepfe)
{
    // The row has no parent yet; the layout it is added to takes it over.
    auto *zeile = new QHBoxLayout;
    zeile->addStretch(1);
    for (QWidget *k : knoepfe)
        zeile->addWidget(k);
    return zeile;
}

void OK_Und_Abbrechen(QWidget *dialog, TQZBitBtn *&ok, TQZBitBtn *&abbrechen)
{
    ok = new TQZBitBtn(dialog);
    ok->SetKind(bkOK);
    ok->SetModalResult(qz::ModalResult::None);
    ok->setText(QStringLiteral("&OK"));
    ok->setToolTip(QStringLiteral(" Einstellungen übernehmen "));
    abbrechen = new TQZBitBtn(dialog);
    abbrechen->SetKind(bkCancel);
    abbrechen->setText(QStringLiteral("&Abbrechen"));
    abbrechen->setToolTip(QStringLiteral(" Einstellungen nicht übernehmen "));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them.
    ok->setAutoDefault(false);
    abbrechen->setAutoDefault(false);
}

} // namespace qz::einstellungen
