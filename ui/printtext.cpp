#include "printtext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

bool printText(QPrinter &printer, const QString &text)
{
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal lineHeight = metrics.lineSpacing();
    const qreal pageWidth = printer.width();
    const qreal pageHeight = printer.height();
    // A lone CR or LF also ends a line on paper; drawn as a character it
    // would be an invisible mark or a box.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0 && !printer.newPage())
            return false;
        qreal y = 0;
        for (const QString &line : lines) {
            if (y > 0 && y + lineHeight > pageHeight) {
                if (!printer.newPage())
                    return false;
                y = 0;
            }
            painter.drawText(QRectF(0, y, pageWidth, lineHeight), flags, line);
            y += lineHeight;
        }
    }
    return painter.end();
}
