// The built program on a real X server, used as a person uses it: keys, the
// mouse and the clipboard through xdotool and xclip, never through its
// objects. The suite starts its own Xvfb and window manager; each journey
// starts the program afresh with a clean home folder.
//
// A loaded machine slows every step by an unknown amount, so nothing here
// waits for a fixed time: each wait polls for the state it needs (a window,
// the focus, the clipboard, a file) until a generous deadline. A passing run
// waits only as long as the program needs.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QString Pruner = QStringLiteral(PRUNER_PATH);
const QString ScreenshotFolder = QStringLiteral(E2E_SCREENSHOT_DIR);
const QString OpenboxConfig = QStringLiteral(E2E_OPENBOX_CONFIG);
const QString ProgramTitle = QStringLiteral("Pruner");

constexpr int WindowDeadlineMs = 20000;
constexpr int ContentDeadlineMs = 15000;
constexpr int ToolDeadlineMs = 10000;
constexpr int PollMs = 40;
// A window that has been painted shows text, edges and shades; one that has
// not shows a colour or two.
constexpr int MinimumColours = 16;

// Every process the suite starts dies with it, also when CTest kills the
// suite at its timeout, so no X server or program is left behind.
void dieWithTheSuite()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

template <typename Condition>
bool pollUntil(int deadlineMs, Condition condition)
{
    const QDeadlineTimer deadline(deadlineMs);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(PollMs);
    }
}

QString shown(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

int distinctColours(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            colours.insert(line[x]);
    }
    return int(colours.size());
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void editMenuUndoesTypingAndClear();
    void pastedLineWrappedThroughBothPrompts();
    void changeCaseFromTheEditMenu();
    void removeByItsShortcut();
    void replaceFromItsButton();
    void specialMenuQuotesMailAndShowsTheAsciiTable();
    void tidyMenuRejoinsStraightensAndRewraps();
    void webPageToTextAndShowChanges();
    void aLongLineWrapsWithoutASeam();
    void aboutFromADoubleClickOnTheLogo();
    void saveAsThroughTheFileDialog();
    void fileNamedOnTheCommandLine();
    void printToAPdfFile();
    void quitQuestionOnUnsavedTyping();
    void deadKeyTypingIsAskedAboutOnClosing();
    void saveAsKeepsTheFileIdentity();
    void strayCrLfLeavesAUnixFileItsLines();
    void asciiTableAnswersWhileTheScopeIsAsked();
    void layoutCountsTheWindowFrame();
    void everyWindowAt200Percent_data();
    void everyWindowAt200Percent();
    void everyWindowInADarkTheme();

private:
    bool screenshotEveryWindow(const QString &prefix);
    enum class ReadBy { Shortcuts, Menus };

    // Each helper returns false and leaves the reason in m_error.
    bool fail(const QString &reason);
    const char *why()
    {
        m_errorText = m_error.toLocal8Bit();
        return m_errorText.constData();
    }

    bool startDisplay();
    bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr);
    bool launch(const QStringList &arguments = {});
    bool running();
    QStringList visibleWindows();
    QString windowName(const QString &window);
    bool windowSize(const QString &window, QSize &size);
    bool waitForWindow(const QString &title, QString &window);
    bool waitForAnyWindow(QString &window);
    bool waitForActive(const QString &window);
    bool waitUntilGone(const QString &window);
    bool keys(const QString &window, const QStringList &keys);
    bool type(const QString &window, const QString &text);
    bool menu(const QStringList &openers, const QStringList &choice);
    bool click(const QString &window, QPoint at, int count = 1, int button = 1);
    // The clipboard, or with "primary" the selected text that the middle
    // button pastes.
    bool setClipboard(const QString &text, const QString &selection = QStringLiteral("clipboard"));
    bool readClipboard(QString &text, const QString &selection = QStringLiteral("clipboard"));
    bool expectDocument(const QString &expected, ReadBy how = ReadBy::Shortcuts);
    // The whole text of a window's focused text box, copied by Ctrl+A, Ctrl+C.
    bool expectCopied(const QString &window, const QString &expected);
    // What `copy` puts on the clipboard.
    bool expectCopiedBy(const std::function<bool()> &copy, const QString &expected);
    bool copied(const std::function<bool()> &copy, QString &text);
    bool screenshot(const QString &window, const QString &name);
    bool expectExitWithoutQuestion();
    bool expectFile(const QString &path, const QByteArray &expected);
    enum class Target { New, Listed, Unlisted };
    bool saveAs(const QString &path, Target target);

    QString m_error;
    QByteArray m_errorText;
    // What a journey adds to the program's environment: a scale, a theme.
    QProcessEnvironment m_launchEnvironment;
    QTemporaryDir m_root;
    QProcessEnvironment m_environment;
    QProcess m_xvfb;
    QProcess m_windowManager;
    std::unique_ptr<QProcess> m_pruner;
    std::vector<std::unique_ptr<QProcess>> m_clipboardOwners;
    QString m_mainWindow;
    int m_sentinels = 0;
};

bool TestEndToEnd::fail(const QString &reason)
{
    m_error = reason;
    return false;
}

// --- The display ------------------------------------------------------------

void TestEndToEnd::initTestCase()
{
    QVERIFY2(m_root.isValid(), qPrintable(m_root.errorString()));
    const QString root = m_root.path();
    for (const char *folder : {"home", "config", "data", "cache", "state", "runtime", "files"})
        QVERIFY(QDir(root).mkpath(QString::fromLatin1(folder)));
    QVERIFY(QFile::setPermissions(root + QStringLiteral("/runtime"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner));
    QVERIFY(QDir().mkpath(ScreenshotFolder));
    for (const QString &old : QDir(ScreenshotFolder).entryList({QStringLiteral("*.png")}))
        QFile::remove(ScreenshotFolder + QLatin1Char('/') + old);

    // The user's desktop must not leak in: no session, theme, bus or
    // settings of theirs, and messages in English.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QRegularExpression personal(QStringLiteral(
        "^(XDG_.*|QT_.*|DISPLAY|WAYLAND_DISPLAY|XAUTHORITY|DESKTOP_SESSION|SESSION_MANAGER|"
        "DBUS_SESSION_BUS_ADDRESS|LANG|LANGUAGE|LC_.*|GTK_.*|KDE_.*)$"));
    for (const QString &key : environment.keys())
        if (personal.match(key).hasMatch())
            environment.remove(key);
    environment.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), root + QStringLiteral("/state"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    // An address that leads nowhere, so that no bus daemon is started for us.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + root + QStringLiteral("/runtime/no-bus"));
    environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    m_environment = environment;

    QVERIFY2(startDisplay(), why());
}

