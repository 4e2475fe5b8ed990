#pragma once

#include <QLocale>
#include <QString>

// The parts of the command frame that need no window: which texts ask for the
// size confirmation, what it says, when the scope prompt is due and what the
// operation error report says. The window layer runs them in each command's
// order.
namespace commandFrame {

// Texts longer than this are only processed after the user agrees.
constexpr qsizetype SizeConfirmationLimit = 100000;

bool needsSizeConfirmation(qsizetype length);

// A number grouped by thousands with the locale's separator ("250,000"
// where it is a comma).
QString groupedNumber(qsizetype number, const QLocale &locale = QLocale::system());

// The question, with the length grouped by thousands.
QString sizeConfirmationText(qsizetype length, const QLocale &locale = QLocale::system());

// Part, but not all, of the text is selected: only then is the scope asked.
bool isPartialSelection(qsizetype selectionLength, qsizetype textLength);

// The four-line report of a failure trapped while a command works.
QString operationErrorReport(const QString &source, const QString &description);

} // namespace commandFrame
