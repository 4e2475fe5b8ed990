#pragma once

#include <QString>

// The document: its text, whose line break is the pair CR LF, and the
// selection on that text. Positions count characters of the text, so a CR LF
// counts two; SelStart is 0-based. The editor widget only shows a Document.
class Document
{
public:
    const QString &Text() const { return m_text; }
    // Replaces the whole text and puts the caret at the start.
    void setText(const QString &text);

    int SelStart() const { return m_selStart; }
    // Moves the caret (clamped to the text) and so empties the selection.
    void setSelStart(int start);

    int SelLength() const { return m_selLength; }
    // Clamped so that the selection ends within the text.
    void setSelLength(int length);

    QString SelText() const { return m_text.mid(m_selStart, m_selLength); }
    // Replaces exactly the selection and leaves the caret after the new text.
    void setSelText(const QString &text);

    // Sets both ends at once, clamped to the text.
    void select(int start, int length);
    // Replaces characters without touching the selection fields; for edits made
    // in the editor widget, which reports the selection on its own.
    void replace(int start, int length, const QString &text);

private:
    QString m_text;
    int m_selStart = 0;
    int m_selLength = 0;
};
