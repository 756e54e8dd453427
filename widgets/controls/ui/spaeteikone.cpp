/*
 * Holds back the making of an icon until something needs it: the calls that need the picture go
 * through ikone(), which runs the given function once and keeps its result.
 */
#include "widgets/controls/ui/spaeteikone.h"

#include <QPainter>

namespace qz {

SpaeteIkone::SpaeteIkone(std::function<QIcon()> laden)
    : m_laden(std::move(laden))
{ }

const QIcon &SpaeteIkone::ikone()
{
    // The function must be set, since calling an empty std::function throws. Even isNull() and
    // iconName() get here and so make the icon.
    if (!m_ikone)
        m_ikone = m_laden();
    return *m_ikone;
}

void SpaeteIkone::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    ikone().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize SpaeteIkone::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return ikone().actualSize(size, mode, state);
}

QPixmap SpaeteIkone::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return ikone().pixmap(size, mode, state);
}

QPixmap SpaeteIkone::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    return ikone().pixmap(size, scale, mode, state);
}

QList<QSize> SpaeteIkone::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return ikone().availableSizes(mode, state);
}

QString SpaeteIkone::iconName()
{
    return ikone().name();
}

bool SpaeteIkone::isNull()
{
    return ikone().isNull();
}

QString SpaeteIkone::key() const
{
    return QStringLiteral("SpaeteIkone");
}

QIconEngine *SpaeteIkone::clone() const
{
    // Copies the function and, if already made, the icon; a copy taken earlier runs the function
    // for itself.
    return new SpaeteIkone(*this);
}

} // namespace qz
