#include "document.h"

#include <algorithm>

void Document::setText(const QString &text)
{
    m_text = text;
    m_selStart = 0;
    m_selLength = 0;
}

void Document::setSelStart(int start)
{
    select(start, 0);
}

void Document::setSelLength(int length)
{
    select(m_selStart, length);
}

void Document::setSelText(const QString &text)
{
    replace(m_selStart, m_selLength, text);
    select(m_selStart + int(text.size()), 0);
}

void Document::select(int start, int length)
{
    const int size = int(m_text.size());
    m_selStart = std::clamp(start, 0, size);
    m_selLength = std::clamp(length, 0, size - m_selStart);
}

void Document::replace(int start, int length, const QString &text)
{
    if (m_text.isDetached()) {
        m_text.replace(start, length, text);
        return;
    }
    // The text is shared, with the undo copy taken just before a key press:
    // the new text is written once, rather than copied and then shifted.
    QString changed;
    changed.reserve(m_text.size() - length + text.size());
    changed.append(QStringView(m_text).left(start)).append(text).append(
        QStringView(m_text).mid(start + length));
    m_text = std::move(changed);
}
