/*
 * Implements a multi-line text editor on a scroll area: the text and its selection live in
 * m_document, the wrapped rows in m_rows, and the widget adds caret, anchor, painting, keys, input
 * methods, mouse and drag and drop. Edits other than setText go through replace, which changes the
 * document, tells m_rows the changed stretch, puts the caret after the new text and informs
 * assistive tools; selection changes go through changeSelectionTo. afterSelectionChange then
 * scrolls to the caret and restarts the blink. Line breaks are CR LF pairs: the caret never stands
 * inside one, and assistive tools read each pair as one LF.
 */
#include "textbox.h"

#include "linebreaks.h"
#include "windowstate.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

const QChar CR = QLatin1Char('\r');
const QChar LF = QLatin1Char('\n');
// Room around the text, as text widgets leave it.
constexpr int Margin = 4;
// How much text around the caret an input method is shown.
constexpr int SurroundingReach = 1024;

// The caret and the anchor never stand between the CR and the LF of a line
// break, so typing never splits one: a document position there (a selection
// set through SelStart may start there) stands before the break.
int caretPlace(const QString &text, int position)
{
    // Example: in "ab\r\ncd", position 3 lies between the CR at 2 and the LF at 3; a break starts
    // at 2, so 3 becomes 2.
    return isLineBreakAt(text, position - 1) ? position - 1 : position;
}

// The caret steps over what a reader takes for one character: a line break,
// a letter with its accents, a surrogate pair, a flag, an emoji sequence.
// Only a stretch around the caret is looked at; no such character is longer.
constexpr int LongestCharacter = 64;

// At or past the end the size comes back. Only up to 64 units from i are searched; with no
// boundary found the whole stretch is one step. CR LF is one grapheme, so from a CR the caret
// moves two units.
int nextPlace(const QString &text, int i)
{
    if (i >= text.size())
        return int(text.size());
    const QString around = text.mid(i, LongestCharacter);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, around);
    const qsizetype next = characters.toNextBoundary();
    return i + int(next > 0 ? next : around.size());
}

int previousPlace(const QString &text, int i)
{
    if (i <= 0)
        return 0;
    // Looks at the up to 64 units ending at i and steps back one grapheme boundary from their end;
    // with none found it returns the stretch's start.
    const int from = std::max(0, i - LongestCharacter);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.mid(from, i - from));
    characters.toEnd();
    const qsizetype previous = characters.toPreviousBoundary();
    return previous >= 0 ? from + int(previous) : from;
}

// Word moves stop where the kind of character changes: blanks, letters and
// digits, and everything else; a line break is a stop of its own.
enum class CharKind { Blank, LineBreak, Word, Other };

CharKind kindOf(QChar c)
{
    // CR and LF are tested before isSpace, which would count them as blanks. Marks count as word
    // characters, so accents stay with their letters, and so does the underscore.
    if (c == CR || c == LF)
        return CharKind::LineBreak;
    if (c.isSpace())
        return CharKind::Blank;
    if (c.isLetterOrNumber() || c.isMark() || c == u'_')
        return CharKind::Word;
    return CharKind::Other;
}

int nextWordStart(const QString &text, int i)
{
    const int n = int(text.size());
    if (i >= n)
        return n;
    // Skips the run of the first character's kind, then any blanks. A line break is one step and
    // ends the run at once. Example: in "ab  cd" from 0 the run ends at 2 and the blanks at 4; in
    // "ab\r\n  cd" from 2 the break gives 4 and the blanks 6.
    const CharKind kind = kindOf(text[i]);
    if (kind == CharKind::LineBreak)
        i = nextPlace(text, i);
    while (i < n && kind != CharKind::LineBreak && kindOf(text[i]) == kind)
        ++i;
    while (i < n && kindOf(text[i]) == CharKind::Blank)
        ++i;
    return i;
}

int previousWordStart(const QString &text, int i)
{
    // Blanks before i are skipped first, then the run of one kind; a line break alone is one step
    // back. Example: in "ab  cd" from 6 the result is 4, from 4 it is 0.
    while (i > 0 && kindOf(text[i - 1]) == CharKind::Blank)
        --i;
    if (i == 0)
        return 0;
    const CharKind kind = kindOf(text[i - 1]);
    if (kind == CharKind::LineBreak)
        return previousPlace(text, i);
    while (i > 0 && kindOf(text[i - 1]) == kind)
        --i;
    return i;
}

int modifierMask(Qt::KeyboardModifiers modifiers)
{
    // Turns Qt's modifiers into the mask bits that onKeyDown and classifyKeyDown take as their
    // shift argument.
    int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier) mask |= CtrlMask;
    if (modifiers & Qt::AltModifier) mask |= AltMask;
    if (modifiers & Qt::MetaModifier) mask |= MetaMask;
    return mask;
}

enum class Motion {
    NextPlace, PreviousPlace, NextWord, PreviousWord, NextRow, PreviousRow,
    RowStart, RowEnd, DocumentStart, DocumentEnd, NextPage, PreviousPage
};