bool TestEndToEnd::startDisplay()
{
    // Xvfb picks a free display number itself and writes it to standard
    // output once it accepts connections.
    m_xvfb.setProcessEnvironment(m_environment);
    m_xvfb.setStandardErrorFile(m_root.filePath(QStringLiteral("xvfb.log")));
    m_xvfb.setChildProcessModifier(dieWithTheSuite);
    m_xvfb.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("2560x2048x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_xvfb.waitForStarted(ToolDeadlineMs))
        return fail(QStringLiteral("Xvfb does not start (is the xvfb package installed?): ")
                    + m_xvfb.errorString());
    QByteArray number;
    const bool announced = pollUntil(WindowDeadlineMs, [&] {
        m_xvfb.waitForReadyRead(PollMs);
        number += m_xvfb.readAllStandardOutput();
        return number.contains('\n') || m_xvfb.state() == QProcess::NotRunning;
    });
    if (!announced || !number.contains('\n'))
        return fail(QStringLiteral("Xvfb gave no display number: ")
                    + QString::fromLocal8Bit(number));
    const QString display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    m_environment.insert(QStringLiteral("DISPLAY"), display);

    m_windowManager.setProcessEnvironment(m_environment);
    m_windowManager.setStandardOutputFile(m_root.filePath(QStringLiteral("openbox.log")));
    m_windowManager.setStandardErrorFile(m_root.filePath(QStringLiteral("openbox.log")),
                                         QIODevice::Append);
    m_windowManager.setChildProcessModifier(dieWithTheSuite);
    m_windowManager.start(QStringLiteral("openbox"),
                          {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"),
                           OpenboxConfig});
    if (!m_windowManager.waitForStarted(ToolDeadlineMs))
        return fail(QStringLiteral("openbox does not start: ") + m_windowManager.errorString());
    // The window manager is ready when it has announced itself on the root window.
    const bool managing = pollUntil(WindowDeadlineMs, [&] {
        QByteArray out;
        return run(QStringLiteral("xprop"),
                   {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &out)
            && out.contains("window id");
    });
    if (!managing)
        return fail(QStringLiteral("openbox did not take over the display ") + display);
    qInfo("Xvfb on %s, screenshots in %s", qPrintable(display), qPrintable(ScreenshotFolder));
    return true;
}

void TestEndToEnd::cleanupTestCase()
{
    for (QProcess *process : {&m_windowManager, &m_xvfb}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

void TestEndToEnd::cleanup()
{
    if (m_pruner) {
        if (m_pruner->state() != QProcess::NotRunning) {
            m_pruner->terminate();
            if (!m_pruner->waitForFinished(5000)) {
                m_pruner->kill();
                m_pruner->waitForFinished(5000);
            }
        }
        if (QTest::currentTestFailed()) {
            QFile log(m_root.filePath(QStringLiteral("pruner.log")));
            const QByteArray output = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
            if (!output.isEmpty())
                qInfo("The program's output:\n%s", output.constData());
        }
        m_pruner.reset();
    }
    for (auto &owner : m_clipboardOwners) {
        owner->kill();
        owner->waitForFinished(5000);
    }
    m_clipboardOwners.clear();
    m_mainWindow.clear();
    m_launchEnvironment.clear();
    // A journey may have switched the keyboard layout or set X resources.
    run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")});
    run(QStringLiteral("xrdb"), {QStringLiteral("-remove")});
    m_error.clear();
}

// --- Tools -----------------------------------------------------------------

bool TestEndToEnd::run(const QString &program, const QStringList &arguments, QByteArray *output)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setChildProcessModifier(dieWithTheSuite);
    process.start(program, arguments);
    if (!process.waitForStarted(ToolDeadlineMs))
        return fail(program + QStringLiteral(" does not start: ") + process.errorString());
    if (!process.waitForFinished(ToolDeadlineMs)) {
        process.kill();
        process.waitForFinished(5000);
        return fail(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '))
                    + QStringLiteral(" did not finish in time"));
    }
    if (output)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '))
                    + QStringLiteral(" failed: ")
                    + QString::fromLocal8Bit(process.readAllStandardError()));
    return true;
}

bool TestEndToEnd::launch(const QStringList &arguments)
{
    m_pruner = std::make_unique<QProcess>();
    QProcessEnvironment environment = m_environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(m_launchEnvironment);
    m_pruner->setProcessEnvironment(environment);
    m_pruner->setWorkingDirectory(m_root.filePath(QStringLiteral("home")));
    m_pruner->setStandardOutputFile(m_root.filePath(QStringLiteral("pruner.log")));
    m_pruner->setStandardErrorFile(m_root.filePath(QStringLiteral("pruner.log")),
                                   QIODevice::Append);
    m_pruner->setChildProcessModifier(dieWithTheSuite);
    m_pruner->start(Pruner, arguments);
    if (!m_pruner->waitForStarted(ToolDeadlineMs))
        return fail(QStringLiteral("pruner does not start: ") + m_pruner->errorString());
    QStringList windows;
    const bool shown = pollUntil(WindowDeadlineMs, [&] {
        windows = visibleWindows();
        return !windows.isEmpty() || !running();
    });
    if (!shown || windows.isEmpty())
        return fail(QStringLiteral("the main window did not appear"));
    if (windows.size() != 1 || windowName(windows.first()) != ProgramTitle)
        return fail(QStringLiteral("expected only the main window at start, saw ")
                    + windows.join(QLatin1Char(' ')));
    m_mainWindow = windows.first();
    return waitForActive(m_mainWindow);
}

// Without an event loop QProcess learns of the end only when asked to wait.
bool TestEndToEnd::running()
{
    return m_pruner && m_pruner->state() != QProcess::NotRunning && !m_pruner->waitForFinished(1);
}

QStringList TestEndToEnd::visibleWindows()
{
    if (!running())
        return {};
    QByteArray out;
    // No match is an exit status of 1, not a failure.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
         QString::number(m_pruner->processId())}, &out);
    return QString::fromLatin1(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString TestEndToEnd::windowName(const QString &window)
{
    QByteArray out;
    run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}, &out);
    return QString::fromUtf8(out).trimmed();
}

bool TestEndToEnd::windowSize(const QString &window, QSize &size)
{
    QByteArray out;
    if (!run(QStringLiteral("xdotool"),
             {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, &out))
        return false;
    const QString text = QString::fromLatin1(out);
    const auto width = QRegularExpression(QStringLiteral("WIDTH=(\\d+)")).match(text);
    const auto height = QRegularExpression(QStringLiteral("HEIGHT=(\\d+)")).match(text);
    if (!width.hasMatch() || !height.hasMatch())
        return fail(QStringLiteral("no geometry for window ") + window);
    size = QSize(width.captured(1).toInt(), height.captured(1).toInt());
    return true;
}

// A window of the program, not seen before, with the given title; it must
// also take the focus, since the keys that follow go where the focus is.
bool TestEndToEnd::waitForWindow(const QString &title, QString &window)
{
    window.clear();
    QStringList seen;
    const bool found = pollUntil(WindowDeadlineMs, [&] {
        seen.clear();
        for (const QString &candidate : visibleWindows()) {
            const QString name = windowName(candidate);
            seen << shown(name);
            if (candidate != m_mainWindow && name == title) {
                window = candidate;
                return true;
            }
        }
        return !running();
    });
    if (!found || window.isEmpty())
        return fail(QStringLiteral("no window titled ") + shown(title)
                    + QStringLiteral(" appeared; visible: ") + seen.join(QStringLiteral(", ")));
    return waitForActive(window);
}

bool TestEndToEnd::waitForAnyWindow(QString &window)
{
    window.clear();
    const bool found = pollUntil(WindowDeadlineMs, [&] {
        for (const QString &candidate : visibleWindows())
            if (candidate != m_mainWindow) {
                window = candidate;
                return true;
            }
        return !running();
    });
    if (!found || window.isEmpty())
        return fail(QStringLiteral("no window appeared beside the main window"));
    return waitForActive(window);
}

bool TestEndToEnd::waitForActive(const QString &window)
{
    QByteArray active;
    bool asked = false;
    QDeadlineTimer askAgain(3000);
    const bool focused = pollUntil(WindowDeadlineMs, [&] {
        run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}, &active);
        if (active.trimmed() == window.toLatin1())
            return true;
        // A window manager may refuse a new window the focus while the user
        // types elsewhere; ask once, as a click on it would.
        if (!asked && askAgain.hasExpired()) {
            asked = true;
            qInfo("window %s is not active after 3 s; activating it", qPrintable(window));
            run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), window});
        }
        return false;
    });
    if (!focused)
        return fail(QStringLiteral("window ") + shown(windowName(window))
                    + QStringLiteral(" did not get the focus; active: ")
                    + QString::fromLatin1(active.trimmed()));
    return true;
}

