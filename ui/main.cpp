#include "frmpruner.h"

#include <QApplication>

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
    QtPrompts prompts;
    FrmPruner window(prompts);
    window.show();
    return app.exec();
}
