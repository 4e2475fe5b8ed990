/*
 * Loads an SVG picture, swaps one fixed ink colour in its bytes for a chosen one, and wraps the
 * result in an icon engine that renders the SVG afresh at each size asked for, never scaling a
 * stored bitmap. The engine keeps only the recoloured SVG bytes and builds a renderer on every
 * draw. A disabled pixmap is the normal drawing passed through the style. isDark compares the
 * lightness of text and window colours.
 */
#include "pictures.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace {

// Matched as raw bytes, so only this exact spelling in a file is recoloured; QColor::name gives
// the same lowercase #rrggbb form.
const QByteArray Ink = QByteArrayLiteral("#2b2b2b");

class InkedIconEngine : public QIconEngine
{
public:
    explicit InkedIconEngine(QByteArray svg) : m_svg(std::move(svg)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        QSvgRenderer(m_svg).render(painter, rect);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // QIcon asks in device pixels: `size` already holds the scale.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        QPixmap drawn(size);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            QSvgRenderer(m_svg).render(&painter, QRectF(QPointF(0, 0), QSizeF(drawn.size())));
        }
        // The pixmap is already drawn at device size; the ratio makes it paint at its logical
        // size, so a 64-pixel pixmap at scale 2 covers 32 logical pixels.
        drawn.setDevicePixelRatio(scale);
        if (mode != QIcon::Disabled)
            return drawn;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, drawn, &option);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new InkedIconEngine(m_svg); }
    QString key() const override { return QStringLiteral("inked-svg"); }

private:
    QByteArray m_svg;
};

} // namespace

QIcon inkedIcon(const QString &svgPath, const QColor &ink)
{
    QFile file(svgPath);
    // An unreadable file gives a null icon rather than an error.
    if (!file.open(QIODevice::ReadOnly))
        return QIcon();
    QByteArray svg = file.readAll();
    svg.replace(Ink, ink.name().toLatin1());
    return QIcon(new InkedIconEngine(svg));
}

bool isDark(const QPalette &palette)
{
    return palette.color(QPalette::WindowText).lightness()
        > palette.color(QPalette::Window).lightness();
}
