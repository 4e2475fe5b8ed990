#include "textbox.h"

#include "linebreaks.h"
#include "windowstate.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

const QChar CR = QLatin1Char('\r');
const QChar LF = QLatin1Char('\n');

bool isLineBreakAt(const QString &text, qsizetype i)
{
    return i >= 0 && i + 1 < text.size() && text[i] == CR && text[i + 1] == LF;
}

// The one character the widget shows for a document character that is not
// part of a line break. Control codes become their Unicode control pictures
// (a lone CR shows as U+240D, a lone LF as U+240A); characters the widget
// treats as structure become visible marks.
QChar standIn(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20 && u != u'\t')
        return QChar(char16_t(0x2400 + u));
    switch (u) {
    case 0x7f: return QChar(char16_t(0x2421));
    case 0x2028: return QChar(char16_t(0x21b5));  // line separator
    case 0x2029: return QChar(char16_t(0x00b6));  // paragraph separator
    case 0xfdd0: case 0xfdd1: case 0xfffc:        // the widget's frame and object marks
        return QChar(char16_t(0xfffd));
    default: return c;
    }
}

// The view of document characters [from, to); the range must not split a CR LF.
QString viewOf(const QString &text, qsizetype from, qsizetype to)
{
    QString view;
    view.reserve(to - from);
    for (qsizetype i = from; i < to;) {
        if (i + 1 < to && isLineBreakAt(text, i)) {
            view += QChar::ParagraphSeparator;
            i += 2;
        } else {
            view += standIn(text[i]);
            ++i;
        }
    }
    return view;
}

// View characters are "units": a CR LF is one unit, any other character one.
int unitsOf(const QString &text, int from, int to)
{
    int units = 0;
    for (int i = from; i < to; ++units)
        i += (i + 1 < to && isLineBreakAt(text, i)) ? 2 : 1;
    return units;
}

int unitLengthAfter(const QString &text, int i)
{
    return i >= text.size() ? 0 : isLineBreakAt(text, i) ? 2 : 1;
}

int unitLengthBefore(const QString &text, int i)
{
    return i <= 0 ? 0 : isLineBreakAt(text, i - 2) ? 2 : 1;
}

int advanceUnits(const QString &text, int from, int units)
{
    for (; units > 0 && from < text.size(); --units)
        from += unitLengthAfter(text, from);
    return from;
}

int retreatUnits(const QString &text, int to, int units)
{
    for (; units > 0 && to > 0; --units)
        to -= unitLengthBefore(text, to);
    return to;
}

// What typing into the widget means for the document: a line break, whichever
// way the widget made it, is a CR LF.
QString documentTextOfTyping(const QString &view)
{
    QString text;
    text.reserve(view.size());
    for (QChar c : view) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            text += QStringLiteral("\r\n");
        else
            text += c;
    }
    return text;
}

int modifierMask(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= ShiftMask;
    if (modifiers & Qt::ControlModifier) mask |= CtrlMask;
    if (modifiers & Qt::AltModifier) mask |= AltMask;
    if (modifiers & Qt::MetaModifier) mask |= MetaMask;
    return mask;
}

class ViewUpdate
{
public:
    explicit ViewUpdate(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~ViewUpdate() { m_flag = m_was; }
private:
    bool &m_flag;
    bool m_was;
};

} // namespace

TextBox::TextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    // The program keeps its own single undo copy.
    setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChange, this, &TextBox::onContentsChange);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TextBox::takeSelectionFromView);
    connect(this, &QPlainTextEdit::selectionChanged, this, &TextBox::takeSelectionFromView);
}

QString TextBox::viewText(const QString &documentText)
{
    return viewOf(documentText, 0, documentText.size());
}

void TextBox::setText(const QString &text)
{
    m_document.setText(text);
    ViewUpdate update(m_updatingView);
    setPlainText(viewText(text));
}