// moveByKey takes the first row whose standard key the event matches, so where two standard keys
// share a binding on a platform the earlier row wins.
const struct {
    QKeySequence::StandardKey key;
    Motion motion;
    bool select;
} Moves[] = {
    {QKeySequence::MoveToNextChar, Motion::NextPlace, false},
    {QKeySequence::MoveToPreviousChar, Motion::PreviousPlace, false},
    {QKeySequence::MoveToNextWord, Motion::NextWord, false},
    {QKeySequence::MoveToPreviousWord, Motion::PreviousWord, false},
    {QKeySequence::MoveToNextLine, Motion::NextRow, false},
    {QKeySequence::MoveToPreviousLine, Motion::PreviousRow, false},
    {QKeySequence::MoveToStartOfLine, Motion::RowStart, false},
    {QKeySequence::MoveToEndOfLine, Motion::RowEnd, false},
    {QKeySequence::MoveToStartOfDocument, Motion::DocumentStart, false},
    {QKeySequence::MoveToEndOfDocument, Motion::DocumentEnd, false},
    {QKeySequence::MoveToNextPage, Motion::NextPage, false},
    {QKeySequence::MoveToPreviousPage, Motion::PreviousPage, false},
    {QKeySequence::SelectNextChar, Motion::NextPlace, true},
    {QKeySequence::SelectPreviousChar, Motion::PreviousPlace, true},
    {QKeySequence::SelectNextWord, Motion::NextWord, true},
    {QKeySequence::SelectPreviousWord, Motion::PreviousWord, true},
    {QKeySequence::SelectNextLine, Motion::NextRow, true},
    {QKeySequence::SelectPreviousLine, Motion::PreviousRow, true},
    {QKeySequence::SelectStartOfLine, Motion::RowStart, true},
    {QKeySequence::SelectEndOfLine, Motion::RowEnd, true},
    {QKeySequence::SelectStartOfDocument, Motion::DocumentStart, true},
    {QKeySequence::SelectEndOfDocument, Motion::DocumentEnd, true},
    {QKeySequence::SelectNextPage, Motion::NextPage, true},
    {QKeySequence::SelectPreviousPage, Motion::PreviousPage, true},
};

bool isTypedText(const QString &text)
{
    // Tabs and everything from space up, except DEL, count as typed; control characters a key may
    // carry, such as those of Ctrl+letter, CR or escape, never reach the text, and empty text is
    // not typed.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7f);
    });
}

} // namespace

TextBox::TextBox(QWidget *parent) : QAbstractScrollArea(parent), m_widths(font())
{
    // Horizontal scrolling stays off because rows wrap to the viewport width.
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row height is the font height rounded up, at least 1, so the divisions by it in
    // visibleRows and positionAt never divide by zero.
    m_rowHeight = std::max(1, int(std::ceil(QFontMetricsF(font()).height())));
    layOutAll();
}

TextBox::~TextBox() = default;

QString TextBox::viewText(const QString &documentText)
{
    QString view;
    view.reserve(documentText.size());
    // Each CR LF becomes one paragraph separator and every other character goes through standIn,
    // so a view position is the document position less one for each earlier line break.
    for (qsizetype i = 0; i < documentText.size(); ++i) {
        if (isLineBreakAt(documentText, i)) {
            view += QChar::ParagraphSeparator;
            ++i;
        } else {
            view += standIn(documentText[i]);
        }
    }
    return view;
}

QString TextBox::readingText(const QString &text, int from, int to)
{
    // Assistive tools get an LF for each line break; a lone CR or LF passes through standIn like
    // any other character.
    QString reading = viewText(text.mid(from, to - from));
    reading.replace(QChar::ParagraphSeparator, LF);
    return reading;
}

int TextBox::readingOffset(const QString &text, int position)
{
    position = std::clamp(position, 0, int(text.size()));
    // Example: in "a\r\nb", position 3 (before b) has one CR LF to its left, so the offset is 2,
    // as in "a\nb"; position 2, between CR and LF, also gives 2.
    return position - int(QStringView(text).left(position).count(u"\r\n"));
}

int TextBox::positionOfReadingOffset(const QString &text, int offset)
{
    int position = 0;
    // Walks from the start taking two units for a line break and one otherwise; an offset past the
    // end stops at the size. Example: "a\r\nb" with offset 2 gives 0, then 1, then 3.
    for (; offset > 0 && position < text.size(); --offset)
        position += isLineBreakAt(text, position) ? 2 : 1;
    return position;
}

void TextBox::setText(const QString &text)
{
    // The old text is copied only while assistive tools are active, as announceChange alone reads
    // it.
    const QString before = QAccessible::isActive() ? Text() : QString();
    m_document.setText(text);
    m_anchor = m_caret = 0;
    // -1 means no column remembered; the next vertical move measures the caret's x afresh.
    m_desiredX = -1;
    // The whole text is laid out anew rather than updated, and the view returns to the top.
    layOutAll();
    verticalScrollBar()->setValue(0);
    announceChange(before, 0, int(before.size()), int(text.size()));
    afterSelectionChange();
    emit textChanged();
}

void TextBox::setSelStart(int start)
{
    m_document.setSelStart(start);
    // The widget's anchor and caret both follow the document's start, moved before a line break if
    // it falls inside one.
    m_anchor = m_caret = caretPlace(Text(), m_document.SelStart());
    m_desiredX = -1;
    afterSelectionChange();
}