bool TestEndToEnd::waitUntilGone(const QString &window)
{
    if (!pollUntil(WindowDeadlineMs, [&] { return !visibleWindows().contains(window); }))
        return fail(QStringLiteral("window ") + shown(windowName(window))
                    + QStringLiteral(" did not close"));
    return true;
}

bool TestEndToEnd::keys(const QString &window, const QStringList &keys)
{
    if (!waitForActive(window))
        return false;
    return run(QStringLiteral("xdotool"),
               QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")}
                   + keys);
}

// A line break is the Enter key: xdotool types "\n" as a key no program reads.
bool TestEndToEnd::type(const QString &window, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0 && !keys(window, {QStringLiteral("Return")}))
            return false;
        if (lines.at(i).isEmpty())
            continue;
        if (!waitForActive(window))
            return false;
        if (!run(QStringLiteral("xdotool"),
                 {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("25"),
                  QStringLiteral("--"), lines.at(i)}))
            return false;
    }
    return true;
}

// A menu entry by access keys, such as Alt+S, E, C: each opener opens a menu,
// which must be on the screen before the next key is pressed; the keys of the
// choice then pick the entry (two keys where two entries share a letter).
bool TestEndToEnd::menu(const QStringList &openers, const QStringList &choice)
{
    const QStringList before = visibleWindows();
    QStringList popups;
    for (const QString &opener : openers) {
        if (!keys(m_mainWindow, {opener}))
            return false;
        const bool opened = pollUntil(WindowDeadlineMs, [&] {
            for (const QString &window : visibleWindows())
                if (!before.contains(window) && !popups.contains(window)) {
                    popups << window;
                    return true;
                }
            return false;
        });
        if (!opened)
            return fail(QStringLiteral("no menu opened after ") + opener);
    }
    if (!keys(m_mainWindow, choice))
        return false;
    const bool closed = pollUntil(WindowDeadlineMs, [&] {
        const QStringList now = visibleWindows();
        for (const QString &popup : popups)
            if (now.contains(popup))
                return false;
        return true;
    });
    if (!closed)
        return fail(QStringLiteral("the menu stayed open after ")
                    + (openers + choice).join(QStringLiteral(", ")));
    return true;
}

bool TestEndToEnd::click(const QString &window, QPoint at, int count, int button)
{
    if (!waitForActive(window))
        return false;
    // xwininfo gives the window's true place on the screen also under a
    // reparenting window manager.
    QByteArray out;
    if (!run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}, &out))
        return false;
    const QString info = QString::fromLatin1(out);
    const auto left =
        QRegularExpression(QStringLiteral("Absolute upper-left X:\\s+(-?\\d+)")).match(info);
    const auto top =
        QRegularExpression(QStringLiteral("Absolute upper-left Y:\\s+(-?\\d+)")).match(info);
    if (!left.hasMatch() || !top.hasMatch())
        return fail(QStringLiteral("no position for window ") + window);
    const QPoint target = QPoint(left.captured(1).toInt(), top.captured(1).toInt()) + at;
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(target.x()),
                QString::number(target.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                QString::number(count), QStringLiteral("--delay"), QStringLiteral("120"),
                QString::number(button)});
}

// --- The clipboard ---------------------------------------------------------

// xclip in the foreground owns the clipboard until another program takes it
// over; it is ours to end in cleanup, so it cannot outlive the suite.
bool TestEndToEnd::setClipboard(const QString &text, const QString &selection)
{
    auto owner = std::make_unique<QProcess>();
    owner->setProcessEnvironment(m_environment);
    owner->setStandardOutputFile(QProcess::nullDevice());
    owner->setChildProcessModifier(dieWithTheSuite);
    owner->start(QStringLiteral("xclip"),
                 {QStringLiteral("-quiet"), QStringLiteral("-selection"), selection,
                  QStringLiteral("-i")});
    if (!owner->waitForStarted(ToolDeadlineMs))
        return fail(QStringLiteral("xclip does not start: ") + owner->errorString());
    // Without an event loop the text leaves only through an explicit wait.
    owner->write(text.toUtf8());
    if (!owner->waitForBytesWritten(ToolDeadlineMs) && !text.isEmpty())
        return fail(QStringLiteral("xclip did not take the text: ") + owner->errorString());
    owner->closeWriteChannel();
    m_clipboardOwners.push_back(std::move(owner));
    QString seen;
    if (!pollUntil(ContentDeadlineMs, [&] { return readClipboard(seen, selection) && seen == text; }))
        return fail(QStringLiteral("xclip did not take the clipboard; it holds ") + shown(seen));
    return true;
}

bool TestEndToEnd::readClipboard(QString &text, const QString &selection)
{
    QByteArray out;
    if (!run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), selection},
             &out))
        return false;
    text = QString::fromUtf8(out);
    return true;
}

// The document as the user gets it out of the program: Select All, Copy,
// and the real clipboard. The clipboard holds a fresh marker first, so an
// earlier copy can never pass for this one.
bool TestEndToEnd::expectDocument(const QString &expected, ReadBy how)
{
    if (how == ReadBy::Shortcuts)
        return expectCopied(m_mainWindow, expected);
    return expectCopiedBy(
        [this] {
            return menu({QStringLiteral("alt+e")}, {QStringLiteral("a")})
                && menu({QStringLiteral("alt+e")}, {QStringLiteral("c")});
        },
        expected);
}

bool TestEndToEnd::expectCopied(const QString &window, const QString &expected)
{
    return expectCopiedBy(
        [&] { return keys(window, {QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}); },
        expected);
}

bool TestEndToEnd::expectCopiedBy(const std::function<bool()> &copy, const QString &expected)
{
    QString seen;
    if (!copied(copy, seen))
        return false;
    if (seen != expected)
        return fail(QStringLiteral("the text reads ") + shown(seen)
                    + QStringLiteral(", expected ") + shown(expected));
    return true;
}

bool TestEndToEnd::copied(const std::function<bool()> &copy, QString &text)
{
    const QString marker = QStringLiteral("(clipboard before copy %1)").arg(++m_sentinels);
    if (!setClipboard(marker) || !copy())
        return false;
    if (!pollUntil(ContentDeadlineMs, [&] { return readClipboard(text) && text != marker; }))
        return fail(QStringLiteral("nothing was copied"));
    return true;
}

// --- Screenshots -----------------------------------------------------------

bool TestEndToEnd::screenshot(const QString &window, const QString &name)
{
    const QString path = ScreenshotFolder + QLatin1Char('/') + name + QStringLiteral(".png");
    QSize expected;
    QImage image;
    int colours = 0;
    // A window just mapped may not be painted yet: take it again until it is.
    const bool good = pollUntil(WindowDeadlineMs, [&] {
        if (!windowSize(window, expected))
            return false;
        QFile::remove(path);
        if (!run(QStringLiteral("import"),
                 {QStringLiteral("-silent"), QStringLiteral("-window"), window, path}))
            return false;
        if (!image.load(path))
            return false;
        colours = distinctColours(image);
        return image.size() == expected && colours >= MinimumColours;
    });
    if (!good)
        return fail(QStringLiteral("screenshot %1: %2x%3 with %4 colours, the window is %5x%6")
                        .arg(path)
                        .arg(image.width())
                        .arg(image.height())
                        .arg(colours)
                        .arg(expected.width())
                        .arg(expected.height()));
    qInfo("screenshot %s: %dx%d, %d colours", qPrintable(path), image.width(), image.height(),
          colours);
    return true;
}

