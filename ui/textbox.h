#pragma once

#include "document.h"

#include <QPlainTextEdit>

#include <functional>

// The edit area. It holds the Document, the one source of truth for Text,
// SelStart, SelLength and SelText, and shows it in the widget.
//
// The view text is the document with each CR LF shown as a line break and
// every other character shown as exactly one character: a lone CR, a lone LF
// and the characters the widget would alter (NUL and the other control codes,
// the Unicode line and paragraph separators, the widget's own frame marks)
// appear as visible stand-ins. So a view position maps to a document position
// by adding the number of line breaks before it, and a document survives any
// trip through the widget unchanged.
//
// Edits typed into the widget are applied to the document as they happen;
// edits made through the properties go to the document first and then redraw
// only the affected stretch of the view.
class TextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    const QString &Text() const { return m_document.Text(); }
    void setText(const QString &text);
    int SelStart() const { return m_document.SelStart(); }
    void setSelStart(int start);
    int SelLength() const { return m_document.SelLength(); }
    void setSelLength(int length);
    QString SelText() const { return m_document.SelText(); }
    void setSelText(const QString &text);

    // Runs for every key pressed in the edit area before the widget acts on it,
    // with the key code and the modifier mask (1 Shift, 2 Ctrl, 4 Alt);
    // setting keyCode to 0 swallows the key. Text that an input method commits
    // (dead keys, Compose, ibus, fcitx) is typing too: it comes here once per
    // commit, before it takes effect, as a plain key (Qt::Key_unknown, no
    // modifier).
    std::function<void(int &keyCode, int &shift)> onKeyDown;

    // A file dropped onto the edit area, to open; and, before it goes in,
    // text dropped there, which goes in as a paste does.
    std::function<void(const QString &path)> onFileDropped;
    std::function<void()> beforeTextDropped;

    // The text the widget shows for a document text.
    static QString viewText(const QString &documentText);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void onContentsChange(int position, int removed, int added);
    void takeSelectionFromView();
    void showSelection();
    // Replaces document characters [start, start + length) and redraws the view.
    void replaceInDocument(int start, int length, const QString &text);
    // After the document changed at [start, start + newLength), makes the view
    // stretch [viewStart, viewEnd) show the document around it again.
    void redrawAround(int start, int newLength, int viewStart, int viewEnd);
    int documentPosition(int viewPosition) const;
    int viewPosition(int documentPosition) const;

    Document m_document;
    bool m_updatingView = false;
};