void TextBox::setSelLength(int length)
{
    m_document.setSelLength(length);
    // The anchor stays at the start and the caret goes to the end, so a later Shift move extends
    // from the end.
    m_anchor = caretPlace(Text(), m_document.SelStart());
    m_caret = caretPlace(Text(), m_document.SelStart() + m_document.SelLength());
    m_desiredX = -1;
    afterSelectionChange();
}

void TextBox::setSelText(const QString &text)
{
    // Replaces the selection as the document reports it, not the widget's anchor and caret.
    replace(m_document.SelStart(), m_document.SelLength(), text);
}

void TextBox::select(int anchor, int caret)
{
    changeSelectionTo(anchor, caret);
}

void TextBox::replace(int start, int length, const QString &text)
{
    const int size = int(Text().size());
    // Out-of-range calls are cut to the text: on a 10-unit text, replace(8, 5, x) replaces units 8
    // and 9.
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    // Held only for assistive tools, as holding it costs a copy of the text.
    const QString before = QAccessible::isActive() ? Text() : QString();
    m_document.replace(start, length, text);
    // m_rows is told the start, old length and new length only after the document has changed.
    m_rows.update(start, length, int(text.size()));
    // The selection collapses after the inserted text, and the document is set to match before
    // afterSelectionChange reports it.
    m_anchor = m_caret = caretPlace(Text(), start + int(text.size()));
    m_document.select(m_caret, 0);
    m_desiredX = -1;
    updateScrollBar();
    // The text change is announced before afterSelectionChange reports the new caret, and
    // textChanged is emitted last, once all state agrees.
    announceChange(before, start, length, int(text.size()));
    afterSelectionChange();
    emit textChanged();
}

void TextBox::changeSelectionTo(int anchor, int caret, bool keepDesiredX)
{
    const int size = int(Text().size());
    // Both ends are clamped and kept out of line breaks; the document gets the ordered range, so
    // anchor 7 with caret 3 becomes select(3, 4).
    m_anchor = caretPlace(Text(), std::clamp(anchor, 0, size));
    m_caret = caretPlace(Text(), std::clamp(caret, 0, size));
    m_document.select(std::min(m_anchor, m_caret), std::abs(m_caret - m_anchor));
    // keepDesiredX keeps the remembered column across repeated Up and Down moves.
    if (!keepDesiredX)
        m_desiredX = -1;
    afterSelectionChange();
}

void TextBox::afterSelectionChange()
{
    // Runs after every caret or selection move: scroll to the caret, show it solid, repaint,
    // refresh the input method, then report selection and caret to assistive tools in reading
    // offsets.
    ensureCaretVisible();
    restartBlink();
    viewport()->update();
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    if (QAccessible::isActive()) {
        const QString &text = Text();
        QAccessibleTextSelectionEvent selected(
            this, readingOffset(text, m_document.SelStart()),
            readingOffset(text, m_document.SelStart() + m_document.SelLength()));
        QAccessible::updateAccessibility(&selected);
        QAccessibleTextCursorEvent moved(this, readingOffset(text, m_caret));
        QAccessible::updateAccessibility(&moved);
    }
}

void TextBox::announceChange(const QString &before, int start, int removed, int added)
{
    if (!QAccessible::isActive())
        return;
    // A CR or LF beside the change may have joined a neighbour into a line
    // break, or left one, which reads differently: the stretch told takes a
    // character more on each side, and never half a line break.
    const QString &after = Text();
    // Example: typing "\n" after "a\r" gives start 2, removed 0, added 1; the stretch told starts
    // at 1, with old text "\r" and new "\r\n", which reads as one LF.
    int from = std::max(0, start - 1);
    if (isLineBreakAt(before, from - 1) || isLineBreakAt(after, from - 1))
        --from;
    int beforeEnd = std::min(int(before.size()), start + removed + 1);
    int afterEnd = beforeEnd + added - removed;
    if (isLineBreakAt(before, beforeEnd - 1) || isLineBreakAt(after, afterEnd - 1)) {
        ++beforeEnd;
        ++afterEnd;
    }
    beforeEnd = std::min(beforeEnd, int(before.size()));
    afterEnd = std::min(afterEnd, int(after.size()));
    QAccessibleTextUpdateEvent changed(this, readingOffset(before, from),
                                       readingText(before, from, beforeEnd),
                                       readingText(after, from, afterEnd));
    QAccessible::updateAccessibility(&changed);
}

// Rows and scrolling.

void TextBox::layOutAll()
{
    // The usable width is the viewport less both margins and one pixel more, at least 1, so a
    // widget with no size yet still lays out.
    const qreal width = viewport()->width() - 2 * Margin - 1;
    m_rows.layOut(Text(), std::max<qreal>(width, 1), m_widths);
    updateScrollBar();
}

int TextBox::visibleRows() const
{
    // Whole rows only, at least one, so paging always moves.
    return std::max(1, (viewport()->height() - 2 * Margin) / m_rowHeight);
}

int TextBox::firstRow() const
{
    // The scroll bar counts rows, so its value is the top row's index.
    return verticalScrollBar()->value();
}

void TextBox::updateScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    // The range ends where the last row sits at the bottom; a document shorter than the view gives
    // 0 to 0.
    bar->setRange(0, std::max(0, m_rows.count() - visibleRows()));
    bar->setPageStep(visibleRows());
    bar->setSingleStep(1);
}

