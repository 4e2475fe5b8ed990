#include "frmpruner.h"
#include "prompts.h"
#include "translations.h"

#include <QApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "pruner: no display to open the window on (DISPLAY and "
                             "WAYLAND_DISPLAY are not set). Start it from a desktop session.\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pruner"));
    installTranslations();
    // The shell has already removed any quotes; an unquoted name with blanks
    // arrives as several arguments, so they are joined again.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    QtPrompts prompts;
    FrmPruner window(prompts, arguments.join(QLatin1Char(' ')));
    window.show();
    return app.exec();
}
