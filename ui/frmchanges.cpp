// Tidy > Show Changes: the window.

#include "frmchanges.h"

#include "dialogsupport.h"
#include "frame.h"
#include "textbox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A changed text as the view shows it: a line break, which has no mark of its
// own, is shown as "↵", followed by the break itself where the text goes on
// on a new line.
QString shownChanged(const QString &text, bool keepBreaks)
{
    constexpr QChar LineBreakMark = u'\u21B5';
    QString shown = TextBox::viewText(text);
    shown.replace(QChar::ParagraphSeparator,
                  keepBreaks ? QString(LineBreakMark) + QChar::ParagraphSeparator
                             : QString(LineBreakMark));
    return shown;
}
// How much of a change the line under the view quotes.
constexpr qsizetype QuotedLength = 60;

// A red or green that reads on the palette's own base: dark ink on a light
// base, light ink on a dark one, over a faint tint of the same hue.
struct Marking
{
    QColor ink;
    QColor tint;
};

Marking markingFor(const QPalette &palette, int hue)
{
    const QColor base = palette.color(QPalette::Base);
    const bool darkBase = base.lightness() < 128;
    const QColor ink = QColor::fromHsl(hue, 200, darkBase ? 190 : 70);
    constexpr double TintShare = 0.18;
    const QColor tint = QColor::fromRgbF(
        float(base.redF() * (1 - TintShare) + ink.redF() * TintShare),
        float(base.greenF() * (1 - TintShare) + ink.greenF() * TintShare),
        float(base.blueF() * (1 - TintShare) + ink.blueF() * TintShare));
    return {ink, tint};
}

// Where a view line runs past LongLine characters, a line break goes in
// after its next blank (or at twice the length, where there is none):
// Qt's text widget lays out a whole line at once, which takes seconds for a
// megabyte that the commands put on one line, formats and all. The breaks'
// places in the text before they went in are returned, in order.
std::vector<int> breakLongLines(QString &view)
{
    constexpr int LongLine = 4000;
    std::vector<int> breaks;
    int lineStart = 0;
    for (int at = 0; at < view.size(); ++at) {
        if (view[at] == QChar::ParagraphSeparator) {
            lineStart = at + 1;
        } else if (at - lineStart >= LongLine && at + 1 < view.size()
                   && (view[at] == u' ' || at - lineStart >= 2 * LongLine)
                   && !view[at].isHighSurrogate()) {
            breaks.push_back(at + 1);
            lineStart = at + 1;
        }
    }
    if (breaks.empty())
        return breaks;
    QString broken;
    broken.reserve(view.size() + qsizetype(breaks.size()));
    int from = 0;
    for (int at : breaks) {
        broken += QStringView(view).sliced(from, at - from);
        broken += QChar::ParagraphSeparator;
        from = at;
    }
    broken += QStringView(view).sliced(from);
    view = std::move(broken);
    return breaks;
}

} // namespace

// Marks the removed and inserted runs of the view, block by block, from the
// runs the comparison found.
class ChangeMarks : public QSyntaxHighlighter
{
public:
    struct Run
    {
        int start;
        int length;
        bool inserted;
    };

    explicit ChangeMarks(QTextDocument *view) : QSyntaxHighlighter(view) {}

    void setRuns(std::vector<Run> runs) { m_runs = std::move(runs); }

    void followPalette(const QPalette &palette)
    {
        const Marking removed = markingFor(palette, 0);
        const Marking inserted = markingFor(palette, 120);
        m_removed.setForeground(removed.ink);
        m_removed.setBackground(removed.tint);
        m_removed.setFontStrikeOut(true);
        m_inserted.setForeground(inserted.ink);
        m_inserted.setBackground(inserted.tint);
        m_inserted.setFontUnderline(true);
    }

protected:
    void highlightBlock(const QString &text) override
    {
        const int blockStart = currentBlock().position();
        // The block's paragraph separator belongs to it too.
        const int blockEnd = blockStart + int(text.size()) + 1;
        auto run = std::lower_bound(m_runs.begin(), m_runs.end(), blockStart,
                                    [](const Run &r, int at) { return r.start + r.length <= at; });
        for (; run != m_runs.end() && run->start < blockEnd; ++run) {
            const int from = std::max(run->start, blockStart);
            const int to = std::min(run->start + run->length, blockEnd);
            setFormat(from - blockStart, to - from, run->inserted ? m_inserted : m_removed);
        }
    }

private:
    std::vector<Run> m_runs;
    QTextCharFormat m_removed;
    QTextCharFormat m_inserted;
};

FrmChanges::FrmChanges(QWidget &mainWindow, CommandFrame &frame, TextBox &documentView)
    : QDialog(&mainWindow), m_frame(frame)
{
    setObjectName(QStringLiteral("frmChanges"));
    setWindowTitle(tr("Show Changes"));
    makeWindowOf(*this, mainWindow);

    m_lblSummary = named<QLabel>("lblSummary");
    m_lblSummary->setWordWrap(true);
    m_lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_txtChanges = named<QPlainTextEdit>("txtChanges");
    m_txtChanges->setReadOnly(true);
    m_txtChanges->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The edit area's face, at the size the user chose for it.
    m_txtChanges->setFont(documentView.font());
    m_txtChanges->setAccessibleName(tr("Changes"));
    m_txtChanges->document()->setUndoRedoEnabled(false);
    m_lblChange = named<QLabel>("lblChange");
    m_lblChange->setWordWrap(true);
    m_lblChange->setTextFormat(Qt::PlainText);
    m_cmdPrevious = named<QPushButton>("cmdPrevious", tr("&Previous Change"));
    m_cmdNext = named<QPushButton>("cmdNext", tr("&Next Change"));
    auto *close = named<QPushButton>("cmdClose", tr("&Close"));
    connect(m_cmdPrevious, &QPushButton::clicked, this, &FrmChanges::cmdPrevious_Click);
    connect(m_cmdNext, &QPushButton::clicked, this, &FrmChanges::cmdNext_Click);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_lblChange, 1);
    buttons->addWidget(m_cmdPrevious);
    buttons->addWidget(m_cmdNext);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblSummary);
    layout->addWidget(m_txtChanges, 1);
    layout->addLayout(buttons);
    resize(mainWindow.size());

    m_marks = new ChangeMarks(m_txtChanges->document());
    m_marks->followPalette(m_txtChanges->palette());
    m_followTimer.setSingleShot(true);
    m_followTimer.setInterval(200);
    connect(&m_followTimer, &QTimer::timeout, this, &FrmChanges::compare);
    connect(&frame, &CommandFrame::undoCopyChanged, &m_followTimer, qOverload<>(&QTimer::start));
    connect(&documentView, &TextBox::textChanged, &m_followTimer,
            qOverload<>(&QTimer::start));
    compare();
    m_txtChanges->setFocus();
}