void TextBox::ensureCaretVisible()
{
    // Finding the caret's row may work rows out, and so change their count.
    const int row = m_rows.rowOf(m_caret);
    updateScrollBar();
    // Scrolls the least needed: a caret above the view becomes the top row, one below becomes the
    // bottom row. Example: 20 visible rows from 0 and the caret on row 25 give value 6.
    if (row < firstRow())
        verticalScrollBar()->setValue(row);
    else if (row >= firstRow() + visibleRows())
        verticalScrollBar()->setValue(row - visibleRows() + 1);
}

void TextBox::scrollContentsBy(int, int)
{
    // Painting starts from firstRow each time, so scrolling needs only a repaint.
    viewport()->update();
    // The input method's window follows the caret.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void TextBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    const qreal width = std::max<qreal>(viewport()->width() - 2 * Margin - 1, 1);
    // Rows are rewrapped only when the width changes; a height change alters only the visible
    // count and the scroll range.
    if (width != m_rows.width()) {
        // The row at the top stays at the top.
        const int top = m_rows.start(firstRow());
        m_rows.rewrap(width);
        // The old top row's first position is found again among the new rows.
        const int topRow = m_rows.rowOf(top);
        updateScrollBar();
        verticalScrollBar()->setValue(topRow);
    } else {
        updateScrollBar();
    }
}

void TextBox::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // A new font changes the character widths, the row height and every wrap; rewrapping at
        // the same width recomputes the rows with the new widths.
        m_widths = CharWidths(font());
        m_rowHeight = std::max(1, int(std::ceil(QFontMetricsF(font()).height())));
        m_rows.rewrap(m_rows.width());
        updateScrollBar();
        ensureCaretVisible();
        viewport()->update();
    }
}

// Drawing.

QPoint TextBox::rowOrigin(int row) const
{
    // Viewport coordinates: rows above the view get a negative y.
    return QPoint(Margin, Margin + (row - firstRow()) * m_rowHeight);
}

void TextBox::layOutRow(QTextLayout &layout, int row) const
{
    const QString &text = Text();
    const int start = m_rows.start(row);
    const int end = m_rows.end(row);
    // Each row is laid out on its own from its characters passed through standIn.
    QString shown(end - start, Qt::Uninitialized);
    for (int i = start; i < end; ++i)
        shown[i - start] = standIn(text[i]);
    layout.setText(shown);
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(m_widths.tabStop());
    // Every row of a line takes the direction of the program, so the rows
    // of one line never swap sides.
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    // Preedit text of an ongoing composition goes only into the caret's row, at the caret, with
    // the input method's formats shifted by that place.
    if (!m_preedit.isEmpty() && m_rows.rowOf(m_caret) == row) {
        // A caret past the row's end, as after a wrapped row's last character, is held at the row
        // end.
        const int at = std::min(m_caret, end) - start;
        layout.setPreeditArea(at, m_preedit);
        QList<QTextLayout::FormatRange> formats;
        for (const QInputMethodEvent::Attribute &attribute : m_preeditAttributes) {
            // Only text formats are drawn here; the cursor attribute is read in caretInRow.
            if (attribute.type != QInputMethodEvent::TextFormat)
                continue;
            const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
            if (format.isValid())
                formats.append({at + attribute.start, attribute.length, format});
        }
        layout.setFormats(formats);
    }
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(m_rows.width() + viewport()->width());
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

void TextBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // The rows in sight and the caret's are worked out first, which may
    // correct their count.
    m_rows.start(firstRow() + visibleRows());
    const int caretRow = m_rows.rowOf(m_caret);
    const int dropRow = m_dropPosition >= 0 ? m_rows.rowOf(m_dropPosition) : -1;
    if (verticalScrollBar()->maximum() != std::max(0, m_rows.count() - visibleRows()))
        updateScrollBar();
    const int first = firstRow();
    // One row beyond the visible count is drawn, so a row partly shown at the bottom appears.
    const int last = std::min(m_rows.count() - 1, first + visibleRows());
    const int selectionStart = m_document.SelStart();
    const int selectionEnd = selectionStart + m_document.SelLength();
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    painter.setPen(palette().color(QPalette::Text));
    for (int row = first; row <= last; ++row) {
        const QPoint origin = rowOrigin(row);
        // Rows outside the repaint rectangle are skipped, so a blink redraws only the caret's row.
        if (origin.y() > event->rect().bottom() || origin.y() + m_rowHeight < event->rect().top())
            continue;
        QTextLayout layout;
        layOutRow(layout, row);
        const int start = m_rows.start(row);
        const int end = m_rows.end(row);
        QList<QTextLayout::FormatRange> selections;
        // The selection is cut to the row and given in row-relative units.
        const int from = std::max(selectionStart, start);
        const int to = std::min(selectionEnd, end);
        if (to > from)
            selections.append({from - start, to - from, selected});
        layout.draw(&painter, origin, selections);
        // A selected line break shows as a selected blank after its row.
        if (selectionEnd > end && selectionStart <= end && row + 1 < m_rows.count()
            && !m_rows.wrapped(row)) {
            // The blank is one space wide at the row's end, drawn only where the row ends a line
            // rather than a wrap and the selection runs past that end.
            const qreal x = origin.x() + layout.lineAt(0).cursorToX(end - start);
            painter.fillRect(QRectF(x, origin.y(), QFontMetricsF(font()).horizontalAdvance(u' '),
                                    m_rowHeight),
                             selected.background());
        }
        // caretInRow gives -1 while the input method hides the caret.
        if (row == caretRow && hasFocus() && m_caretShown && caretInRow() >= 0)
            layout.drawCursor(&painter, origin, caretInRow(), 1);
        // The drop marker is drawn whatever the focus or blink.
        if (row == dropRow)
            layout.drawCursor(&painter, origin, std::min(m_dropPosition, end) - start, 1);
    }
}