// Save As through the real file dialog: the name typed over whatever the
// dialog proposes, and, for a file that exists, Yes to replacing it. The
// dialog lists regular files, not devices.
bool TestEndToEnd::saveAs(const QString &path, Target target)
{
    if (!menu({QStringLiteral("alt+f")}, {QStringLiteral("s")}))
        return false;
    QString dialog;
    if (!waitForWindow(QStringLiteral("Save As"), dialog))
        return false;
    if (!keys(dialog, {QStringLiteral("ctrl+a")}) || !type(dialog, path))
        return false;
    // The file name box completes paths in a list of its own; Enter must
    // reach the dialog, not that list. A name that exists stays in the list
    // until Escape closes it (Escape closes only the list while it is open).
    if (target == Target::Listed) {
        if (!pollUntil(WindowDeadlineMs, [&] { return visibleWindows().size() == 3; }))
            return fail(QStringLiteral("no completion list offered ") + path);
        if (!keys(dialog, {QStringLiteral("Escape")}))
            return false;
    }
    if (!pollUntil(WindowDeadlineMs, [&] { return visibleWindows().size() == 2; }))
        return fail(QStringLiteral("a completion list stayed open over the file dialog"));
    if (!keys(dialog, {QStringLiteral("Return")}))
        return false;
    if (target != Target::New) {
        QString question;
        const bool asked = pollUntil(WindowDeadlineMs, [&] {
            for (const QString &window : visibleWindows())
                if (window != m_mainWindow && window != dialog
                    && windowName(window) == QLatin1String("Save As")) {
                    question = window;
                    return true;
                }
            return false;
        });
        if (!asked)
            return fail(QStringLiteral("the file dialog did not ask before replacing ") + path);
        if (!keys(question, {QStringLiteral("alt+y")}) || !waitUntilGone(question))
            return false;
    }
    return waitUntilGone(dialog);
}

// --- Endings ---------------------------------------------------------------

bool TestEndToEnd::expectExitWithoutQuestion()
{
    QString asked;
    const bool ended = pollUntil(WindowDeadlineMs, [&] {
        if (!running())
            return true;
        for (const QString &window : visibleWindows())
            if (window != m_mainWindow) {
                asked = windowName(window);
                return true;
            }
        return false;
    });
    if (!asked.isEmpty())
        return fail(QStringLiteral("closing showed the window ") + shown(asked));
    if (!ended)
        return fail(QStringLiteral("the program did not end"));
    m_pruner->waitForFinished(ToolDeadlineMs);
    if (m_pruner->exitStatus() != QProcess::NormalExit || m_pruner->exitCode() != 0)
        return fail(QStringLiteral("the program ended with status %1").arg(m_pruner->exitCode()));
    return true;
}

bool TestEndToEnd::expectFile(const QString &path, const QByteArray &expected)
{
    QByteArray seen;
    const bool written = pollUntil(ContentDeadlineMs, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        seen = file.readAll();
        return seen == expected;
    });
    if (!written)
        return fail(path + QStringLiteral(" holds ") + shown(QString::fromUtf8(seen))
                    + QStringLiteral(", expected ") + shown(QString::fromUtf8(expected)));
    return true;
}

// --- Journeys ----------------------------------------------------------------

// The Edit menu by its access keys: Select All, Copy, Undo and Clear.
void TestEndToEnd::editMenuUndoesTypingAndClear()
{
    QVERIFY2(launch(), why());
    QVERIFY2(type(m_mainWindow, QStringLiteral("Hello, world")), why());
    QVERIFY2(expectDocument(QStringLiteral("Hello, world"), ReadBy::Menus), why());
    QVERIFY2(screenshot(m_mainWindow, QStringLiteral("main-window")), why());

    // The last typed key kept the text from before it as the undo copy;
    // Undo is its own redo.
    QVERIFY2(menu({QStringLiteral("alt+e")}, {QStringLiteral("u")}), why());
    QVERIFY2(expectDocument(QStringLiteral("Hello, worl")), why());
    QVERIFY2(menu({QStringLiteral("alt+e")}, {QStringLiteral("u")}), why());
    QVERIFY2(expectDocument(QStringLiteral("Hello, world")), why());

    // C&lear shares its letter with &Line Length..., which comes later: the
    // first L marks Clear and Enter runs it.
    QVERIFY2(menu({QStringLiteral("alt+e")}, {QStringLiteral("l"), QStringLiteral("Return")}),
             why());
    QVERIFY2(expectDocument(QString(), ReadBy::Menus), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+z")}), why());
    QVERIFY2(expectDocument(QStringLiteral("Hello, world")), why());
}

// Paste, a line selected by the keyboard, Line Length by its shortcut, the
// number typed into its prompt and "Selected Text" chosen in the scope prompt.
void TestEndToEnd::pastedLineWrappedThroughBothPrompts()
{
    const QString pasted = QStringLiteral(
        "keep this line\nthe quick brown fox jumps over the lazy dog\nand this one");
    QVERIFY2(launch(), why());
    QVERIFY2(setClipboard(pasted), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+v")}), why());
    QVERIFY2(expectDocument(pasted), why());

    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+Home"), QStringLiteral("Down"),
                                 QStringLiteral("shift+End"), QStringLiteral("ctrl+l")}),
             why());
    QString prompt;
    QVERIFY2(waitForWindow(QStringLiteral("Line Length"), prompt), why());
    QVERIFY2(screenshot(prompt, QStringLiteral("line-length-prompt")), why());
    QVERIFY2(keys(prompt, {QStringLiteral("ctrl+a")}), why());
    QVERIFY2(type(prompt, QStringLiteral("10")), why());
    QVERIFY2(keys(prompt, {QStringLiteral("Return")}), why());
    QVERIFY2(waitUntilGone(prompt), why());

    QString scope;
    QVERIFY2(waitForWindow(ProgramTitle, scope), why());
    QVERIFY2(screenshot(scope, QStringLiteral("scope-prompt")), why());
    // "Entire Document" has the focus; the next button is "Selected Text".
    QVERIFY2(keys(scope, {QStringLiteral("Tab"), QStringLiteral("space")}), why());
    QVERIFY2(waitUntilGone(scope), why());

    QVERIFY2(expectDocument(QStringLiteral("keep this line\n\nthe quick\nbrown fox\njumps over\n"
                                           "the lazy\ndog\n\nand this one")),
             why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+z")}), why());
    QVERIFY2(expectDocument(pasted), why());
}

void TestEndToEnd::changeCaseFromTheEditMenu()
{
    QVERIFY2(launch(), why());
    QVERIFY2(type(m_mainWindow, QStringLiteral("shout this, please")), why());
    QVERIFY2(menu({QStringLiteral("alt+e")}, {QStringLiteral("h")}), why());
    QString dialog;
    QVERIFY2(waitForWindow(QStringLiteral("Change Case"), dialog), why());
    QVERIFY2(screenshot(dialog, QStringLiteral("change-case")), why());
    // From OK past Cancel to the modes, then down to UPPERCASE. (Its access
    // key Alt+U clicks the option only 100 ms later, after an Enter typed
    // right behind it.)
    QVERIFY2(keys(dialog, {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Down"),
                           QStringLiteral("Down"), QStringLiteral("Return")}),
             why());
    QVERIFY2(waitUntilGone(dialog), why());
    QVERIFY2(expectDocument(QStringLiteral("SHOUT THIS, PLEASE")), why());
}