void TextBox::setSelStart(int start)
{
    m_document.setSelStart(start);
    showSelection();
}

void TextBox::setSelLength(int length)
{
    m_document.setSelLength(length);
    showSelection();
}

void TextBox::setSelText(const QString &text)
{
    const int start = m_document.SelStart();
    replaceInDocument(start, m_document.SelLength(), text);
    m_document.select(start + int(text.size()), 0);
    showSelection();
}

void TextBox::replaceInDocument(int start, int length, const QString &text)
{
    // Widen a range that cuts a CR LF in two, so that it starts and ends on
    // whole view units; the result is the same document.
    const QString &old = m_document.Text();
    QString with = text;
    if (isLineBreakAt(old, start - 1)) {
        --start;
        ++length;
        with.prepend(CR);
    }
    if (isLineBreakAt(old, start + length - 1)) {
        ++length;
        with.append(LF);
    }
    const int viewStart = viewPosition(start);
    const int viewEnd = viewStart + unitsOf(old, start, start + length);
    m_document.replace(start, length, with);
    redrawAround(start, int(with.size()), viewStart, viewEnd);
}

void TextBox::redrawAround(int start, int newLength, int viewStart, int viewEnd)
{
    // A CR or LF at either edge of the change may have joined a neighbour into
    // a line break (or the change may have split one), so the stretch is
    // widened by one view unit on each side before it is compared.
    const QString &text = m_document.Text();
    const int before = unitLengthBefore(text, start);
    const int after = unitLengthAfter(text, start + newLength);
    const int from = start - before;
    const int to = start + newLength + after;
    const int viewFrom = viewStart - (before > 0 ? 1 : 0);
    const int viewTo = viewEnd + (after > 0 ? 1 : 0);

    const QString wanted = viewOf(text, from, to);
    QTextCursor cursor(document());
    cursor.setPosition(viewFrom);
    cursor.setPosition(viewTo, QTextCursor::KeepAnchor);
    if (cursor.selectedText() == wanted)
        return;
    ViewUpdate update(m_updatingView);
    cursor.insertText(wanted);
    QTextCursor caret = textCursor();
    caret.setPosition(viewPosition(start + newLength));
    setTextCursor(caret);
}

void TextBox::onContentsChange(int position, int removed, int added)
{
    if (m_updatingView)
        return;
    const QString &text = m_document.Text();
    const int viewLength = document()->characterCount() - 1;
    added = std::clamp(added, 0, viewLength - position);

    // Blocks before the change are untouched, so the line breaks before
    // `position` are those of the document.
    const int start = position + document()->findBlock(position).blockNumber();
    const int end = advanceUnits(text, start, removed);
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    const QString typed = cursor.selectedText();

    // The widget may report a wider stretch than it changed; only the
    // characters that differ are taken over, so stand-ins it merely re-laid
    // never replace the characters they stand for.
    const QString shown = viewOf(text, start, end);
    qsizetype same = 0;
    while (same < shown.size() && same < typed.size() && shown[same] == typed[same])
        ++same;
    qsizetype sameEnd = 0;
    while (sameEnd < shown.size() - same && sameEnd < typed.size() - same
           && shown[shown.size() - 1 - sameEnd] == typed[typed.size() - 1 - sameEnd])
        ++sameEnd;

    const int from = advanceUnits(text, start, int(same));
    const int to = retreatUnits(text, end, int(sameEnd));
    const QString inserted = documentTextOfTyping(typed.mid(same, typed.size() - same - sameEnd));
    if (from != to || !inserted.isEmpty()) {
        m_document.replace(from, to - from, inserted);
        redrawAround(from, int(inserted.size()), position + int(same),
                     position + int(typed.size() - sameEnd));
    }
    takeSelectionFromView();
}

int TextBox::documentPosition(int viewPosition) const
{
    return viewPosition + document()->findBlock(viewPosition).blockNumber();
}

