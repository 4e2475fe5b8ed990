#include "emailformat.h"

// The steps are: remove every ">", turn each CR LF into a space and each tab
// into a space, make runs of spaces one space, trim. Each step keeps the
// next one's view of the text simple, so they run together in one pass:
// - ">" goes first, so a CR and an LF with only ">" between them are a line
//   break;
// - a space never forms a CR LF, so the pairs are those of one left-to-right
//   scan;
// - once the pairs are spaces no CR LF is left, so only runs of spaces and
//   the ends remain for the spaces to tidy.
QString emailFormat(QString text)
{
    const qsizetype n = text.size();
    const QChar *in = text.constData();
    QString out(n, Qt::Uninitialized);
    QChar *write = out.data();
    QChar *const start = write;

    auto emitSpace = [&] {
        if (write != start && write[-1] != u' ')
            *write++ = u' ';
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = in[i];
        // Letters and everything else above ">" go straight through.
        if (c.unicode() > u'>') {
            *write++ = c;
            continue;
        }
        switch (c.unicode()) {
        case u'>':
            break;
        case u' ':
        case u'\t':
            emitSpace();
            break;
        case u'\r': {
            qsizetype next = i + 1;
            while (next < n && in[next] == u'>')
                ++next;
            if (next < n && in[next] == u'\n') {
                emitSpace();
                i = next;
            } else {
                *write++ = c;
            }
            break;
        }
        default:
            *write++ = c;
        }
    }
    if (write != start && write[-1] == u' ')
        --write;
    out.truncate(write - start);
    return out;
}