void TestEndToEnd::removeByItsShortcut()
{
    QVERIFY2(launch(), why());
    QVERIFY2(type(m_mainWindow, QStringLiteral("um, so, um, yes")), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+r")}), why());
    QString dialog;
    QVERIFY2(waitForWindow(QStringLiteral("Remove..."), dialog), why());
    QVERIFY2(screenshot(dialog, QStringLiteral("remove")), why());
    // The string box has the focus with its ">" selected, so typing replaces it.
    QVERIFY2(type(dialog, QStringLiteral("um, ")), why());
    QVERIFY2(keys(dialog, {QStringLiteral("Return")}), why());
    QVERIFY2(waitUntilGone(dialog), why());
    QVERIFY2(expectDocument(QStringLiteral("so, yes")), why());
}

// The mouse on the Replace button at the top right, then the dialog by keys.
void TestEndToEnd::replaceFromItsButton()
{
    QVERIFY2(launch(), why());
    QVERIFY2(type(m_mainWindow, QStringLiteral("cats and cats")), why());
    QSize size;
    QVERIFY2(windowSize(m_mainWindow, size), why());
    // The buttons keep their distance to the right edge: Replace starts 129
    // pixels from it and is 49 wide; the row of buttons lies below the menu bar.
    QVERIFY2(click(m_mainWindow, QPoint(size.width() - 105, 50)), why());
    QString dialog;
    QVERIFY2(waitForWindow(QStringLiteral("Replace..."), dialog), why());
    QVERIFY2(screenshot(dialog, QStringLiteral("replace")), why());
    // From the search string past its ASCII button to the replacement.
    QVERIFY2(type(dialog, QStringLiteral("cats")), why());
    QVERIFY2(keys(dialog, {QStringLiteral("Tab"), QStringLiteral("Tab")}), why());
    QVERIFY2(type(dialog, QStringLiteral("dogs")), why());
    QVERIFY2(keys(dialog, {QStringLiteral("Return")}), why());
    QVERIFY2(waitUntilGone(dialog), why());
    QVERIFY2(expectDocument(QStringLiteral("dogs and dogs")), why());
}

void TestEndToEnd::specialMenuQuotesMailAndShowsTheAsciiTable()
{
    QVERIFY2(launch(), why());
    QVERIFY2(type(m_mainWindow, QStringLiteral("first line\nsecond line")), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+a")}), why());
    QVERIFY2(menu({QStringLiteral("alt+s"), QStringLiteral("e")}, {QStringLiteral("c")}), why());
    QVERIFY2(expectDocument(QStringLiteral("> first line\n> second line")), why());

    QVERIFY2(menu({QStringLiteral("alt+s")}, {QStringLiteral("a")}), why());
    QString table;
    QVERIFY2(waitForWindow(QStringLiteral("ASCII Table"), table), why());
    QVERIFY2(screenshot(table, QStringLiteral("ascii-table")), why());
    QVERIFY2(keys(table, {QStringLiteral("Return")}), why());
    QVERIFY2(waitUntilGone(table), why());
}

// A pasted reply through the three commands of the Tidy menu by their access
// keys: the split word joined (the text spells it so elsewhere), the curly
// quotes made straight, then the paragraph rewrapped with its quoting.
void TestEndToEnd::tidyMenuRejoinsStraightensAndRewraps()
{
    QVERIFY2(launch(), why());
    QVERIFY2(setClipboard(QStringLiteral(
                 "> \u201Cone\u201D two co-\n> operate, cooperate three\n> four")),
             why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+v")}), why());

    QVERIFY2(menu({QStringLiteral("alt+t")}, {QStringLiteral("j")}), why());
    QVERIFY2(expectDocument(QStringLiteral(
                 "> \u201Cone\u201D two cooperate,\n> cooperate three\n> four")),
             why());
    QVERIFY2(menu({QStringLiteral("alt+t")}, {QStringLiteral("s")}), why());
    const QString straight = QStringLiteral("> \"one\" two cooperate,\n> cooperate three\n> four");
    QVERIFY2(expectDocument(straight), why());

    QVERIFY2(menu({QStringLiteral("alt+t")}, {QStringLiteral("r")}), why());
    QString prompt;
    QVERIFY2(waitForWindow(QStringLiteral("Rewrap Quoted Mail"), prompt), why());
    QVERIFY2(screenshot(prompt, QStringLiteral("rewrap-prompt")), why());
    QVERIFY2(keys(prompt, {QStringLiteral("ctrl+a")}), why());
    QVERIFY2(type(prompt, QStringLiteral("20")), why());
    QVERIFY2(keys(prompt, {QStringLiteral("Return")}), why());
    QVERIFY2(waitUntilGone(prompt), why());
    QVERIFY2(expectDocument(QStringLiteral(
                 "> \"one\" two\n> cooperate,\n> cooperate three\n> four")),
             why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+z")}), why());
    QVERIFY2(expectDocument(straight), why());
}

// A pasted page through Web Page to Text with its link addresses, then a
// quoted reply through E-mail Format, and Show Changes on what it did: the
// marked view read back through the clipboard, and photographed.
void TestEndToEnd::webPageToTextAndShowChanges()
{
    const QString EmailFormatted = QStringLiteral("one two three four five");
    // Each line's quoting and line break struck out, the break shown as a mark.
    const QString ShownChanges = QStringLiteral("> one two\u21B5\n> three four\u21B5\n> five");
    QVERIFY2(launch(), why());
    QVERIFY2(setClipboard(QStringLiteral(
                 "<html><head><title>t</title><script>no()</script></head><body>\n"
                 "<p>One &amp; <a href=\"http://x.example/\">two</a></p>\n"
                 "<ul><li>three</li><li>four</li></ul></body></html>")),
             why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+v")}), why());
    QVERIFY2(menu({QStringLiteral("alt+t")}, {QStringLiteral("w")}), why());
    QString prompt;
    QVERIFY2(waitForWindow(QStringLiteral("Web Page to Text"), prompt), why());
    QVERIFY2(screenshot(prompt, QStringLiteral("web-page-to-text-prompt")), why());
    // The check box has the focus; its access key would tick it only after
    // the button's animated click, which a Return at once would overtake.
    QVERIFY2(keys(prompt, {QStringLiteral("space"), QStringLiteral("Return")}), why());
    QVERIFY2(waitUntilGone(prompt), why());
    QVERIFY2(expectDocument(QStringLiteral("One & two <http://x.example/>\n\n- three\n- four")),
             why());

    QVERIFY2(setClipboard(QStringLiteral("> one two\n> three four\n> five")), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+a"), QStringLiteral("ctrl+v")}), why());
    QVERIFY2(menu({QStringLiteral("alt+s"), QStringLiteral("e")}, {QStringLiteral("f")}), why());
    QVERIFY2(expectDocument(EmailFormatted), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+d")}), why());
    QString changes;
    QVERIFY2(waitForWindow(QStringLiteral("Show Changes"), changes), why());
    QVERIFY2(screenshot(changes, QStringLiteral("show-changes-after-email-format")), why());
    QVERIFY2(expectCopied(changes, ShownChanges), why());
    QVERIFY2(keys(changes, {QStringLiteral("Escape")}), why());
    QVERIFY2(waitUntilGone(changes), why());
}

// One line of words many times the window's width, as E-mail Format leaves
// a paragraph: End, typing, a selection over rows and a copy cross the places
// where the view wraps it as they cross any other place in the line.
void TestEndToEnd::aLongLineWrapsWithoutASeam()
{
    QString line;
    for (int word = 0; word < 400; ++word)
        line += QStringLiteral("word%1 ").arg(word);
    line.chop(1);
    QVERIFY2(launch(), why());
    QVERIFY2(setClipboard(line), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+v"), QStringLiteral("ctrl+Home"),
                                 QStringLiteral("End")}),
             why());
    QVERIFY2(type(m_mainWindow, QStringLiteral("X")), why());
    QString document;
    QVERIFY2(copied([&] { return keys(m_mainWindow, {QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}); },
                    document),
             why());
    // End stopped after the first row's last word, before the blank it wraps at.
    const qsizetype typed = document.indexOf(QLatin1Char('X'));
    QVERIFY2(typed > 0 && document.mid(typed - 1, 3).contains(QRegularExpression(QStringLiteral("^\\dX $"))),
             qPrintable(shown(document.left(200))));
    QCOMPARE(QString(document).remove(typed, 1), line);

    // Three rows down from the start with Shift, copied: whole rows of the
    // line's own text, no break added.
    QString selected;
    QVERIFY2(copied([&] {
                        return keys(m_mainWindow, {QStringLiteral("ctrl+Home"), QStringLiteral("shift+Down"),
                                                   QStringLiteral("shift+Down"), QStringLiteral("shift+Down"),
                                                   QStringLiteral("ctrl+c")});
                    },
                    selected),
             why());
    QVERIFY2(document.startsWith(selected) && selected.size() > 3 * typed / 2
                 && selected.endsWith(QLatin1Char(' ')),
             qPrintable(shown(selected)));
    // Selecting made it the text the middle button pastes, as on any X desktop.
    QString primary;
    QVERIFY2(pollUntil(ContentDeadlineMs, [&] { return readClipboard(primary, QStringLiteral("primary")) && primary == selected; }),
             qPrintable(shown(primary)));

    // The middle button pastes another program's selected text where it
    // points, as a paste: Undo takes it out.
    QVERIFY2(setClipboard(QStringLiteral("[middle]"), QStringLiteral("primary")), why());
    QVERIFY2(click(m_mainWindow, QPoint(40, 200), 1, 2), why());
    QString pasted;
    QVERIFY2(copied([&] { return keys(m_mainWindow, {QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}); },
                    pasted),
             why());
    QVERIFY2(pasted.count(QStringLiteral("[middle]")) == 1
                 && QString(pasted).remove(QStringLiteral("[middle]")) == document,
             qPrintable(shown(pasted.left(300))));
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+z")}), why());
    QVERIFY2(expectDocument(document), why());
    QVERIFY2(screenshot(m_mainWindow, QStringLiteral("long-line")), why());
}

void TestEndToEnd::aboutFromADoubleClickOnTheLogo()
{
    QVERIFY2(launch(), why());
    // The logo stands at the top left, below the menu bar.
    QVERIFY2(click(m_mainWindow, QPoint(100, 50), 2), why());
    QString about;
    QVERIFY2(waitForWindow(QStringLiteral("About Pruner..."), about), why());
    QVERIFY2(screenshot(about, QStringLiteral("about")), why());
    QVERIFY2(keys(about, {QStringLiteral("Return")}), why());
    QVERIFY2(waitUntilGone(about), why());
    QVERIFY2(visibleWindows() == QStringList{m_mainWindow}, "the main window should stay");
}

// The File menu by its access keys: Save As through the real file dialog,
// then Exit, which asks nothing once the typing is saved.
void TestEndToEnd::saveAsThroughTheFileDialog()
{
    const QString path = m_root.filePath(QStringLiteral("files/saved.txt"));
    QVERIFY2(launch(), why());
    QVERIFY2(type(m_mainWindow, QStringLiteral("line one\nline two")), why());
    QVERIFY2(expectDocument(QStringLiteral("line one\nline two")), why());
    QVERIFY2(menu({QStringLiteral("alt+f")}, {QStringLiteral("s")}), why());
    QString dialog;
    QVERIFY2(waitForWindow(QStringLiteral("Save As"), dialog), why());
    QVERIFY2(screenshot(dialog, QStringLiteral("save-as")), why());
    QVERIFY2(type(dialog, path), why());
    // The file name box completes paths in a list of its own; Enter must
    // reach the dialog, not that list.
    QVERIFY2(pollUntil(WindowDeadlineMs,
                       [&] { return visibleWindows().size() == 2; }),
             "a completion list stayed open over the file dialog");
    QVERIFY2(keys(dialog, {QStringLiteral("Return")}), why());
    QVERIFY2(waitUntilGone(dialog), why());
    // A typed document is saved as a Linux text file: UTF-8 with LF breaks.
    QVERIFY2(expectFile(path, "line one\nline two"), why());

    QVERIFY2(menu({QStringLiteral("alt+f")}, {QStringLiteral("x")}), why());
    QVERIFY2(expectExitWithoutQuestion(), why());
}

// A Unix text file given on the command line, the Special menu's Remove Tags,
// and closing with Alt+F4: nothing was typed, so nothing is asked.
void TestEndToEnd::fileNamedOnTheCommandLine()
{
    const QString path = m_root.filePath(QStringLiteral("files/page with blanks.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<p>Hello</p>\n<i>World</i>\n");
    file.close();

    QVERIFY2(launch({path}), why());
    QVERIFY2(expectDocument(QStringLiteral("<p>Hello</p>\n<i>World</i>\n"), ReadBy::Menus), why());
    QVERIFY2(menu({QStringLiteral("alt+s"), QStringLiteral("w")}, {QStringLiteral("r")}), why());
    QVERIFY2(expectDocument(QStringLiteral("Hello\nWorld\n")), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("alt+F4")}), why());
    QVERIFY2(expectExitWithoutQuestion(), why());
}

// The print dialog on X11 prints to a PDF file when "Print to File (PDF)" is
// the chosen printer: the last entry of the printer list, chosen by keys.
void TestEndToEnd::printToAPdfFile()
{
    const QString pdf = m_root.filePath(QStringLiteral("files/printed.pdf"));
    QVERIFY2(launch(), why());
    QVERIFY2(type(m_mainWindow, QStringLiteral("Printed by Pruner\nsecond line")), why());
    QVERIFY2(expectDocument(QStringLiteral("Printed by Pruner\nsecond line")), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+p")}), why());
    QString dialog;
    QVERIFY2(waitForWindow(QStringLiteral("Print"), dialog), why());
    QVERIFY2(screenshot(dialog, QStringLiteral("print")), why());
    // Alt+N: the printer list; End: its last entry; Alt+F: the output file.
    QVERIFY2(keys(dialog, {QStringLiteral("alt+n"), QStringLiteral("End"), QStringLiteral("alt+f"),
                           QStringLiteral("ctrl+a")}),
             why());
    QVERIFY2(type(dialog, pdf), why());
    QVERIFY2(keys(dialog, {QStringLiteral("Return")}), why());
    QVERIFY2(waitUntilGone(dialog), why());

    // The file grows while the job runs; its text is complete once the job ended.
    QString text;
    const bool printed = pollUntil(ContentDeadlineMs, [&] {
        QByteArray out;
        if (!run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &out))
            return false;
        text = QString::fromUtf8(out);
        return text.split(QLatin1Char('\n')).mid(0, 2)
            == QStringList{QStringLiteral("Printed by Pruner"), QStringLiteral("second line")};
    });
    QVERIFY2(printed, qPrintable(QStringLiteral("the PDF reads ") + shown(text)));
}

// Alt+F4 with unsaved typing asks; No keeps everything; File > Exit asks
// again and Yes ends the program.
void TestEndToEnd::quitQuestionOnUnsavedTyping()
{
    QVERIFY2(launch(), why());
    QVERIFY2(type(m_mainWindow, QStringLiteral("draft")), why());
    QVERIFY2(expectDocument(QStringLiteral("draft")), why());

    QVERIFY2(keys(m_mainWindow, {QStringLiteral("alt+F4")}), why());
    QString question;
    QVERIFY2(waitForWindow(ProgramTitle, question), why());
    QVERIFY2(screenshot(question, QStringLiteral("quit-question")), why());
    QVERIFY2(keys(question, {QStringLiteral("alt+n")}), why());
    QVERIFY2(waitUntilGone(question), why());
    QVERIFY2(running(), "No to the question should keep the program running");
    QVERIFY2(expectDocument(QStringLiteral("draft")), why());

    QVERIFY2(menu({QStringLiteral("alt+f")}, {QStringLiteral("x")}), why());
    QVERIFY2(waitForWindow(ProgramTitle, question), why());
    QVERIFY2(keys(question, {QStringLiteral("alt+y")}), why());
    QVERIFY2(m_pruner->waitForFinished(WindowDeadlineMs), "the program did not end after Yes");
    QCOMPARE(m_pruner->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_pruner->exitCode(), 0);
}

// "é" from a dead key, composed by the input method of the display, is
// typing like any key: closing asks about it.
void TestEndToEnd::deadKeyTypingIsAskedAboutOnClosing()
{
    QVERIFY2(run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us"),
                                               QStringLiteral("-variant"), QStringLiteral("intl")}),
             why());
    QVERIFY2(launch(), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("dead_acute"), QStringLiteral("e")}), why());
    QVERIFY2(expectDocument(QStringLiteral("\u00e9")), why());

    QVERIFY2(keys(m_mainWindow, {QStringLiteral("alt+F4")}), why());
    QString question;
    QVERIFY2(waitForWindow(ProgramTitle, question), why());
    QVERIFY2(keys(question, {QStringLiteral("alt+y")}), why());
    QVERIFY2(m_pruner->waitForFinished(WindowDeadlineMs), "the program did not end after Yes");
}