int TextBox::viewPosition(int documentPosition) const
{
    // Block k starts at document position block.position() + k; find the last
    // block starting at or before the position.
    int low = 0;
    int high = document()->blockCount() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (document()->findBlockByNumber(middle).position() + middle <= documentPosition)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = document()->findBlockByNumber(low);
    // Between the CR and the LF of a line break is shown at the break.
    return std::min(documentPosition - low, block.position() + block.length() - 1);
}

void TextBox::takeSelectionFromView()
{
    if (m_updatingView)
        return;
    const QTextCursor cursor = textCursor();
    const int start = documentPosition(cursor.selectionStart());
    const int end = documentPosition(cursor.selectionEnd());
    m_document.select(start, end - start);
}

void TextBox::showSelection()
{
    ViewUpdate update(m_updatingView);
    QTextCursor cursor = textCursor();
    cursor.setPosition(viewPosition(m_document.SelStart()));
    cursor.setPosition(viewPosition(m_document.SelStart() + m_document.SelLength()),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool TextBox::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int shift = modifierMask(key->modifiers());
        switch (classifyKeyDown(key->key(), shift)) {
        case KeyDownAction::Undo:
        case KeyDownAction::Paste:
        case KeyDownAction::Cut:
            // Ours to handle in the key-down handling, not the menu's shortcut.
            event->accept();
            return true;
        case KeyDownAction::LeaveToControl:
            // Let the window's shortcuts (Ctrl+A, Ctrl+C, Ctrl+F ...) run
            // rather than the widget's built-in versions.
            event->ignore();
            return true;
        case KeyDownAction::StoreUndoCopy:
            break;
        }
    }
    return QPlainTextEdit::event(event);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    int keyCode = event->key();
    int shift = modifierMask(event->modifiers());
    if (onKeyDown)
        onKeyDown(keyCode, shift);
    if (keyCode == 0) {
        event->accept();
        return;
    }
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isEnter && (event->modifiers() & Qt::ShiftModifier)) {
        // Shift+Enter would make a soft line break; every typed break is a CR LF.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), ushort(event->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    // A composition in progress only draws its preedit text; what changes the
    // document is the commit, or a replacement of text around the caret.
    if (onKeyDown && (!event->commitString().isEmpty() || event->replacementLength() > 0)) {
        int keyCode = Qt::Key_unknown;
        int shift = 0;
        onKeyDown(keyCode, shift);
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TextBox::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile() && onFileDropped) {
            event->acceptProposedAction();
            onFileDropped(url.toLocalFile());
            return;
        }
    }
    // The widget clears the place it showed for the drop.
    QDragLeaveEvent leave;
    QPlainTextEdit::dragLeaveEvent(&leave);
    if (!data->hasText()) {
        event->ignore();
        return;
    }
    // The widget would insert the text inside an edit block, whose change it
    // reports only after the block has ended, when the document has the text
    // already: it would go in twice. So the drop is made on the document.
    int at = documentPosition(cursorForPosition(event->position().toPoint()).position());
    const int selectionStart = SelStart();
    const int selectionEnd = selectionStart + SelLength();
    const bool moveWithin = event->source() == this && event->dropAction() == Qt::MoveAction;
    event->acceptProposedAction();
    if (moveWithin && at >= selectionStart && at <= selectionEnd)
        return; // dropped onto itself
    if (beforeTextDropped)
        beforeTextDropped();
    if (moveWithin) {
        replaceInDocument(selectionStart, selectionEnd - selectionStart, QString());
        if (at > selectionStart)
            at -= selectionEnd - selectionStart;
    }
    const QString text = withDocumentLineBreaks(data->text());
    replaceInDocument(at, 0, text);
    m_document.select(at, int(text.size()));
    showSelection();
}

QMimeData *TextBox::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(withPlatformLineBreaks(SelText()));
    return data;
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    takeSelectionFromView();
    setSelText(withDocumentLineBreaks(source->text()));
}
