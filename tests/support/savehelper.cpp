// A process that saves a large document through the file layer, for the test
// that kills a program in the middle of a save:
//     savehelper PATH MEGABYTES
// It writes MEGABYTES MiB of savedText() to PATH, prints "saved" and then
// waits to be killed.

#include "savehelper.h"
#include "textfile.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: savehelper PATH MEGABYTES\n");
        return 2;
    }
    const QString text = savedText(QByteArray(argv[2]).toInt());
    QString error;
    if (!writeTextFile(QString::fromLocal8Bit(argv[1]), text, TextFileFormat(), error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("saved\n");
    std::fflush(stdout);
    for (;;)
        pause();
}