// Save As over a file with a second name, over a shared file of a group with
// the set-group-ID bit, and over a device node: each keeps what it is.
void TestEndToEnd::saveAsKeepsTheFileIdentity()
{
    const QString linked = m_root.filePath(QStringLiteral("files/linked.txt"));
    const QString secondName = m_root.filePath(QStringLiteral("files/second name.txt"));
    const QString shared = m_root.filePath(QStringLiteral("files/shared.txt"));
    const QString device = m_root.filePath(QStringLiteral("files/null"));
    for (const QString &path : {linked, shared}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old text\n");
    }
    QCOMPARE(::link(QFile::encodeName(linked).constData(), QFile::encodeName(secondName).constData()), 0);
    // A group other than the saver's own: any group for root, else one of
    // the user's further groups.
    gid_t group = 50;
    if (geteuid() != 0) {
        gid_t groups[64];
        const int count = getgroups(64, groups);
        group = getegid();
        for (int i = 0; i < count; ++i)
            if (groups[i] != getegid())
                group = groups[i];
    }
    QCOMPARE(chown(QFile::encodeName(shared).constData(), uid_t(-1), group), 0);
    QCOMPARE(chmod(QFile::encodeName(shared).constData(), 02664), 0);
    // Only root may make a device node, and not on every machine.
    const bool makeDevice =
        mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (!makeDevice)
        qInfo("no device node made here (%s); the device is left out", strerror(errno));
    struct stat before {};
    QCOMPARE(stat(QFile::encodeName(linked).constData(), &before), 0);

    QVERIFY2(launch(), why());
    QVERIFY2(type(m_mainWindow, QStringLiteral("new text")), why());
    QVERIFY2(expectDocument(QStringLiteral("new text")), why());

    QVERIFY2(saveAs(linked, Target::Listed), why());
    QVERIFY2(expectFile(secondName, "new text"), why());
    struct stat after {};
    QCOMPARE(stat(QFile::encodeName(linked).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_nlink, nlink_t(2));

    QVERIFY2(saveAs(shared, Target::Listed), why());
    QVERIFY2(expectFile(shared, "new text"), why());
    QCOMPARE(stat(QFile::encodeName(shared).constData(), &after), 0);
    QCOMPARE(after.st_gid, group);
    QCOMPARE(after.st_mode & 07777, mode_t(02664));

    if (makeDevice) {
        QVERIFY2(saveAs(device, Target::Unlisted), why());
        QCOMPARE(stat(QFile::encodeName(device).constData(), &after), 0);
        QVERIFY2(S_ISCHR(after.st_mode), "the device node is still a device");
        QCOMPARE(after.st_rdev, makedev(1, 3));
    }
    QCOMPARE(QDir(m_root.filePath(QStringLiteral("files"))).entryList(QDir::Files | QDir::System | QDir::Hidden).filter(QStringLiteral(".txt.")),
             QStringList());

    QVERIFY2(keys(m_mainWindow, {QStringLiteral("alt+F4")}), why());
    QVERIFY2(expectExitWithoutQuestion(), why());
}

// A Unix text file with one Windows line in it: every line is a line to the
// commands, and the stray CR comes back where it was.
void TestEndToEnd::strayCrLfLeavesAUnixFileItsLines()
{
    const QString path = m_root.filePath(QStringLiteral("files/mixed.txt"));
    const QString saved = m_root.filePath(QStringLiteral("files/mixed quoted.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("one\ntwo\r\nthree\nfour\n");
    file.close();

    QVERIFY2(launch({path}), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("ctrl+a")}), why());
    QVERIFY2(menu({QStringLiteral("alt+s"), QStringLiteral("e")}, {QStringLiteral("c")}), why());
    QVERIFY2(expectDocument(QStringLiteral("> one\n> two\r\n> three\n> four")), why());
    QVERIFY2(saveAs(saved, Target::New), why());
    QVERIFY2(expectFile(saved, "> one\n> two\r\n> three\n> four"), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("alt+F4")}), why());
    QVERIFY2(expectExitWithoutQuestion(), why());
}

