#pragma once

#include <QIconEngine>

#include <functional>
#include <optional>

namespace qz {

// An icon whose pictures are made when they are first drawn or asked for:
// the program's symbol and the main window's actions get their icons at the
// start, but the pictures (drawn text, theme lookups, glyph files) are only
// needed once a window system, a menu or the tool bar shows them.
class SpaeteIkone final : public QIconEngine
{
public:
    explicit SpaeteIkone(std::function<QIcon()> laden);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QString key() const override;
    QIconEngine *clone() const override;

private:
    const QIcon &ikone();

    std::function<QIcon()> m_laden;
    std::optional<QIcon> m_ikone;
};

} // namespace qz
