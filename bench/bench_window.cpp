// The main window: start-up to the first paint; typing, clicking, moving and
// selecting in documents of 1 MB and 10 MB, in lines and on one line (the
// undo copy of each key included); a command's result written in and Undo;
// and Show Changes on 1 MB.

#include "benchutil.h"
#include "frame.h"
#include "emailformat.h"
#include "frmchanges.h"
#include "frmpruner.h"
#include "prompts.h"
#include "textbox.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>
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

// A reply quoting 1 MB: lines of words made up at random, so most occur
// once, as names, numbers and rare words do in real mail; or one line
// repeated, where no word is unique.
QString quotedMail(qsizetype size, bool varied)
{
    QRandomGenerator random(42);
    QString mail;
    mail.reserve(size + 80);
    while (mail.size() < size) {
        if (!varied) {
            mail += QStringLiteral("> The quick brown fox jumps over the lazy dog, again.\r\n");
            continue;
        }
        mail += QStringLiteral(">");
        for (int word = 0; word < 10; ++word) {
            mail += QLatin1Char(' ');
            for (int letter = 2 + int(random.bounded(6)); letter > 0; --letter)
                mail += QChar(u'a' + random.bounded(26));
        }
        mail += QStringLiteral("\r\n");
    }
    return mail;
}

// Seconds from an action to the window painted after it: the median of up to
// `most` runs (at least three, while they take under three seconds in all),
// since any one of them may meet a timer of the toolkit.
double secondsPerPaintedAction(const std::function<void()> &action, int most = 20)
{
    std::vector<double> times;
    QElapsedTimer total;
    total.start();
    while (int(times.size()) < most && (times.size() < 3 || total.elapsed() < 3000)) {
        QElapsedTimer timer;
        timer.start();
        action();
        QCoreApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

class PaintSeen : public QObject
{
public:
    bool seen = false;
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
};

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
    CommandFrame *frame = window.findChild<CommandFrame *>();
    box->setFocus();
    // What a user does in a large document, from the event to the painted
    // window: each within one frame at 60 Hz, whether the text stands in lines
    // or, as E-mail Format and the web commands leave it, on one line.
    const QPoint middle = box->viewport()->rect().center();
    const double OneFrame = 0.016;
    const struct {
        const char *name;
        double target;
        std::function<void()> act;
    } actions[] = {
        {"key press", OneFrame, [&] { QTest::keyClick(box, Qt::Key_A); }},
        {"Backspace", OneFrame, [&] { QTest::keyClick(box, Qt::Key_Backspace); }},
        {"click", OneFrame, [&] { QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, middle); }},
        {"arrow right", OneFrame, [&] { QTest::keyClick(box, Qt::Key_Right); }},
        {"arrow down", OneFrame, [&] { QTest::keyClick(box, Qt::Key_Down); }},
        {"page down", OneFrame, [&] { QTest::keyClick(box, Qt::Key_PageDown); }},
        {"select all", OneFrame, [&] { window.menuSelectAll_Click(); }},
        // A pixel wider or narrower, as while the window's edge is dragged:
        // the rows from the text's start down to those in sight are worked
        // out again, so this grows with how far down the view is (here, the
        // middle); three frames at most.
        {"resize", 3 * OneFrame, [&, step = 1]() mutable {
             step = -step;
             box->resize(box->width() + step, box->height());
         }},
    };
    for (const qsizetype size : {qsizetype(1) << 20, qsizetype(10) << 20}) {
        // As in a file, as on one line, and as one line without a blank
        // (base64, minified code), which wraps anywhere.
        for (const char *shape : {"in lines", "on one line", "without a blank"}) {
            QString text = prose(size);
            if (shape[0] == 'o')
                text.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
            if (shape[0] == 'w')
                text.remove(u' ').remove(QStringLiteral("\r\n"));
            box->setText(text);
            QCoreApplication::processEvents();
            for (const auto &action : actions) {
                box->setSelStart(int(box->Text().size() / 2));
                QCoreApplication::processEvents();
                char what[96];
                std::snprintf(what, sizeof what, "%s, %d MB %s", action.name, int(size >> 20), shape);
                ok = report(what, secondsPerPaintedAction(action.act), action.target) && ok;
            }
        }
    }

    // A command's result written into the window, and Undo, on 10 MB.
    const QString tenMBMail = quotedMail(10 << 20, true);
    const QString formatted = emailFormat(tenMBMail);
    box->setText(tenMBMail);
    QCoreApplication::processEvents();
    ok = report("E-mail Format's result into the window, 10 MB",
                secondsPerPaintedAction([&] { frame->replaceText(formatted); }, 1), 0.5) && ok;
    ok = report("Undo after it", secondsPerPaintedAction([&] { frame->undo(); }, 1), 0.5) && ok;

    // Not targets of their own, but a user feels them on every command.
    const QString tenMB = prose(10 << 20);
    report("showing a 10 MB document", bestSeconds(3, [&] { box->setText(tenMB); }), 1.0);
    box->setSelStart(5 << 20);
    box->setSelLength(1 << 20);
    report("writing 1 MB back into the selection of 10 MB",
           bestSeconds(3, [&] { box->setSelText(prose(1 << 20)); }), 1.0);
    // Show Changes after E-mail Format, which changes every line, and after
    // a change of every word: from the menu entry to the first paint of the
    // marked view.
    auto showChanges = [&](const QString &mail, QString (*command)(const QString &)) {
        frame->state().backupString = mail;
        box->setText(command(mail));
        return bestSeconds(3, [&] {
            QElapsedTimer shown;
            shown.start();
            window.menuShowChanges_Click();
            auto *changes = window.findChild<FrmChanges *>();
            PaintSeen painted;
            changes->findChild<QPlainTextEdit *>()->viewport()->installEventFilter(&painted);
            while (!painted.seen && shown.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            delete changes;
        });
    };
    auto emailFormatted = [](const QString &text) { return emailFormat(text); };
    ok = report("Show Changes after E-mail Format, 1 MB of quoted mail",
                showChanges(quotedMail(1 << 20, true), emailFormatted), 1.0) && ok;
    ok = report("Show Changes after E-mail Format, 1 MB of one quoted line repeated",
                showChanges(quotedMail(1 << 20, false), emailFormatted), 1.0) && ok;
    // Every word changed, so no word anchors the comparison.
    ok = report("Show Changes after upper case, 1 MB of quoted mail",
                showChanges(quotedMail(1 << 20, true),
                            [](const QString &text) { return text.toUpper(); }), 1.0) && ok;
    // The same on one line, as E-mail Format leaves it: the view's pieces.
    ok = report("Show Changes after upper case, 1 MB on one line",
                showChanges(QString(quotedMail(1 << 20, true))
                                .replace(QStringLiteral("\r\n"), QStringLiteral(" ")),
                            [](const QString &text) { return text.toUpper(); }), 1.0) && ok;
    frame->state().booSaved = true;
    return ok ? 0 : 1;
}
