// Files: opening a 10 MB UTF-8 text with LF line breaks until it shows in
// the window, saving it back, and the peak memory of the process meanwhile.

#include "benchutil.h"
#include "frame.h"
#include "frmpruner.h"
#include "prompts.h"
#include "textbox.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Answers the file dialogs with fixed names; nothing else is asked.
class FixedPrompts : public Prompts
{
public:
    // The paths handed back by the open and save dialogs; main sets both before any menu action is
    // triggered, so the window reads and writes the temporary directory without asking.
    QString openName, saveName;
    // Counts every message the window shows; main treats any count above zero as a failure, just
    // as it does a saved file that differs from the original.
    int messages = 0;
    void message(QWidget *, const QString &, const QString &, Icon) override { ++messages; }
    bool question(QWidget *, const QString &, const QString &) override { return false; }
    QString input(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    std::optional<bool> checkBox(QWidget *, const QString &, const QString &, bool) override
    {
        return std::nullopt;
    }
    ScopeAnswer scope(QWidget *) override { return ScopeAnswer::Closed; }
    QString openFileName(QWidget *, const QString &) override { return openName; }
    QString saveFileName(QWidget *, const QString &) override { return saveName; }
    bool print(QWidget *, QPrinter &) override { return false; }
};

// The peak resident memory of this process so far, in MB.
double peakMegabytes()
{
    // Linux only: a missing /proc file or a missing VmHWM line gives -1, which main counts as a
    // miss because it requires a peak above zero.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

void writeTenMegabytes(const QString &path)
{
    const QByteArray line = "Le caf\xC3\xA9 est pr\xC3\xAAt: the quick brown fox jumps over the dog.\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Only whole lines are written, until at least 10,000,000 bytes, so the file may run past that
    // by less than one line. If the file cannot be opened, nothing is written.
    for (qint64 written = 0; written < 10 * 1000 * 1000; written += line.size())
        file.write(line);
}

} // namespace

int main(int argc, char *argv[])
{
    // Line buffering prints each report as soon as it is written, even when stdout is a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    FixedPrompts prompts;
    prompts.openName = dir.filePath(QStringLiteral("big.txt"));
    prompts.saveName = dir.filePath(QStringLiteral("saved.txt"));
    writeTenMegabytes(prompts.openName);

    FrmPruner window(prompts);
    window.show();
    // Handles the show events first, so the first timed open does not also pay for the window's
    // first layout and paint.
    QCoreApplication::processEvents();
    QAction *open = window.findChild<QAction *>(QStringLiteral("menuOpen"));
    QAction *save = window.findChild<QAction *>(QStringLiteral("menuSave"));

    // Each run starts from an empty window, as after start-up.
    double opening = 1e9;
    for (int run = 0; run < 3; ++run) {
        window.findChild<TextBox *>(QStringLiteral("txtTextBox"))->setText(QString());
        // Lets the clearing finish outside the timed span, so each run measures only the open.
        QCoreApplication::processEvents();
        evictCoreCaches();
        QElapsedTimer timer;
        timer.start();
        open->trigger();
        // The events are handled before the clock is read, so the time includes showing the loaded
        // text and not just reading the file.
        QCoreApplication::processEvents();
        opening = std::min(opening, timer.nsecsElapsed() / 1e9);
    }
    bool ok = report("open a 10 MB UTF-8 file with LF lines", opening, 0.3);
    // Each of the three saves overwrites saved.txt; the best run is kept.
    const double saving = bestSeconds(3, [&] { save->trigger(); });
    ok = report("save it back", saving, 1.0) && ok;

    QFile original(prompts.openName), saved(prompts.saveName);
    original.open(QIODevice::ReadOnly);
    saved.open(QIODevice::ReadOnly);
    // A byte-for-byte comparison checks that saving keeps the encoding and the LF breaks exactly
    // as they were opened.
    if (prompts.messages != 0 || original.readAll() != saved.readAll()) {
        std::printf("the saved file differs from the opened one\n");
        ok = false;
    }
    const double peak = peakMegabytes();
    const bool memoryOk = peak > 0 && peak <= 150;
    std::printf("%-48s %9.1f MB  (target <= 150 MB) %s\n", "peak memory with the file open", peak,
                memoryOk ? "ok" : "MISSED");
    return ok && memoryOk ? 0 : 1;
}