qreal TextBox::xOf(int position) const
{
    // The x within the caret's row, from the row's own layout; vertical moves remember it as their
    // column.
    const int row = m_rows.rowOf(position);
    QTextLayout layout;
    layOutRow(layout, row);
    const int at = std::min(position, m_rows.end(row)) - m_rows.start(row);
    return layout.lineAt(0).cursorToX(at);
}

int TextBox::lastCaretPlaceInRow(int row) const
{
    // The place after a wrapped row's last character is the next row's
    // start. Where the row wraps after a blank, its last place is before that
    // blank, so the caret stays on the row; where it wraps inside a word, it
    // is that shared place, so typing there goes after the last character.
    const QString &text = Text();
    const int end = m_rows.end(row);
    const bool afterBlank = end > m_rows.start(row) && kindOf(text[end - 1]) == CharKind::Blank;
    // Example: "hello world" wrapped after "hello " ends its first row at 6; the row wraps after a
    // blank, so its last place is 5.
    return m_rows.wrapped(row) && afterBlank ? end - 1 : end;
}

int TextBox::positionInRowAt(int row, qreal x) const
{
    // The row is clamped to those that exist; the nearest place to x is capped at the row's last
    // caret place, so a click beyond a wrapped row stays on it.
    row = std::clamp(row, 0, m_rows.count() - 1);
    QTextLayout layout;
    layOutRow(layout, row);
    const int at = m_rows.start(row) + layout.lineAt(0).xToCursor(x);
    return std::min(at, lastCaretPlaceInRow(row));
}

int TextBox::positionAt(const QPoint &point) const
{
    const int y = point.y() - Margin;
    // Points above the top margin count as the row above the view. Example: margin 4 and row
    // height 16 put y 40 on firstRow plus 2.
    const int row = firstRow() + (y < 0 ? -1 : y / m_rowHeight);
    if (row < 0)
        return 0;
    m_rows.start(row); // worked out, so that the count is known
    if (row >= m_rows.count())
        return int(Text().size());
    return positionInRowAt(row, point.x() - Margin);
}

int TextBox::caretInRow() const
{
    // While composing, the input method's cursor attribute moves the caret into the preedit text,
    // or hides it with -1 when its length is 0.
    const int row = m_rows.rowOf(m_caret);
    int at = std::min(m_caret, m_rows.end(row)) - m_rows.start(row);
    if (!m_preedit.isEmpty()) {
        for (const QInputMethodEvent::Attribute &attribute : m_preeditAttributes)
            if (attribute.type == QInputMethodEvent::Cursor)
                at = attribute.length > 0 ? at + attribute.start : -1;
    }
    return at;
}

QRect TextBox::caretRect() const
{
    const int row = m_rows.rowOf(m_caret);
    QTextLayout layout;
    layOutRow(layout, row);
    // A hidden caret is placed at the row start; the rectangle is in widget coordinates, the
    // viewport's offset added, as the input method queries expect.
    const qreal x = layout.lineAt(0).cursorToX(std::max(0, caretInRow()));
    const QPoint origin = rowOrigin(row) + viewport()->geometry().topLeft();
    return QRect(origin.x() + int(x), origin.y(), 1, m_rowHeight);
}

QRect TextBox::characterRect(int position) const
{
    const int row = m_rows.rowOf(position);
    QTextLayout layout;
    layOutRow(layout, row);
    const int start = m_rows.start(row);
    const int at = std::min(position, m_rows.end(row)) - start;
    const qreal left = layout.lineAt(0).cursorToX(at);
    // The width spans one grapheme, at least 1 pixel; at a row's end both sides meet, so it is 1.
    const qreal right = layout.lineAt(0).cursorToX(std::min(nextPlace(Text(), start + at), m_rows.end(row)) - start);
    const QPoint origin = rowOrigin(row);
    return QRect(origin.x() + int(left), origin.y(), std::max(1, int(right - left)), m_rowHeight);
}

QRect TextBox::anchorRect() const
{
    // A 1-pixel-wide rectangle at the anchor's left, moved into widget coordinates as caretRect
    // is.
    const QRect place = characterRect(m_anchor).translated(viewport()->geometry().topLeft());
    return QRect(place.topLeft(), QSize(1, place.height()));
}

void TextBox::restartBlink()
{
    // The caret shows solid and the timer restarts, so it stays visible while the user types or
    // moves; half the flash time is one on or off phase, and no focus or a flash time of 0 stops
    // blinking.
    m_caretShown = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
}

