/*
 * Answers the questions of a command's frame that need no window: plain length tests decide
 * whether the size question and the scope prompt are due, and translated texts build that question
 * and the failure report. Only sizeConfirmationText relies on another function here, passing the
 * length through groupedNumber.
 */
#include "commandframe.h"

#include <QCoreApplication>

namespace commandFrame {

bool needsSizeConfirmation(qsizetype length)
{
    return length > SizeConfirmationLimit;
}

QString groupedNumber(qsizetype number, const QLocale &locale)
{
    // Grouped by three whatever the locale's own grouping rules, as the number
    // pattern "#,#" does; only the separator comes from the locale.
    QString digits = QString::number(number);
    // Inserts separators from the right. For 1234567 it inserts at 4 and then at 1, giving
    // "1,234,567". For -123456 it stops after the one at 4, giving "-123,456", because the bound
    // of 1 keeps a separator from coming straight after the sign.
    for (qsizetype at = digits.size() - 3; at > (number < 0 ? 1 : 0); at -= 3)
        digits.insert(at, locale.groupSeparator());
    return digits;
}

QString sizeConfirmationText(qsizetype length, const QLocale &locale)
{
    return QCoreApplication::translate("CommandFrame",
                                       "This text is %1 characters long. This might take a while "
                                       "to process. Are you sure you want to proceed?")
        .arg(groupedNumber(length, locale));
}

bool isPartialSelection(qsizetype selectionLength, qsizetype textLength)
{
    return selectionLength > 0 && selectionLength < textLength;
}

QString operationErrorReport(const QString &source, const QString &description)
{
    return QCoreApplication::translate("CommandFrame",
                                       "Sorry, an error has occurred while performing the "
                                       "operation:\r\nSource: %1\r\nDescription: %2\r\nTry "
                                       "changing the text and try again.")
        .arg(source, description);
}

} // namespace commandFrame
