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
    // A lone CR or LF also ends a line on paper; drawn as a character it
    // would be an invisible mark or a box.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // The first line of each page: a full page continues on the next.
    const qsizetype linesPerPage =
        std::max<qsizetype>(1, qsizetype(printer.height() / lineHeight));
    QList<qsizetype> pageStarts;
    for (qsizetype start = 0; start < lines.size(); start += linesPerPage)
        pageStarts << start;

    // The pages the dialog chose, counted from 1, all where it chose none.
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = range ? printer.fromPage() : 1;
    const int last = range ? std::min<int>(printer.toPage(), int(pageStarts.size()))
                           : int(pageStarts.size());
    // Collated, each copy is the whole range in turn; otherwise each page
    // comes out as often as there are copies before the next one.
    QList<int> sequence;
    const bool collate = printer.collateCopies();
    for (int outer = 0; outer < (collate ? copies : last - first + 1); ++outer)
        for (int inner = 0; inner < (collate ? last - first + 1 : copies); ++inner)
            sequence << first + (collate ? inner : outer);

    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;
    for (qsizetype printed = 0; printed < sequence.size(); ++printed) {
        if (printed > 0 && !printer.newPage())
            return false;
        const qsizetype start = pageStarts[sequence[printed] - 1];
        const qsizetype end = std::min(start + linesPerPage, lines.size());
        for (qsizetype line = start; line < end; ++line)
            painter.drawText(QRectF(0, (line - start) * lineHeight, pageWidth, lineHeight), flags,
                             lines[line]);
    }
    return painter.end();
}