void TextBox::timerEvent(QTimerEvent *event)
{
    // Other timers go to the base class.
    if (event->timerId() != m_blink.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    m_caretShown = !m_caretShown;
    // Only the caret's strip, widened 2 pixels each side, is repainted.
    viewport()->update(caretRect().translated(-viewport()->geometry().topLeft()).adjusted(-2, 0, 2, 0));
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    viewport()->update();
}

// Keys.

bool TextBox::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int shift = modifierMask(key->modifiers());
        // Before a key reaches keyPressEvent, Qt asks whether the widget wants it over a shortcut:
        // Undo, Paste and Cut are kept here, LeaveToControl lets the window's shortcut run, and
        // StoreUndoCopy takes the default handling.
        switch (classifyKeyDown(key->key(), shift)) {
        case KeyDownAction::Undo:
        case KeyDownAction::Paste:
        case KeyDownAction::Cut:
            // Ours to handle in the key-down handling, not the menu's shortcut.
            event->accept();
            return true;
        case KeyDownAction::LeaveToControl:
            // Let the window's shortcuts (Ctrl+A, Ctrl+C, Ctrl+F ...) run
            // rather than the edit area's own.
            event->ignore();
            return true;
        case KeyDownAction::StoreUndoCopy:
            break;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        // Tab types a tab here rather than moving the focus on.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    int keyCode = event->key();
    int shift = modifierMask(event->modifiers());
    if (onKeyDown)
        onKeyDown(keyCode, shift);
    // keyCode is checked after onKeyDown has seen it; a 0 ends the key as handled with nothing
    // moved or typed.
    if (keyCode == 0 || moveByKey(event) || editByKey(event)) {
        event->accept();
        return;
    }
    event->ignore();
}

bool TextBox::moveByKey(QKeyEvent *event)
{
    const auto move = std::find_if(std::begin(Moves), std::end(Moves),
                                   [event](const auto &m) { return event->matches(m.key); });
    if (move == std::end(Moves))
        return false;
    const QString &text = Text();
    // collapsing: a plain Left or Right with a selection goes to that side of it rather than one
    // place on.
    const bool collapsing = !move->select && m_anchor != m_caret;
    int to = m_caret;
    bool keepX = false;
    // The caret's x is taken on the first vertical move and kept through the next ones, so Up and
    // Down through short rows come back to the same column; above row 0 is the text start, below
    // the last row its end.
    auto rowStep = [&](int rows) {
        if (m_desiredX < 0)
            m_desiredX = xOf(m_caret);
        const int row = m_rows.rowOf(m_caret) + rows;
        keepX = true;
        if (row < 0)
            return 0;
        m_rows.start(row); // worked out, so that the count is known
        if (row >= m_rows.count())
            return int(text.size());
        return positionInRowAt(row, m_desiredX);
    };
    switch (move->motion) {
    case Motion::NextPlace:
        to = collapsing ? std::max(m_anchor, m_caret) : nextPlace(text, m_caret);
        break;
    case Motion::PreviousPlace:
        to = collapsing ? std::min(m_anchor, m_caret) : previousPlace(text, m_caret);
        break;
    case Motion::NextWord: to = nextWordStart(text, m_caret); break;
    case Motion::PreviousWord: to = previousWordStart(text, m_caret); break;
    case Motion::NextRow: to = rowStep(1); break;
    case Motion::PreviousRow: to = rowStep(-1); break;
    case Motion::RowStart: to = m_rows.start(m_rows.rowOf(m_caret)); break;
    case Motion::RowEnd: to = lastCaretPlaceInRow(m_rows.rowOf(m_caret)); break;
    case Motion::DocumentStart: to = 0; break;
    case Motion::DocumentEnd: to = int(text.size()); break;
    case Motion::NextPage:
        to = rowStep(visibleRows());
        // The view pages by the same count as the caret; the scroll bar holds the value within its
        // range.
        verticalScrollBar()->setValue(firstRow() + visibleRows());
        break;
    case Motion::PreviousPage:
        to = rowStep(-visibleRows());
        verticalScrollBar()->setValue(firstRow() - visibleRows());
        break;
    }
    // A selecting move keeps the anchor; any other collapses to the new place.
    changeSelectionTo(move->select ? m_anchor : to, to, keepX);
    // Keyboard selections also fill the selection clipboard where the platform has one.
    if (move->select)
        copyToSelectionClipboard();
    return true;
}

bool TextBox::editByKey(QKeyEvent *event)
{
    const QString &text = Text();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Standard sequences are tested before raw keys, and Ctrl is excluded from Backspace, Enter
    // and typed text, so Ctrl shortcuts never type characters.
    if (event == QKeySequence::SelectAll) {
        changeSelectionTo(0, int(text.size()));
    } else if (event == QKeySequence::Copy) {
        // With no selection, Copy leaves the clipboard as it was.
        if (m_anchor != m_caret)
            QGuiApplication::clipboard()->setMimeData(mimeDataOfSelection());
    } else if (event == QKeySequence::Cut) {
        if (m_anchor != m_caret) {
            QGuiApplication::clipboard()->setMimeData(mimeDataOfSelection());
            typeText(QString());
        }
    } else if (event == QKeySequence::Paste) {
        typeText(withDocumentLineBreaks(QGuiApplication::clipboard()->text()));
    } else if (event == QKeySequence::DeleteStartOfWord || event == QKeySequence::DeleteEndOfWord) {
        // With Ctrl the key-down handling leaves the key to the edit area;
        // a word taken out is a change of its own, with its undo copy.
        if (beforeOwnChange)
            beforeOwnChange();
        deleteTowards(event == QKeySequence::DeleteStartOfWord ? previousWordStart(text, m_caret)
                                                               : nextWordStart(text, m_caret));
    } else if (event->key() == Qt::Key_Backspace && !ctrl) {
        // Backspace removes one grapheme back, a whole CR LF at once.
        deleteTowards(previousPlace(text, m_caret));
    } else if (event == QKeySequence::Delete) {
        deleteTowards(nextPlace(text, m_caret));
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !ctrl) {
        // Shift+Enter too: every typed line break is a CR LF.
        typeText(QStringLiteral("\r\n"));
    } else if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) {
        typeText(QStringLiteral("\t"));
    } else if (isTypedText(event->text()) && !ctrl) {
        typeText(event->text());
    } else {
        return false;
    }
    return true;
}

