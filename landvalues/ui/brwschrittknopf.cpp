/*
 * Shows a push button's caption in a word-wrapping label laid over it, since QPushButton does not
 * wrap its own text. The button's own text stays unset, so the class supplies what would hang on
 * it: the mnemonic, the accessible name and the size. Setze_Beschriftung feeds all of these from
 * one string.
 */
#include "landvalues/ui/brwschrittknopf.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QShortcut>

namespace qz::brw {

namespace {
constexpr int bskRand = 6;
constexpr int bskBreite = 230;
} // namespace

BRWSchrittknopf::BRWSchrittknopf(QWidget *parent)
    : QPushButton(parent)
    , m_text(new QLabel(this))
    , m_kuerzel(new QShortcut(this))
{
    m_text->setObjectName(QStringLiteral("Beschriftung"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    // Without this the label would take the mouse events meant for the button under it.
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(bskRand, bskRand / 2, bskRand, bskRand / 2);
    l->addWidget(m_text);
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
    m_kuerzel->setContext(Qt::WindowShortcut);
    connect(m_kuerzel, &QShortcut::activated, this, [this] {
        if (isEnabled() && isVisible())
            animateClick();
    });
}

void BRWSchrittknopf::Setze_Beschriftung(const QString &Text)
{
    // the label shows the caption without its mnemonic sign
    QString ohne = Text;
    // Removes each & that no other & follows: "&Weiter" becomes "Weiter", and "A && B" becomes "A
    // & B".
    ohne.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    m_text->setText(ohne);
    m_kuerzel->setKey(QKeySequence::mnemonic(Text));
    setAccessibleName(ohne);
    updateGeometry();
}

QString BRWSchrittknopf::Beschriftung() const
{
    return m_text->text();
}

int BRWSchrittknopf::heightForWidth(int Breite) const
{
    // The label has 6 pixels less on either side and 3 less above and below: at width 230 it wraps
    // at 218, and 6 are added to its height.
    return m_text->heightForWidth(Breite - 2 * bskRand) + bskRand;
}

QSize BRWSchrittknopf::sizeHint() const
{
    return {bskBreite, heightForWidth(bskBreite)};
}

QSize BRWSchrittknopf::minimumSizeHint() const
{
    return {bskBreite / 2, fontMetrics().height() + bskRand};
}

void BRWSchrittknopf::changeEvent(QEvent *e)
{
    QPushButton::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        m_text->setEnabled(isEnabled());
}

} // namespace qz::brw