// The scope prompt waits on the main window only: the ASCII table, open
// beside it, goes on answering the keyboard.
void TestEndToEnd::asciiTableAnswersWhileTheScopeIsAsked()
{
    QVERIFY2(launch(), why());
    QVERIFY2(type(m_mainWindow, QStringLiteral("one <b>two</b>")), why());
    QVERIFY2(keys(m_mainWindow, {QStringLiteral("shift+Left"), QStringLiteral("shift+Left")}), why());
    QVERIFY2(menu({QStringLiteral("alt+s")}, {QStringLiteral("a")}), why());
    QString table;
    QVERIFY2(waitForWindow(QStringLiteral("ASCII Table"), table), why());

    QVERIFY2(run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), m_mainWindow}), why());
    QVERIFY2(menu({QStringLiteral("alt+s"), QStringLiteral("w")}, {QStringLiteral("r")}), why());
    QString prompt;
    QVERIFY2(waitForWindow(ProgramTitle, prompt), why());

    QVERIFY2(run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), table}), why());
    QVERIFY2(keys(table, {QStringLiteral("Return")}), why());
    QVERIFY2(waitUntilGone(table), why());

    QVERIFY2(keys(prompt, {QStringLiteral("Return")}), why());
    QVERIFY2(waitUntilGone(prompt), why());
    QVERIFY2(expectDocument(QStringLiteral("one two")), why());
}