void TextBox::typeText(const QString &text)
{
    // Replaces the selection, or inserts at the caret when there is none.
    replace(std::min(m_anchor, m_caret), std::abs(m_caret - m_anchor), text);
}

void TextBox::deleteTowards(int position)
{
    // With a selection, the selection goes and position is ignored; otherwise the stretch between
    // caret and position goes, in either direction.
    if (m_anchor != m_caret)
        typeText(QString());
    else
        replace(std::min(m_caret, position), std::abs(m_caret - position), QString());
}

// Input methods.

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    // A composition in progress only draws its preedit text; what changes the
    // document is the commit, or a replacement of text around the caret.
    const bool changes = !event->commitString().isEmpty() || event->replacementLength() > 0;
    // onKeyDown hears only events that change the text, with Key_unknown and no modifiers, once
    // per commit rather than for each preedit update.
    if (changes && onKeyDown) {
        int keyCode = Qt::Key_unknown;
        int shift = 0;
        onKeyDown(keyCode, shift);
    }
    m_preedit = event->preeditString();
    m_preeditAttributes = event->attributes();
    if (changes) {
        const QString committed = withDocumentLineBreaks(event->commitString());
        // replacementStart counts from the caret; a replacement or a nonzero start edits around
        // the caret, otherwise the commit replaces the selection.
        if (event->replacementLength() > 0 || event->replacementStart() != 0)
            replace(m_caret + event->replacementStart(), event->replacementLength(), committed);
        else
            typeText(committed);
    }
    viewport()->update();
    event->accept();
}

QVariant TextBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The surrounding text is the caret's line, as far as SurroundingReach
    // each way: a megabyte on one line is never handed over whole.
    const QString &text = Text();
    const int from = std::max(0, m_caret - SurroundingReach);
    const int to = std::min(int(text.size()), m_caret + SurroundingReach);
    // CR LF is looked for only within the reach, so a longer line is cut at the reach on either
    // side.
    const qsizetype before = QStringView(text).mid(from, m_caret - from).lastIndexOf(u"\r\n");
    const qsizetype after = QStringView(text).mid(m_caret, to - m_caret).indexOf(u"\r\n");
    const int lineStart = before >= 0 ? from + int(before) + 2 : from;
    const int lineEnd = after >= 0 ? m_caret + int(after) : to;
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return caretRect();
    case Qt::ImAnchorRectangle: return anchorRect();
    case Qt::ImFont: return font();
    case Qt::ImHints: return int(Qt::ImhMultiLine);
    case Qt::ImReadOnly: return false;
    case Qt::ImAbsolutePosition: return m_caret;
    case Qt::ImSurroundingText: return text.mid(lineStart, lineEnd - lineStart);
    case Qt::ImCursorPosition: return m_caret - lineStart;
    // The anchor is clamped to the caret's line, so a selection reaching beyond it ends at the
    // line's edge.
    case Qt::ImAnchorPosition: return std::clamp(m_anchor, lineStart, lineEnd) - lineStart;
    case Qt::ImCurrentSelection: {
        const int start = std::max(lineStart, m_document.SelStart());
        const int end = std::min(lineEnd, m_document.SelStart() + m_document.SelLength());
        return end > start ? text.mid(start, end - start) : QString();
    }
    case Qt::ImTextBeforeCursor: return text.mid(lineStart, m_caret - lineStart);
    case Qt::ImTextAfterCursor: return text.mid(m_caret, lineEnd - m_caret);
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// The mouse, the selection clipboard, and drag and drop.

void TextBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const int at = positionAt(point);
    // Middle click pastes the selection clipboard at the click without moving the selection first;
    // beforeOwnChange runs only when there is something to paste.
    if (event->button() == Qt::MiddleButton) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        const QString pasted = clipboard->supportsSelection()
            ? clipboard->text(QClipboard::Selection) : QString();
        if (!pasted.isEmpty()) {
            if (beforeOwnChange)
                beforeOwnChange();
            replace(at, 0, withDocumentLineBreaks(pasted));
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const int start = m_document.SelStart();
    if (event->modifiers() & Qt::ShiftModifier) {
        changeSelectionTo(m_anchor, at);
    } else if (m_document.SelLength() > 0 && at >= start && at < start + m_document.SelLength()) {
        m_mayDrag = true;
        m_pressPoint = point;
        return;
    } else {
        changeSelectionTo(at, at);
    }
    // m_selecting makes later moves with the left button extend from the anchor.
    m_selecting = true;
}

void TextBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (m_mayDrag) {
        // Moves shorter than the platform's drag distance still count as a click.
        if ((point - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        m_mayDrag = false;
        const int start = m_document.SelStart();
        const int length = m_document.SelLength();
        const QString dragged = SelText();
        auto *drag = new QDrag(this);
        drag->setMimeData(mimeDataOfSelection());
        // exec blocks until the drop ends, with Move as the default action.
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        // A move within the edit area was made by the drop; a move elsewhere
        // takes the text out here, as the paste it is the other half of.
        const QObject *target = drag->target();
        const bool elsewhere = target != viewport() && target != this;
        // The text is removed only if the dragged stretch is still there unchanged, so a document
        // changed meanwhile loses nothing else.
        if (done == Qt::MoveAction && elsewhere && Text().mid(start, length) == dragged) {
            if (beforeOwnChange)
                beforeOwnChange();
            replace(start, length, QString());
        }
        return;
    }
    if (m_selecting && (event->buttons() & Qt::LeftButton))
        changeSelectionTo(m_anchor, positionAt(point));
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_mayDrag) {
        // A click inside a selection that never became a drag puts the caret where the button was
        // released.
        const int at = positionAt(event->position().toPoint());
        changeSelectionTo(at, at);
    }
    m_mayDrag = false;
    m_selecting = false;
    copyToSelectionClipboard();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QString &text = Text();
    int at = positionAt(event->position().toPoint());
    // A click on the right half of a word's last letter is nearest the place
    // after it.
    if (at > 0 && kindOf(text[at - 1]) == CharKind::Word
        && (at >= text.size() || kindOf(text[at]) != CharKind::Word))
        --at;
    // Example: in "ab cd" a click at 2 falls after a word, so it becomes 1 and 0 to 2 is selected;
    // a click on a line break or at the end selects nothing.
    if (at >= text.size() || kindOf(text[at]) == CharKind::LineBreak)
        return;
    const CharKind kind = kindOf(text[at]);
    int start = at;
    int end = at;
    while (start > 0 && kindOf(text[start - 1]) == kind)
        --start;
    while (end < text.size() && kindOf(text[end]) == kind)
        ++end;
    changeSelectionTo(start, end);
    copyToSelectionClipboard();
}

QMimeData *TextBox::mimeDataOfSelection() const
{
    // The caller owns the new QMimeData until QClipboard or QDrag takes it over through
    // setMimeData.
    auto *data = new QMimeData;
    data->setText(withPlatformLineBreaks(SelText()));
    return data;
}

void TextBox::copyToSelectionClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Only where the platform has a selection clipboard, and only for a non-empty selection.
    if (clipboard->supportsSelection() && m_anchor != m_caret)
        clipboard->setText(withPlatformLineBreaks(SelText()), QClipboard::Selection);
}

void TextBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TextBox::dragMoveEvent(QDragMoveEvent *event)
{
    // The drop marker follows the pointer; paintEvent draws it at this place.
    m_dropPosition = positionAt(event->position().toPoint());
    viewport()->update();
    event->acceptProposedAction();
}

void TextBox::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropPosition = -1;
    viewport()->update();
}

void TextBox::dropEvent(QDropEvent *event)
{
    m_dropPosition = -1;
    viewport()->update();
    const QMimeData *data = event->mimeData();
    // The first local file among the URLs goes to onFileDropped and ends the drop; other drops
    // need text.
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && onFileDropped) {
            event->acceptProposedAction();
            onFileDropped(url.toLocalFile());
            return;
        }
    }
    if (!data->hasText()) {
        event->ignore();
        return;
    }
    int at = positionAt(event->position().toPoint());
    const int selectionStart = SelStart();
    const int selectionEnd = selectionStart + SelLength();
    const bool fromHere = event->source() == this;
    const bool moveWithin = fromHere && event->dropAction() == Qt::MoveAction;
    if (fromHere && at >= selectionStart && at <= selectionEnd) {
        // Dropped onto itself: nothing to move or copy.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        return;
    }
    event->acceptProposedAction();
    // Text dragged within the edit area is the document's own, line breaks
    // and all; only text from elsewhere comes with the platform's.
    const QString text = fromHere ? SelText() : withDocumentLineBreaks(data->text());
    if (beforeOwnChange)
        beforeOwnChange();
    // For a move within, the source goes first, and a drop after it shifts left by its length:
    // selection 2 to 5 dropped at 10 inserts at 7. mouseMoveEvent then sees the viewport as target
    // and removes nothing more.
    if (moveWithin) {
        replace(selectionStart, selectionEnd - selectionStart, QString());
        if (at > selectionStart)
            at -= selectionEnd - selectionStart;
    }
    replace(at, 0, text);
    // The dropped text ends up selected.
    changeSelectionTo(at, at + int(text.size()));
}
