// The main window: start-up to the first paint, and a plain key press in a
// 1 MB document (the undo copy included).

#include "benchutil.h"
#include "frame.h"
#include "frmpruner.h"
#include "prompts.h"
#include "textbox.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

#include <ctime>
#include <unistd.h>

namespace {

// Seconds since this process started, from the kernel's record of its start.
double secondsSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which ends with the last ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.at(19).toDouble(); // field 22 of the whole line
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - startTicks / double(sysconf(_SC_CLK_TCK));
}

class FirstPaint : public QObject
{
public:
    double seconds = -1;
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && seconds < 0)
            seconds = secondsSinceProcessStart();
        return false;
    }
};

QString prose(qsizetype size)
{
    const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog, again.\r\n");
    return line.repeated(size / line.size() + 1).left(size);
}

} // namespace

int main(int argc, char *argv[])
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    QtPrompts prompts;
    FrmPruner window(prompts);
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    QElapsedTimer waiting;
    waiting.start();
    while (firstPaint.seconds < 0 && waiting.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    bool ok = report("start-up to first paint", firstPaint.seconds, 0.5);

    TextBox *box = window.findChild<TextBox *>(QStringLiteral("txtTextBox"));
    box->setText(prose(1 << 20));
    box->setSelStart(int(box->Text().size() / 2));
    const int keys = 50;
    const double perKey = bestSeconds(3, [&] {
        for (int i = 0; i < keys; ++i)
            QTest::keyClick(box, Qt::Key_A);
    }) / keys;
    ok = report("plain key press in a 1 MB document", perKey, 0.010) && ok;

    // E-mail Format and the web commands leave the whole text on one line.
    box->setText(QString(prose(1 << 20)).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    box->setSelStart(int(box->Text().size() / 2));
    const double perKeyOneLine = bestSeconds(3, [&] {
        for (int i = 0; i < keys; ++i)
            QTest::keyClick(box, Qt::Key_A);
    }) / keys;
    // Informational: the widget lays a whole paragraph out again on every key,
    // so a megabyte on one line is far slower than the same text in lines.
    report("plain key press in a 1 MB one-line document", perKeyOneLine, 0.010);

    // Not targets of their own, but a user feels them on every command.
    const QString tenMB = prose(10 << 20);
    report("showing a 10 MB document", bestSeconds(3, [&] { box->setText(tenMB); }), 1.0);
    box->setSelStart(5 << 20);
    box->setSelLength(1 << 20);
    report("writing 1 MB back into the selection of 10 MB",
           bestSeconds(3, [&] { box->setSelText(prose(1 << 20)); }), 1.0);
    window.findChild<CommandFrame *>()->state().booSaved = true;
    return ok ? 0 : 1;
}
