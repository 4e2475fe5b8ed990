#pragma once

#include <QString>

// Joins quoted mail into paragraphs: every ">" goes (wherever it stands),
// then indentParagraphs: each `separator` ends a paragraph, and each
// paragraph becomes one line that begins with a tab.
//
// The separator is matched after the marks, line breaks, tabs and runs of
// spaces have been tidied, so one that holds a ">", a tab or two adjacent
// spaces no longer matches. Whether the separator occurs at all is for the
// caller to test on the untouched text first.
QString emailParagraphs(const QString &text, const QString &separator);
