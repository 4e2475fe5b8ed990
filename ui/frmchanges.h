#pragma once

#include "textdiff.h"

#include <QDialog>
#include <QTimer>

#include <vector>

class CommandFrame;
class ChangeMarks;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TextBox;

// Tidy > Show Changes: what the last change did to the document, the undo
// copy against the text, in one read-only view. Removed text is struck
// through and inserted text underlined, both tinted from the palette; a
// removed or inserted line break shows as "↵" before the break. The summary
// line counts them; Next and Previous Change select one change after the
// other, and a line under the view says it in words ("removed", "inserted")
// for those who cannot see the marks.
//
// It never touches the document. It follows it: whenever the text or the
// undo copy changes while it is open, it compares them again.
class FrmChanges : public QDialog
{
    Q_OBJECT
public:
    FrmChanges(QWidget &mainWindow, CommandFrame &frame, TextBox &documentView);
    ~FrmChanges() override;

    void cmdNext_Click();
    void cmdPrevious_Click();

protected:
    void changeEvent(QEvent *event) override;

private:
    // A change's place in the view: its removed part, then its inserted one.
    struct Span
    {
        int start;
        int length;
    };

    void compare();
    void showChange(int index);
    QString describedChange(int index) const;

    CommandFrame &m_frame;
    QString m_before;
    QString m_after;
    TextDiff m_diff;
    bool m_compared = false;
    std::vector<Span> m_spans;
    // The change selected in the view; the first one on opening.
    int m_current = 0;

    QLabel *m_lblSummary;
    QPlainTextEdit *m_txtChanges;
    QLabel *m_lblChange;
    QPushButton *m_cmdPrevious;
    QPushButton *m_cmdNext;
    ChangeMarks *m_marks;
    // Edits come in bursts (a key held down, a command's write-back); the
    // comparison runs once they pause.
    QTimer m_followTimer;
};
