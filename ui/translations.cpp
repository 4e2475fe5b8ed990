/*
 * Installs Qt's own translation for the locale from Qt's translations path, then the program's own
 * from the first folder that holds one.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

void installTranslations(const QLocale &locale, const QString &folder)
{
    // Static, so both translators outlive this call while the application keeps using them.
    static QTranslator qt;
    static QTranslator own;
    if (qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    const QString program = QCoreApplication::applicationDirPath();
    const QStringList folders = !folder.isEmpty()
        ? QStringList{folder}
        : QStringList{program + QStringLiteral("/translations"),
                      QDir::cleanPath(program + QStringLiteral("/../share/pruner/translations"))};
    // The folder beside the program is tried before the installed one; the search stops at the
    // first that loads.
    for (const QString &translations : folders) {
        if (own.load(locale, QStringLiteral("pruner"), QStringLiteral("_"), translations)) {
            QCoreApplication::installTranslator(&own);
            break;
        }
    }
}