FrmChanges::~FrmChanges() = default;

void FrmChanges::compare()
{
    const QString &before = m_frame.state().backupString;
    const QString &after = m_frame.text();
    if (m_compared && before == m_before && after == m_after)
        return;
    m_compared = true;
    m_before = before;
    m_after = after;
    m_diff = diffTexts(m_before, m_after);

    // The view text: the shared stretches as the edit area shows them, each
    // change's removed text and then its inserted text.
    QString view;
    view.reserve(m_after.size() + m_after.size() / 8);
    std::vector<ChangeMarks::Run> runs;
    m_spans.clear();
    auto addMarked = [&](const QString &text, bool inserted) {
        if (text.isEmpty())
            return;
        const QString shown = shownChanged(text, true);
        runs.push_back({int(view.size()), int(shown.size()), inserted});
        view += shown;
    };
    qsizetype shared = 0;
    for (const TextChange &change : m_diff.changes) {
        view += TextBox::viewText(m_before.mid(shared, change.oldStart - shared));
        const int start = int(view.size());
        addMarked(m_before.mid(change.oldStart, change.oldLength), false);
        addMarked(m_after.mid(change.newStart, change.newLength), true);
        m_spans.push_back({start, int(view.size()) - start});
        shared = change.oldStart + change.oldLength;
    }
    view += TextBox::viewText(m_before.mid(shared));

    // Lines of the view longer than the widget can lay out quickly are shown
    // in pieces, each one ending after a blank.
    const std::vector<int> breaks = breakLongLines(view);
    // A range starts after a break that goes in at its start, and holds
    // those that go in inside it.
    auto shift = [&breaks](int &start, int &length) {
        const int end = start + length;
        start += int(std::upper_bound(breaks.begin(), breaks.end(), start) - breaks.begin());
        length = end + int(std::lower_bound(breaks.begin(), breaks.end(), end) - breaks.begin())
            - start;
    };
    for (ChangeMarks::Run &run : runs)
        shift(run.start, run.length);
    for (Span &span : m_spans)
        shift(span.start, span.length);

    const int scrolled = m_txtChanges->verticalScrollBar()->value();
    m_marks->setRuns(std::move(runs));
    m_txtChanges->setPlainText(view);
    m_txtChanges->verticalScrollBar()->setValue(scrolled);
    m_lblSummary->setText(changeSummary(m_before, m_after, m_diff));
    m_txtChanges->setAccessibleDescription(m_lblSummary->text());
    showChange(std::min(m_current, int(m_spans.size()) - 1));
}

void FrmChanges::cmdNext_Click()
{
    showChange(std::min(m_current + 1, int(m_spans.size()) - 1));
}

void FrmChanges::cmdPrevious_Click()
{
    showChange(std::max(m_current - 1, 0));
}

void FrmChanges::showChange(int index)
{
    m_current = m_spans.empty() ? -1 : std::max(index, 0);
    m_cmdPrevious->setEnabled(m_current > 0);
    m_cmdNext->setEnabled(m_current + 1 < int(m_spans.size()));
    if (m_current < 0) {
        m_lblChange->clear();
        return;
    }
    const Span span = m_spans[size_t(m_current)];
    QTextCursor cursor(m_txtChanges->document());
    cursor.setPosition(span.start);
    cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
    m_txtChanges->setTextCursor(cursor);
    m_txtChanges->centerCursor();
    m_lblChange->setText(describedChange(m_current));
}

QString FrmChanges::describedChange(int index) const
{
    const TextChange &change = m_diff.changes[size_t(index)];
    auto quoted = [](const QString &text) {
        QString shown = shownChanged(text.left(QuotedLength), false);
        if (text.size() > QuotedLength)
            shown += u'\u2026';
        return u'\u201C' + shown + u'\u201D';
    };
    QStringList parts;
    if (change.oldLength > 0)
        parts << tr("removed %1").arg(quoted(m_before.mid(change.oldStart, change.oldLength)));
    if (change.newLength > 0)
        parts << tr("inserted %1").arg(quoted(m_after.mid(change.newStart, change.newLength)));
    return tr("Change %1 of %2: %3")
        .arg(index + 1)
        .arg(m_spans.size())
        .arg(parts.join(QLatin1String(", ")));
}

void FrmChanges::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        // The window may hear of the change before its palette, or its view's,
        // has taken it: the marks follow once it has.
        QMetaObject::invokeMethod(this, [this] {
            m_marks->followPalette(m_txtChanges->palette());
            m_marks->rehighlight();
        }, Qt::QueuedConnection);
    }
}
