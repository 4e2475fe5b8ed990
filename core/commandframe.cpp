#include "commandframe.h"

namespace commandFrame {

bool needsSizeConfirmation(qsizetype length)
{
    return length > SizeConfirmationLimit;
}

QString sizeConfirmationText(qsizetype length, const QLocale &locale)
{
    // Grouped by three whatever the locale's own grouping rules, as the number
    // pattern "#,#" does; only the separator comes from the locale.
    QString digits = QString::number(length);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, locale.groupSeparator());
    return QStringLiteral("This text is ") + digits
        + QStringLiteral(" characters long. This might take a while to process. "
                         "Are you sure you want to proceed?");
}

bool isPartialSelection(qsizetype selectionLength, qsizetype textLength)
{
    return selectionLength > 0 && selectionLength < textLength;
}

QString operationErrorReport(const QString &source, const QString &description)
{
    return QStringLiteral("Sorry, an error has occurred while performing the operation:\r\n"
                          "Source: ")
        + source + QStringLiteral("\r\nDescription: ") + description
        + QStringLiteral("\r\nTry changing the text and try again.");
}

} // namespace commandFrame
