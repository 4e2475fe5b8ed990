#pragma once

#include "document.h"
#include "textrows.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QInputMethodEvent>

#include <functional>

class QTextLayout;

// The edit area. It holds the Document, the one source of truth for Text,
// SelStart, SelLength and SelText, and draws it itself: only the rows in
// sight are laid out, so a megabyte standing on one line edits as fast as
// the same text in lines.
//
// Each CR LF ends a row; every other character shows as exactly one
// character, so a lone CR, a lone LF and the characters a text widget would
// alter (NUL and the other control codes, the Unicode line and paragraph
// separators) appear as visible stand-ins. Positions everywhere, the
// selection, copy and typing are the document's own.
class TextBox : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
    ~TextBox() override;

    const QString &Text() const { return m_document.Text(); }
    void setText(const QString &text);
    int SelStart() const { return m_document.SelStart(); }
    void setSelStart(int start);
    int SelLength() const { return m_document.SelLength(); }
    void setSelLength(int length);
    QString SelText() const { return m_document.SelText(); }
    void setSelText(const QString &text);

    // The end of the selection that moves with the keys, and the other one.
    int caret() const { return m_caret; }
    int anchor() const { return m_anchor; }
    // Selects from anchor to caret and shows the caret.
    void select(int anchor, int caret);
    // Replaces document characters [start, start + length); the caret goes
    // after the new text.
    void replace(int start, int length, const QString &text);

    // Runs for every key pressed in the edit area before it acts on the key,
    // with the key code and the modifier mask (1 Shift, 2 Ctrl, 4 Alt);
    // setting keyCode to 0 swallows the key. Text that an input method commits
    // (dead keys, Compose, ibus, fcitx) is typing too: it comes here once per
    // commit, before it takes effect, as a plain key (Qt::Key_unknown, no
    // modifier).
    std::function<void(int &keyCode, int &shift)> onKeyDown;

    // A file dropped onto the edit area, to open.
    std::function<void(const QString &path)> onFileDropped;
    // Before a change the edit area makes of its own accord, which goes in as
    // a paste does: text dropped into it or dragged out of it, the middle
    // button's paste of the selected text, an assistive tool's edit.
    std::function<void()> beforeOwnChange;

    // The text a text widget shows for a document text: each CR LF as a
    // paragraph separator, every other character as its stand-in.
    static QString viewText(const QString &documentText);

    // The text as assistive tools read it: each CR LF one "\n", every other
    // character its stand-in; and positions in it.
    static QString readingText(const QString &text, int from, int to);
    static int readingOffset(const QString &text, int position);
    static int positionOfReadingOffset(const QString &text, int offset);

    // Where the character at `position` is drawn, and the position nearest a
    // point, in the viewport's coordinates.
    QRect characterRect(int position) const;
    int positionAt(const QPoint &point) const;

    // The rows as laid out now; for tests of what the user sees.
    const TextRows &rows() const { return m_rows; }

signals:
    // The text changed, by any means.
    void textChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool moveByKey(QKeyEvent *event);
    bool editByKey(QKeyEvent *event);
    void typeText(const QString &text);
    void deleteTowards(int position);
    void changeSelectionTo(int anchor, int caret, bool keepDesiredX = false);
    void afterSelectionChange();
    // Tells assistive tools what a change of [start, start + removed) of
    // `before` into `added` characters did to the text as they read it.
    void announceChange(const QString &before, int start, int removed, int added);
    void layOutAll();
    void updateScrollBar();
    void ensureCaretVisible();
    void restartBlink();

    int visibleRows() const;
    int firstRow() const;
    QPoint rowOrigin(int row) const;
    // Lays row `row` out in `layout`, with the preedit text where it stands.
    void layOutRow(QTextLayout &layout, int row) const;
    qreal xOf(int position) const;
    int positionInRowAt(int row, qreal x) const;
    int lastCaretPlaceInRow(int row) const;
    // Where the caret stands in its row's layout: inside the preedit text
    // while one is composed; -1 while the input method hides it.
    int caretInRow() const;
    QRect caretRect() const;
    QRect anchorRect() const;
    void copyToSelectionClipboard();
    QMimeData *mimeDataOfSelection() const;

    Document m_document;
    CharWidths m_widths;
    TextRows m_rows;
    int m_anchor = 0;
    int m_caret = 0;
    int m_rowHeight = 1;
    qreal m_desiredX = -1;
    bool m_caretShown = true;
    QBasicTimer m_blink;
    QString m_preedit;
    QList<QInputMethodEvent::Attribute> m_preeditAttributes;
    int m_dropPosition = -1;
    QPoint m_pressPoint;
    bool m_mayDrag = false;
    bool m_selecting = false;
};