// Every window the program shows, each opened by the keyboard, photographed
// and closed again; the program ends with the question about the typing.
bool TestEndToEnd::screenshotEveryWindow(const QString &prefix)
{
    if (!type(m_mainWindow, QStringLiteral("one <b>two</b>"))
        || !screenshot(m_mainWindow, prefix + QStringLiteral("main-window")))
        return false;
    // The scope prompt: part of the text selected, then Remove Tags.
    QString prompt;
    if (!keys(m_mainWindow, {QStringLiteral("shift+Left"), QStringLiteral("shift+Left")})
        || !menu({QStringLiteral("alt+s"), QStringLiteral("w")}, {QStringLiteral("r")})
        || !waitForWindow(ProgramTitle, prompt)
        || !screenshot(prompt, prefix + QStringLiteral("scope-prompt"))
        || !keys(prompt, {QStringLiteral("Return")}) || !waitUntilGone(prompt))
        return false;
    // The file dialogs are the desktop's own under a platform theme, with a
    // title of their own or none: any new window of the program is theirs.
    struct Visit
    {
        const char *title; // nullptr: whatever window appears
        const char *name;
        QStringList openers; // menus opened first, for access keys
        QStringList keys;
        QString closer;
    };
    const Visit visits[] = {
        {"Change Case", "change-case", {"alt+e"}, {"h"}, "Escape"},
        {"Remove...", "remove", {}, {"ctrl+r"}, "Escape"},
        {"Replace...", "replace", {}, {"ctrl+h"}, "Escape"},
        {"ASCII Table", "ascii-table", {"alt+s"}, {"a"}, "Return"},
        {"About Pruner...", "about", {"alt+f"}, {"a"}, "Return"},
        {"Line Length", "line-length-prompt", {}, {"ctrl+l"}, "Escape"},
        {"Show Changes", "show-changes", {}, {"ctrl+d"}, "Escape"},
        {nullptr, "save-as", {}, {"ctrl+s"}, "Escape"},
        {nullptr, "print", {}, {"ctrl+p"}, "Escape"},
    };
    for (const Visit &visit : visits) {
        const bool opened = visit.openers.isEmpty() ? keys(m_mainWindow, visit.keys)
                                                    : menu(visit.openers, visit.keys);
        QString window;
        if (!opened
            || !(visit.title ? waitForWindow(QString::fromLatin1(visit.title), window)
                             : waitForAnyWindow(window))
            || !screenshot(window, prefix + QString::fromLatin1(visit.name))
            || !keys(window, {visit.closer}) || !waitUntilGone(window))
            return false;
    }
    QString question;
    if (!keys(m_mainWindow, {QStringLiteral("alt+F4")}) || !waitForWindow(ProgramTitle, question)
        || !screenshot(question, prefix + QStringLiteral("quit-question"))
        || !keys(question, {QStringLiteral("alt+y")}))
        return false;
    if (!m_pruner->waitForFinished(WindowDeadlineMs))
        return fail(QStringLiteral("the program did not end after Yes"));
    return true;
}

// The edit area keeps its distance to the outer frame from the first paint
// on: the window manager's frame, known only once the window is placed,
// counts without a resize.
void TestEndToEnd::layoutCountsTheWindowFrame()
{
    QVERIFY2(launch(), why());
    QByteArray extents;
    const bool framed = pollUntil(WindowDeadlineMs, [&] {
        return run(QStringLiteral("xprop"), {QStringLiteral("-id"), m_mainWindow,
                                             QStringLiteral("_NET_FRAME_EXTENTS")},
                   &extents)
            && extents.contains('=');
    });
    QVERIFY2(framed, extents.constData());
    const QStringList sides = QString::fromLatin1(extents.mid(extents.indexOf('=') + 1))
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    QCOMPARE(sides.size(), 4);
    const int frameHeight = sides[2].trimmed().toInt() + sides[3].trimmed().toInt();
    QVERIFY(frameHeight > 0);
    QSize client;
    QVERIFY2(windowSize(m_mainWindow, client), why());

    // The white inside of the edit area, read off the window at its right,
    // away from any text: its frame adds a pixel above and below.
    const QString picture = ScreenshotFolder + QStringLiteral("/layout.png");
    int inside = 0;
    const int expected = client.height() + frameHeight - 1815 / 15 - 2;
    const bool laidOut = pollUntil(WindowDeadlineMs, [&] {
        QFile::remove(picture);
        QImage image;
        if (!run(QStringLiteral("import"), {QStringLiteral("-silent"), QStringLiteral("-window"),
                                             m_mainWindow, picture})
            || !image.load(picture))
            return false;
        const int x = image.width() - 30;
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == QColor(Qt::white)) {
                if (first < 0)
                    first = y;
                last = y;
            }
        inside = first < 0 ? 0 : last - first + 1;
        return qAbs(inside - expected) <= 1;
    });
    QVERIFY2(laidOut, qPrintable(QStringLiteral("the edit area is %1 pixels high inside, "
                                                "expected %2 with a frame of %3")
                                     .arg(inside)
                                     .arg(expected)
                                     .arg(frameHeight)));
}

// At 200%, by Qt's scale factor or by the X resource a desktop sets, the
// window is twice its size in device pixels, with every window photographed.
void TestEndToEnd::everyWindowAt200Percent_data()
{
    QTest::addColumn<bool>("byXResource");
    QTest::newRow("QT_SCALE_FACTOR=2") << false;
    QTest::newRow("Xft.dpi: 192") << true;
}

void TestEndToEnd::everyWindowAt200Percent()
{
    QFETCH(bool, byXResource);
    if (byXResource) {
        QFile resources(m_root.filePath(QStringLiteral("dpi.xresources")));
        QVERIFY(resources.open(QIODevice::WriteOnly));
        resources.write("Xft.dpi: 192\n");
        resources.close();
        QVERIFY2(run(QStringLiteral("xrdb"), {QStringLiteral("-merge"), resources.fileName()}), why());
    } else {
        m_launchEnvironment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    }
    QVERIFY2(launch(), why());
    QSize size;
    QVERIFY2(windowSize(m_mainWindow, size), why());
    QCOMPARE(size.width(), 2 * 8295 / 15);
    QVERIFY2(screenshotEveryWindow(byXResource ? QStringLiteral("200-xft-")
                                               : QStringLiteral("200-")),
             why());
}

// Under a dark desktop theme every window follows it: the edit area is dark,
// and the pictures are drawn in the theme's light ink.
void TestEndToEnd::everyWindowInADarkTheme()
{
    m_launchEnvironment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
    m_launchEnvironment.insert(QStringLiteral("GTK_THEME"), QStringLiteral("Adwaita:dark"));
    QVERIFY2(launch(), why());
    QVERIFY2(screenshot(m_mainWindow, QStringLiteral("dark-empty")), why());
    QImage window(ScreenshotFolder + QStringLiteral("/dark-empty.png"));
    // The middle of the edit area.
    const QColor inside = window.pixelColor(8295 / 15 / 2, window.height() / 2);
    QVERIFY2(inside.lightness() < 100, qPrintable(inside.name()));
    QVERIFY2(screenshotEveryWindow(QStringLiteral("dark-")), why());
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
