// Bad input of every kind, through the real window and through the file layer:
// binary files, invalid UTF-8, files too large to hold, saves that cannot
// finish, a program killed while it saves, a very large document, and odd
// answers at every prompt. Each must end with a clear message and no text lost.

#include "frmcase.h"
#include "frmpruner.h"
#include "frmremove.h"
#include "frmreplace.h"
#include "replace.h"
#include "savehelper.h"
#include "windowfixture.h"
#include "textbox.h"
#include "textfile.h"
#include "unprivileged.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// Message texts the program is expected to show, compared exactly. A change of wording in the
// program must be made here too.
const QString ErrorOpeningFile = QStringLiteral("Error opening file: ");
const QString ErrorSavingFile = QStringLiteral("Error saving file: ");
const QString NotAValidNumber = QStringLiteral("Sorry, that is not a valid number:\r\n");
const QString GreaterThanZero =
    QStringLiteral("Error: Number must be a valid integer greater than zero!");
// The Remove dialog's refusal writes 0-254 with a hyphen, while the Replace dialog's messages say
// 0 to 254.
const QString RemoveRefusal = QStringLiteral("Decimal ASCII values are from 0-254. Try again.");

// The C library's text for an errno, decoded from the local 8-bit encoding, to match messages that
// append the system's reason.
QString systemText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// The refusal of a file above 256 MiB; of one whose size is not known
// beforehand where `size` is -1.
QString tooLarge(qint64 size)
{
    // Numbers use the system locale's grouping. The limit, 256 << 20, is 268435456 bytes, shown
    // for example as 268,435,456 in an English locale.
    const QLocale locale = QLocale::system();
    // A size of -1 means the size was not known beforehand, so the message names only the limit.
    if (size < 0)
        return QStringLiteral("File too large: more than the %1 bytes (256 MiB) a document can hold")
            .arg(locale.toString(qint64(256) << 20));
    return QStringLiteral("File too large: %1 bytes, more than the %2 bytes (256 MiB) a "
                          "document can hold")
        .arg(locale.toString(size), locale.toString(qint64(256) << 20));
}

// Runs prune on a file as its standard input, its output thrown away; gives
// its exit status, its messages and the most memory it held, in kilobytes.
struct Measured
{
    // -1 when the child did not exit normally or could not be waited for.
    int status = -1;
    // All that the child wrote to standard error.
    QByteArray messages;
    // ru_maxrss as wait4 reports it, in kilobytes on Linux.
    long peakKilobytes = 0;
};

// Forks. In the child, standard input is pointed at `input`, standard output at /dev/null and
// standard error at the temporary file, and then PRUNE_PATH is executed with the arguments. The
// parent reaps the child with wait4 to learn its peak memory, then reads the messages back from
// the temporary file.
Measured runMeasured(const QStringList &arguments, const QString &input)
{
    QTemporaryFile messages;
    // Without a file for the messages, a default Measured with status -1 is returned.
    if (!messages.open())
        return {};
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(QFile::encodeName(input).constData(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(messages.handle(), STDERR_FILENO);
        // argv must point into memory that lives until execv. The QByteArrays are owned by a
        // vector filled first, and argv holds pointers into them, ending with nullptr.
        std::vector<QByteArray> owned{QFile::encodeName(QStringLiteral(PRUNE_PATH))};
        for (const QString &argument : arguments)
            owned.push_back(argument.toUtf8());
        std::vector<char *> argv;
        for (QByteArray &argument : owned)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails. 127 marks that case, and _exit skips the exit handlers of
        // the forked copy of the test.
        _exit(127);
    }
    Measured measured;
    int status = 0;
    rusage usage {};
    // A failed fork or wait leaves status -1 and a peak of 0.
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return measured;
    measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    measured.peakKilobytes = usage.ru_maxrss;
    // The child wrote through a duplicate of the same open file, which moved the shared offset, so
    // it is rewound before reading.
    messages.seek(0);
    measured.messages = messages.readAll();
    return measured;
}

// How many bytes a process has written so far into a file it has open in
// `folder` (a save's temporary file, unnamed or not), or -1 when it has none
// open there.
qint64 bytesBeingSaved(qint64 pid, const QString &folder)
{
    // Each entry under /proc/<pid>/fd is a symbolic link to the file that descriptor has open.
    const QByteArray descriptors = "/proc/" + QByteArray::number(pid) + "/fd";
    DIR *listing = opendir(descriptors.constData());
    if (!listing)
        return -1;
    const auto closing = qScopeGuard([listing] { closedir(listing); });
    // Returns the size of the first descriptor whose target lies in `folder`. stat is applied to
    // the link in /proc, not to the target's name, so a file without a name in the folder still
    // reports its size.
    while (const dirent *entry = readdir(listing)) {
        const QByteArray link = descriptors + '/' + entry->d_name;
        char target[4096];
        // readlink does not terminate the name, so the QByteArray below is built from the length
        // it returns.
        const ssize_t length = readlink(link.constData(), target, sizeof target - 1);
        if (length <= 0)
            continue;
        // The prefix includes the slash, so a sibling folder whose name begins the same, such as
        // /tmp/xy for /tmp/x, is not counted.
        if (!QFile::decodeName(QByteArray(target, length)).startsWith(folder + u'/'))
            continue;
        struct stat status {};
        if (stat(link.constData(), &status) == 0)
            return status.st_size;
    }
    return -1;
}

// The 256 byte values once each, from 0 to 255 in order.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

// Random bytes without the marker, which goes in the middle.
QByteArray randomBinary(int size)
{
    // A fixed seed makes the same bytes on every run. Every 'M' becomes 'm', so the inserted MARK
    // is the only one and replacing it changes just that spot: offset 32768 for 64 KiB.
    QRandomGenerator random(0xB1A2);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &b : bytes) {
        b = char(random.bounded(256));
        if (b == 'M')
            b = 'm';
    }
    return bytes.left(size / 2) + "MARK" + bytes.mid(size / 2);
}

} // namespace

// Each test gets a fresh temporary folder and main window. Besides driving the window, some tests
// call readTextFile, the text encoders and replaceText directly, and others run the filter or the
// save helper as separate processes.
class TestBadInput : public WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void binaryFileSurvivesCommandsAndSavesByteForByte_data();
    void binaryFileSurvivesCommandsAndSavesByteForByte();
    void invalidUtf8OpensAsWindows1252_data();
    void invalidUtf8OpensAsWindows1252();
    void fileTooLargeIsRefused_data();
    void fileTooLargeIsRefused();
    void saveThatCannotFinishKeepsTheOldFile_data();
    void saveThatCannotFinishKeepsTheOldFile();
    void killedWhileSavingLeavesTheOldOrTheNewFile();
    void endlessInputToTheFilterIsRefused();
    void fileOfUnreportedSizeIsRefused();
    void replacementTooLargeForADocumentIsRefused();
    void runawayReplacementStaysSmall();
    void largeDocumentStaysUsable();

    void lineLengthAnswers_data();
    void lineLengthAnswers();
    void removeCodes_data();
    void removeCodes();
    void replaceCodeButtons_data();
    void replaceCodeButtons();
    void findAnswers_data();
    void findAnswers();

private:
    // Reset in cleanup, which deletes the folder with everything the test wrote.
    QScopedPointer<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Any failure to write ends the whole run with qFatal. The file's name is returned for use as
    // a prompt answer.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile out(path(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return out.fileName();
    }
    // A file that cannot be opened reads as "<unreadable>", so it never passes for an empty or
    // expected file.
    static QByteArray bytesOf(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArrayLiteral("<unreadable>");
    }
    // Hidden entries are listed too, so a leftover temporary file whose name starts with a dot is
    // still seen.
    QStringList filesInFolder(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Typed where the keyboard can type it, set where it cannot.
    static void enter(QLineEdit *box, const QString &text)
    {
        box->clear();
        bool typable = true;
        // Only printable ASCII from 0x20 to 0x7E is typed key by key. Anything else, such as a tab
        // or a NUL, is set directly, and the final compare confirms the box holds it.
        for (QChar c : text)
            typable = typable && c.unicode() >= 0x20 && c.unicode() < 0x7F;
        if (typable)
            QTest::keyClicks(box, text);
        else
            box->setText(text);
        QCOMPARE(box->text(), text);
    }
    // Runs a command and, where it changed the document, Undo, which must
    // bring back exactly the text of before.
    void runThenUndo(const char *action, const std::function<void()> &run = {});
    // Opens Replace from the menu, fills both fields and presses OK. The dialog is left as OK
    // leaves it, open or closed.
    void replaceThroughTheDialog(const QString &search, const QString &replacement);
};

// A new temporary folder and main window for every test, so no file or state carries over.
void TestBadInput::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    openWindow();
}

void TestBadInput::cleanup()
{
    closeWindow();
    // Folders a test made read-only must be writable again to go.
    QDirIterator folders(m_dir->path(), QDir::Dirs | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (folders.hasNext())
        QFile::setPermissions(folders.next(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner);
    // Resetting deletes the temporary folder and its contents, which is why the permissions are
    // restored first.
    m_dir.reset();
}

// Undo runs only when the command changed the text, so a command that changed nothing, such as a
// refusal, is not followed by Undo.
void TestBadInput::runThenUndo(const char *action, const std::function<void()> &run)
{
    const QString before = box()->Text();
    trigger(action);
    if (run)
        run();
    if (box()->Text() != before) {
        trigger("menuUndo");
        QVERIFY2(box()->Text() == before, action);
    }
}

void TestBadInput::replaceThroughTheDialog(const QString &search, const QString &replacement)
{
    trigger("menuReplace");
    auto *dialog = m_window->findChild<FrmReplace *>();
    QVERIFY(dialog);
    enter(control<QLineEdit>(dialog, "txtReplace"), search);
    enter(control<QLineEdit>(dialog, "txtWith"), replacement);
    click(dialog, "cmdOK");
}

// Three binary shapes: every byte value with NULs among them, short UTF-8 with NULs, and 64 KiB of
// seeded random bytes. The second literal is given its length, 20, so that its NUL bytes are kept.
void TestBadInput::binaryFileSurvivesCommandsAndSavesByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("every byte value twice, NULs among them, then MARK")
        << allBytes() + allBytes() + "MARK";
    QTest::newRow("UTF-8 with NUL bytes and LF lines")
        << QByteArray("caf\xC3\xA9\0\0 MARK\n\0tail\n\0", 20);
    QTest::newRow("64 KiB of random bytes with MARK in the middle") << randomBinary(64 * 1024);
}

// Opens the file, saves it unchanged under a second name, runs every command each followed by
// Undo, then makes one replacement and saves again. The first save must reproduce the bytes
// exactly. Each Undo must restore the opened text. The last file may differ from the original only
// where MARK became Mark.
void TestBadInput::binaryFileSurvivesCommandsAndSavesByteForByte()
{
    QFETCH(QByteArray, bytes);
    const QString original = writeFile(QStringLiteral("binary.bin"), bytes);
    // Answers are used in order: the first names the file for Open, the second the file for the
    // first Save.
    m_prompts->answers << original << path(QStringLiteral("untouched.bin"));
    trigger("menuOpen");
    // The expected text is what decodeTextFile makes of the bytes. Requiring a NUL in it, and the
    // box to equal it, shows the text was not cut at the first zero byte.
    const QString opened = decodeTextFile(bytes).text;
    QCOMPARE(box()->Text(), opened);
    QVERIFY(opened.contains(QChar(0)));

    // Saved straight away, it is the same file.
    trigger("menuSave");
    QCOMPARE(bytesOf(path(QStringLiteral("untouched.bin"))), bytes);

    // Every command runs on it; Undo brings each change back exactly.
    m_prompts->inputsByTitle = {{QStringLiteral("Line Length"), {QStringLiteral("40")}},
                         {ProgramTitle, {QStringLiteral("\\")}}};
    for (const char *command : {"menuLineLength", "menuWebFormat", "menuWebParagraphs",
                                "menuRemoveTags", "menuEmailFormat", "menuEmailParagraphs"})
        runThenUndo(command);
    // Forward and Remove Forward act on the selection, so all text is selected before each.
    trigger("menuSelectAll");
    runThenUndo("menuForward");
    trigger("menuSelectAll");
    runThenUndo("menuRemoveForward");
    runThenUndo("menuChangeCase", [this] {
        auto *dialog = m_window->findChild<FrmCase *>();
        QVERIFY(dialog);
        click(dialog, "optAlternating");
        click(dialog, "cmdOK");
    });
    runThenUndo("menuRemove", [this] {
        auto *dialog = m_window->findChild<FrmRemove *>();
        QVERIFY(dialog);
        click(dialog, "chkTabs");
        click(dialog, "chkSpaces");
        click(dialog, "cmdOK");
    });
    box()->setSelStart(0);
    QCOMPARE(box()->Text(), opened);

    // One change, and the file differs from the original only there.
    replaceThroughTheDialog(QStringLiteral("MARK"), QStringLiteral("Mark"));
    QByteArray expected = bytes;
    expected.replace("MARK", "Mark");
    // The name for the second Save, leaving both earlier files in place for comparison.
    m_prompts->answers << path(QStringLiteral("changed.bin"));
    trigger("menuSave");
    QCOMPARE(bytesOf(path(QStringLiteral("changed.bin"))), expected);
    // The original file must never have been written over.
    QCOMPARE(bytesOf(original), bytes);
    // The only message: Line Length's refusal of a word longer than 40.
    for (const QString &message : m_prompts->texts(QStringLiteral("message")))
        QVERIFY2(message.startsWith(QLatin1String("Error: Text contains a word that is too big:")),
                 qPrintable(message));
}

void TestBadInput::invalidUtf8OpensAsWindows1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // None of these rows is valid UTF-8, so each byte becomes one Windows-1252 character and LF
    // becomes CR LF in the box. For example, E9 becomes é and 80 the euro sign. Even a leading BOM
    // is then read as three characters.
    QTest::newRow("caf E9, euro 80, CR LF") << QByteArray("caf\xE9 \x80\r\n")
                                            << QString::fromUtf8("café €\r\n");
    QTest::newRow("C0 AF: an overlong slash") << QByteArray("a\xC0\xAF") << QString::fromUtf8("aÀ¯");
    QTest::newRow("ED A0 80: an encoded surrogate half")
        << QByteArray("\xED\xA0\x80\n") << QString::fromUtf8("í\u00A0€\r\n");
    QTest::newRow("a sequence cut short at the end") << QByteArray("ok\xE2\x82")
                                                     << QString::fromUtf8("okâ‚");
    QTest::newRow("BOM before invalid bytes") << QByteArray("\xEF\xBB\xBF\xFF")
                                              << QString::fromUtf8("ï»¿ÿ");
}

// Open must show no message, and Save must write the very same bytes, LF or CR LF as in the file,
// so the encoding and line ends survive the round trip.
void TestBadInput::invalidUtf8OpensAsWindows1252()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    m_prompts->answers << writeFile(QStringLiteral("legacy.txt"), bytes)
                       << path(QStringLiteral("saved.txt"));
    trigger("menuOpen");
    QCOMPARE(box()->Text(), text);
    QCOMPARE(m_prompts->texts(QStringLiteral("message")), QStringList());
    trigger("menuSave");
    QCOMPARE(bytesOf(path(QStringLiteral("saved.txt"))), bytes);
}

// Two sizes go through the Open command, one through the file name given to the window's
// constructor.
void TestBadInput::fileTooLargeIsRefused_data()
{
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<qint64>("size");
    QTest::newRow("Open, one byte over 256 MiB") << false << (qint64(256) << 20) + 1;
    QTest::newRow("Open, 5 GiB") << false << (qint64(5) << 30);
    QTest::newRow("on the command line, one byte over 256 MiB") << true << (qint64(256) << 20) + 1;
}

void TestBadInput::fileTooLargeIsRefused()
{
    QFETCH(bool, commandLine);
    QFETCH(qint64, size);
    // A sparse file: its size is real, but no byte is stored.
    const QString huge = path(QStringLiteral("huge.txt"));
    {
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size));
    }
    const QString message = ErrorOpeningFile + tooLarge(size);

    // readTextFile must leave `content` alone when it refuses; its marker text shows it was not
    // cleared.
    DecodedText content{QStringLiteral("untouched"), {}};
    QString error;
    QVERIFY(!readTextFile(huge, content, error));
    QCOMPARE(error, tooLarge(size));
    QCOMPARE(content.text, QStringLiteral("untouched"));

    // A window built with the file name reports the refusal from its constructor and starts with
    // an empty box.
    if (commandLine) {
        ScriptedPrompts prompts;
        FrmPruner window(prompts, huge);
        QCOMPARE(prompts.texts(QStringLiteral("message")), QStringList{message});
        QCOMPARE(control<TextBox>(&window, "txtTextBox")->Text(), QString());
        return;
    }
    // Both the text and the undo copy set here must survive the refused Open.
    box()->setText(QStringLiteral("kept"));
    state().backupString = QStringLiteral("undo copy");
    m_prompts->answers << huge;
    trigger("menuOpen");
    QCOMPARE(m_prompts->texts(QStringLiteral("message")), QStringList{message});
    // The refusal uses the exclamation icon and is not shown in the busy state.
    QCOMPARE(m_prompts->calls.last().icon, Prompts::Icon::Exclamation);
    QVERIFY(!m_prompts->calls.last().busy);
    QCOMPARE(box()->Text(), QStringLiteral("kept"));
    QCOMPARE(state().backupString, QStringLiteral("undo copy"));
}

// Three ways for a save to fail. A size limit stops the write part-way, the folder does not exist,
// or the file is read-only. Each row gives the system reason the message must carry, with %1 later
// filled by the folder's path.
void TestBadInput::saveThatCannotFinishKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a full disk: the write stops part-way") << "full" << systemText(EFBIG);
    QTest::newRow("a folder that does not exist")
        << "missing" << systemText(ENOENT) + QStringLiteral(" (the folder %1 does not exist)");
    QTest::newRow("a read-only file")
        << "read-only file" << systemText(EACCES) + QStringLiteral(" (the file may not be written)");
}

// Writes 2000 lines of old content except where the folder is missing, and types into a long
// document so it counts as unsaved. It then saves to the target in the chosen situation. Exactly
// one exclamation message must name the reason. The typed text and its unsaved state must remain,
// and the old file must keep every byte. No other file may be left in the folder.
void TestBadInput::saveThatCannotFinishKeepsTheOldFile()
{
    QFETCH(QString, situation);
    QFETCH(QString, reason);
    const QString folder = path(QStringLiteral("folder"));
    QVERIFY(QDir().mkdir(folder));
    QByteArray old;
    for (int i = 0; i < 2000; ++i)
        old += "old line " + QByteArray::number(i) + "\n";
    const QString target = situation == QLatin1String("missing")
        ? folder + QStringLiteral("/no such folder/notes.txt")
        : folder + QStringLiteral("/notes.txt");
    if (situation != QLatin1String("missing")) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    // 10000 lines of 33 characters, 330000 in all, far past the 64 KiB limit of the full-disk
    // case.
    const QString text = QStringLiteral("new text that will not be saved\r\n").repeated(10000);
    box()->setText(text);
    // Ctrl+End then X types at the end, so the document is changed from the keyboard and is
    // unsaved.
    QTest::keyClick(box(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box(), Qt::Key_X);
    const QString typed = box()->Text();
    QVERIFY(!state().booSaved);
    m_prompts->answers << target;

    // Everyone may enter the folder; the situation decides what may be written.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner | QFileDevice::ExeOther
                                                     | QFileDevice::ReadOther));
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(folder, everyone));
    // Only read for the owner and for others remains, so no user that permissions apply to may
    // open the file for writing.
    if (situation == QLatin1String("read-only file"))
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadOther));

    if (situation == QLatin1String("full")) {
        // A file-size limit stops the write part-way, as a full disk does.
        rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going past the limit raises SIGXFSZ, which would end the process. With the signal
        // ignored, the write fails with EFBIG instead, the reason this row expects.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = 64 * 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        trigger("menuSave");
        // The limit and the handler are restored at once, so the test's own later writes are not
        // cut short.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    } else if (situation.startsWith(QLatin1String("read-only"))) {
        // While `user` is in scope, the save is meant to run as a user that file permissions apply
        // to, since a superuser could still write the read-only file.
        Unprivileged user;
        QVERIFY2(user.ok(), "runs as a user that permissions apply to");
        trigger("menuSave");
    } else {
        trigger("menuSave");
    }

    // For the missing folder, %1 becomes the path of the target's folder, the one ending in "no
    // such folder".
    QCOMPARE(m_prompts->texts(QStringLiteral("message")),
             QStringList{ErrorSavingFile
                         + (reason.contains(QLatin1String("%1"))
                                ? reason.arg(QFileInfo(target).path())
                                : reason)});
    QCOMPARE(m_prompts->calls.last().icon, Prompts::Icon::Exclamation);
    QVERIFY(!m_prompts->calls.last().busy);
    QCOMPARE(box()->Text(), typed);
    QVERIFY2(!state().booSaved, "the typing is still unsaved");
    QVERIFY(QFile::setPermissions(folder, everyone));
    // A failed save into a missing folder creates nothing in the parent. Otherwise only notes.txt
    // remains, holding its old bytes.
    if (situation == QLatin1String("missing")) {
        QCOMPARE(filesInFolder(folder), QStringList());
    } else {
        QCOMPARE(bytesOf(target), old);
        QCOMPARE(filesInFolder(folder), QStringList{"notes.txt"});
    }
}

// Starts the save helper on 48 MB of text again and again and kills it at different moments. The
// target must then hold exactly the old bytes or exactly the new ones, never a mixture or a cut
// file.
void TestBadInput::killedWhileSavingLeavesTheOldOrTheNewFile()
{
    // The canonical path matches the resolved paths that /proc reports for the helper's open
    // files.
    const QString folder = QDir(m_dir->path()).canonicalPath();
    const QString target = folder + QStringLiteral("/notes.txt");
    const QByteArray old = "the old file\n";
    const int megabytes = 48;
    // The bytes a complete save must produce: savedText(48) encoded in the default format.
    const QByteArray saved = encodeTextFile(savedText(megabytes), TextFileFormat()).bytes;

    // Killed as soon as the save has written its first bytes, then after it
    // reported success, then at moments in between. A save writes a
    // temporary file (on Linux an unnamed one) that replaces the target only
    // once it is complete.
    const int stopAt[] = {-1, -2, 0, 20, 60, 150, 400};
    int keptOld = 0;
    int gotNew = 0;
    for (int delay : stopAt) {
        QFile::remove(target);
        writeFile(QStringLiteral("notes.txt"), old);
        QProcess saver;
        saver.start(QStringLiteral(SAVE_HELPER_PATH), {target, QString::number(megabytes)});
        QVERIFY(saver.waitForStarted());
        // For -1, polls every 0.1 ms for up to 60 s until the helper has a file in the folder with
        // at least one byte written. The kill then comes while it writes.
        if (delay == -1) {
            QDeadlineTimer deadline(60000);
            while (bytesBeingSaved(saver.processId(), folder) <= 0 && !deadline.hasExpired())
                QThread::usleep(100);
            QVERIFY2(!deadline.hasExpired(), "the save began to write");
        } else if (delay == -2) {
            QVERIFY(saver.waitForReadyRead(60000));
            QCOMPARE(saver.readLine(), QByteArray("saved\n"));
        } else {
            // Other delays kill it after that many milliseconds without watching, and either
            // outcome is accepted.
            QThread::msleep(delay);
        }
        // On Unix, kill sends SIGKILL, so the helper has no chance to clean up.
        saver.kill();
        QVERIFY(saver.waitForFinished());
        const QByteArray now = bytesOf(target);
        QVERIFY2(now == old || now == saved,
                 qPrintable(QStringLiteral("killed after %1 ms, the file has %2 bytes")
                                .arg(delay).arg(now.size())));
        if (delay == -1)
            QVERIFY2(now == old, "killed while it writes, the old file stays");
        if (delay == -2)
            QVERIFY2(now == saved, "killed after the save, the new file stays");
        (now == old ? keptOld : gotNew)++;
        // A killed save leaves at most its own temporary file, never another
        // name in the target's place.
        for (const QString &name : filesInFolder(folder))
            if (name != QLatin1String("notes.txt"))
                QVERIFY2(name.startsWith(QLatin1String("notes.txt.")), qPrintable(name));
    }
    // The counts are only reported, since how far the timed kills got depends on the machine.
    qInfo("old file kept %d times, new file written %d times", keptOld, gotNew);
}

void TestBadInput::endlessInputToTheFilterIsRefused()
{
    // An input that does not end: the filter must stop reading once it is
    // past the limit and refuse, not wait for the end and fill the memory.
    QProcess prune;
    prune.start(QStringLiteral(PRUNE_PATH), {QStringLiteral("case"), QStringLiteral("--mode"),
                                             QStringLiteral("upper")});
    QVERIFY(prune.waitForStarted());
    const QByteArray megabyte(1 << 20, 'a');
    // Up to 300 chunks of 1 MiB, past the 256 MiB limit; the loop ends early once the filter is no
    // longer running. Each chunk is flushed before the next is queued.
    for (int sent = 0; sent < 300 && prune.state() == QProcess::Running; ++sent) {
        prune.write(megabyte);
        // Empty body: loops until the chunk is written or a 60 s wait fails.
        while (prune.bytesToWrite() > 0 && prune.waitForBytesWritten(60000)) {
        }
    }
    // The input is still open, so only a filter that stopped by itself ends.
    QVERIFY2(prune.state() == QProcess::NotRunning || prune.waitForFinished(60000),
             "the filter stops reading past the limit");
    QCOMPARE(prune.exitStatus(), QProcess::NormalExit);
    // Exit code 1, nothing on standard output, and one line on standard error naming standard
    // input and the refusal of a size not known beforehand.
    QCOMPARE(prune.exitCode(), 1);
    QCOMPARE(prune.readAllStandardOutput(), QByteArray());
    QCOMPARE(QString::fromUtf8(prune.readAllStandardError()).trimmed(),
             QStringLiteral("prune: standard input: ") + ErrorOpeningFile + tooLarge(-1));
}

void TestBadInput::fileOfUnreportedSizeIsRefused()
{
    // A file of the system that reports no size and holds gigabytes: read in
    // chunks, it is refused at the limit like any file that is too large.
    const QString pagemap = QStringLiteral("/proc/self/pagemap");
    box()->setText(QStringLiteral("kept"));
    m_prompts->answers << pagemap;
    trigger("menuOpen");
    QCOMPARE(m_prompts->texts(QStringLiteral("message")),
             QStringList{ErrorOpeningFile + tooLarge(-1)});
    QCOMPARE(box()->Text(), QStringLiteral("kept"));

    // Given to the filter by name, the same file is refused with its path in the message.
    QProcess prune;
    prune.start(QStringLiteral(PRUNE_PATH), {QStringLiteral("remove"), pagemap});
    QVERIFY(prune.waitForFinished(60000));
    QCOMPARE(prune.exitCode(), 1);
    QCOMPARE(prune.readAllStandardOutput(), QByteArray());
    QCOMPARE(QString::fromUtf8(prune.readAllStandardError()).trimmed(),
             QStringLiteral("prune: %1: ").arg(pagemap) + ErrorOpeningFile + tooLarge(-1));
}

void TestBadInput::replacementTooLargeForADocumentIsRefused()
{
    // Every "a" of nearly two million becomes 300 characters: more than a
    // document can hold, so nothing may change, and nothing may be attempted.
    const QString text = (QString(98, QLatin1Char('a')) + QStringLiteral("\r\n")).repeated(20000);
    ReplaceOptions options;
    options.searchString = QStringLiteral("a");
    options.replacementString = QString(300, QLatin1Char('b'));
    // replaceText alone must already refuse with a message mentioning "too long"; the dialog must
    // show that same message.
    const TextResult outcome = replaceText(text, options);
    QVERIFY(outcome.isRefused());
    QVERIFY2(outcome.message.contains(QLatin1String("too long")), qPrintable(outcome.message));

    box()->setText(text);
    state().backupString = QStringLiteral("undo copy");
    // Every size question is answered yes, so the refusal must come from the size check itself,
    // not from a declined question.
    m_prompts->agreeToSizeQuestions = true;
    replaceThroughTheDialog(options.searchString, options.replacementString);
    QCOMPARE(m_prompts->texts(QStringLiteral("message")), QStringList{outcome.message});
    QCOMPARE(box()->Text(), text);
    QCOMPARE(state().backupString, QStringLiteral("undo copy"));
    auto *dialog = m_window->findChild<FrmReplace *>();
    QVERIFY2(dialog && dialog->isVisible(), "the dialog stays open to change the values");
    dialog->close();
}

void TestBadInput::runawayReplacementStaysSmall()
{
    // 10 MB of prose whose every "rabbit" starts a cascade without end: each
    // "ab" becomes a thousand characters that end in "aa", and the "a" before
    // the next "b" forms a new "ab". The bound follows the result, so the
    // refusal comes long before the memory runs short.
    const QByteArray line = "The quick brown rabbit jumps over the lazy dog, and then rests.\n";
    // 10000000 / 64 gives 156250 lines of 64 bytes, exactly 10 MB, which the filter reads as
    // standard input.
    const QString input = writeFile(QStringLiteral("rabbits.txt"), line.repeated(10'000'000 / line.size()));
    // 2 + 996 + 2 = 1000 characters, beginning with bb and ending in aa.
    const QString replacement = QStringLiteral("bb") + QString(996, QLatin1Char('c')) + QStringLiteral("aa");
    const Measured run = runMeasured({QStringLiteral("replace"), QStringLiteral("--find"),
                                      QStringLiteral("ab"), QStringLiteral("--with"), replacement},
                                     input);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.messages.startsWith("This replacement keeps forming new occurrences of the text it "
                                     "replaces: the text grew past "),
             run.messages.constData());
    // Peak memory must stay under 1024 * 1024 kB, 1 GiB.
    QVERIFY2(run.peakKilobytes < 1024 * 1024,
             qPrintable(QStringLiteral("peak %1 kB").arg(run.peakKilobytes)));
    qInfo("refused at a peak of %ld kB", run.peakKilobytes);
}

void TestBadInput::largeDocumentStaysUsable()
{
    // 50 MB of prose with LF lines, opened from a file like any other.
    const QByteArray line = "The quick brown fox jumps over the lazy dog; <b>bold</b> > quoted\t.\n";
    // 50000000 / 68 gives 735294 lines of 68 bytes.
    const QByteArray bytes = line.repeated(50'000'000 / line.size());
    m_prompts->answers << writeFile(QStringLiteral("large.txt"), bytes);
    trigger("menuOpen");
    const QString opened = box()->Text();
    // Each LF becomes CR LF in the box, so the text is one character longer per line than the
    // file.
    QCOMPARE(opened.size(), bytes.size() + bytes.count('\n'));

    // Typing at the end, and taking it back.
    box()->setSelStart(int(opened.size()));
    QTest::keyClicks(box(), QStringLiteral("end"));
    QVERIFY(box()->Text().endsWith(QLatin1String("\r\nend")));
    // Three Backspaces remove the three typed letters, which must give back the opened text
    // exactly.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(box(), Qt::Key_Backspace);
    QCOMPARE(box()->Text(), opened);

    // Find and Find Next.
    m_prompts->agreeToSizeQuestions = true;
    // The paragraph separators: "." for E-mail, ";" for Web Page.
    m_prompts->inputsByTitle = {{QStringLiteral("Line Length"), {QStringLiteral("30")}},
                         {ProgramTitle, {QStringLiteral("."), QStringLiteral(";")}},
                         {QStringLiteral("Find..."), {QStringLiteral("lazy dog;")}}};
    box()->setSelStart(0);
    trigger("menuFind");
    // Find selects the match in the first line. Find Next selects the one in the second, a line
    // plus one character later, because the box's lines end in CR LF.
    QCOMPARE(box()->SelStart(), line.indexOf("lazy dog;"));
    trigger("menuFindNext");
    QCOMPARE(box()->SelStart(), line.indexOf("lazy dog;") + line.size() + 1);
    box()->setSelStart(0);

    // Every command, each on what the one before left; Undo takes the first
    // change back, and a second Undo makes it again.
    QStringList unchanged;
    // Records a command as unchanged when the text stayed the same, or when the undo copy is not
    // the text from before it. A command passes only if it both changed the text and kept an undo
    // copy of the previous text.
    const auto changes = [&](const char *command, const std::function<void()> &run = {}) {
        const QString before = box()->Text();
        trigger(command);
        if (run)
            run();
        if (box()->Text() == before || state().backupString != before)
            unchanged << QString::fromLatin1(command);
    };
    changes("menuChangeCase", [this] {
        auto *dialog = m_window->findChild<FrmCase *>();
        QVERIFY(dialog);
        click(dialog, "optUpper");
        click(dialog, "cmdOK");
    });
    const QString upper = box()->Text();
    QCOMPARE(upper, opened.toUpper());
    trigger("menuUndo");
    QCOMPARE(box()->Text(), opened);
    // A second Undo brings the uppercase text back, so Undo swaps the text with its copy rather
    // than using the copy up.
    trigger("menuUndo");
    QCOMPARE(box()->Text(), upper);
    box()->setSelStart(0);
    // Replace runs on the uppercased text, so it looks for FOX, not fox; the same holds for LAZY
    // in Remove.
    changes("menuReplace", [this] {
        auto *dialog = m_window->findChild<FrmReplace *>();
        QVERIFY(dialog);
        enter(control<QLineEdit>(dialog, "txtReplace"), QStringLiteral("FOX"));
        enter(control<QLineEdit>(dialog, "txtWith"), QStringLiteral("cat"));
        click(dialog, "cmdOK");
    });
    changes("menuRemoveTags");
    changes("menuLineLength");
    trigger("menuSelectAll");
    changes("menuForward");
    trigger("menuSelectAll");
    changes("menuRemoveForward");
    box()->setSelStart(0);
    changes("menuRemove", [this] {
        auto *dialog = m_window->findChild<FrmRemove *>();
        QVERIFY(dialog);
        enter(control<QLineEdit>(dialog, "txtRemoveString"), QStringLiteral("LAZY "));
        click(dialog, "cmdOK");
    });
    changes("menuEmailParagraphs");
    changes("menuWebParagraphs");
    changes("menuEmailFormat");
    // One line of tidy text now, which Web Page Format leaves as it is.
    const QString oneLine = box()->Text();
    QVERIFY(!oneLine.contains(u'\n'));
    trigger("menuWebFormat");
    QCOMPARE(box()->Text(), oneLine);
    // Every command must have changed the text and kept an undo copy, and no message may have
    // appeared.
    QVERIFY2(unchanged.isEmpty(), qPrintable(unchanged.join(u' ')));
    const QStringList messages = m_prompts->texts(QStringLiteral("message"));
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
}

// Each row gives the answer to the Line Length prompt, the message expected (empty for none) and
// whether the sample wraps. Signs, blanks and leading zeros are accepted. Zero and negatives get
// the greater-than-zero error, and values outside the 32-bit int range the range error. A decimal
// point gets the decimal error, other text the digits error, and an empty answer does nothing.
void TestBadInput::lineLengthAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("wrapped");
    const QString digits = NotAValidNumber + QStringLiteral("Number must be written in digits.");
    const QString range =
        NotAValidNumber + QStringLiteral("Number is out of range (from -2147483648 to 2147483647).");
    const QString decimal = NotAValidNumber + QStringLiteral("Number has decimal.");
    QTest::newRow("10") << "10" << QString() << true;
    QTest::newRow("+10") << "+10" << QString() << true;
    QTest::newRow("blanks round 10") << "  10 " << QString() << true;
    QTest::newRow("tabs round 10") << "\t10\t" << QString() << true;
    QTest::newRow("010") << "010" << QString() << true;
    QTest::newRow("0") << "0" << GreaterThanZero << false;
    QTest::newRow("-0") << "-0" << GreaterThanZero << false;
    QTest::newRow("-3") << "-3" << GreaterThanZero << false;
    QTest::newRow("-2147483648") << "-2147483648" << GreaterThanZero << false;
    // The largest int is accepted but nothing wraps, since no word comes near that length.
    QTest::newRow("2147483647: longer than the text") << "2147483647" << QString() << false;
    QTest::newRow("2147483648") << "2147483648" << range << false;
    QTest::newRow("-2147483649") << "-2147483649" << range << false;
    QTest::newRow("twenty-five digits") << "9999999999999999999999999" << range << false;
    QTest::newRow("60.0") << "60.0" << decimal << false;
    // A lone full stop counts as a decimal, not as text without digits.
    QTest::newRow("a lone full stop") << "." << decimal << false;
    QTest::newRow("1e1") << "1e1" << digits << false;
    QTest::newRow("1,000") << "1,000" << digits << false;
    QTest::newRow("sixty") << "sixty" << digits << false;
    QTest::newRow("a sign alone") << "+" << digits << false;
    QTest::newRow("1 0") << "1 0" << digits << false;
    QTest::newRow("a blank") << " " << digits << false;
    QTest::newRow("Arabic-Indic three") << QString(QChar(0x0663)) << digits << false;
    QTest::newRow("0x10") << "0x10" << digits << false;
    QTest::newRow("empty or Cancel") << "" << QString() << false;
}

// Wrapped at 10, the sample makes five lines. "the quick" is 9 characters, and adding " brown"
// would make 15. After a wrap the undo copy is the text from before.
void TestBadInput::lineLengthAnswers()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(bool, wrapped);
    const QString text = QStringLiteral("the quick brown fox jumps over the lazy dog");
    box()->setText(text);
    state().backupString = QStringLiteral("undo copy");
    m_prompts->answers << answer;
    trigger("menuLineLength");
    QCOMPARE(m_prompts->texts(QStringLiteral("message")),
             message.isEmpty() ? QStringList() : QStringList{message});
    if (wrapped) {
        QCOMPARE(box()->Text(),
                 QStringLiteral("the quick\r\nbrown fox\r\njumps over\r\nthe lazy\r\ndog"));
        QCOMPARE(state().backupString, text);
    } else {
        QCOMPARE(box()->Text(), text);
    }
    // A refusal must leave the undo copy as it was.
    if (!message.isEmpty())
        QCOMPARE(state().backupString, QStringLiteral("undo copy"));
}

// Each row gives the text typed as the code to remove and the character that must disappear from a
// sample holding a tab, LF, NUL, euro sign and þ. An empty expectation means the refusal. The rows
// follow the same rules as the asciiCode parse tests: signs, blanks, decimals and exponents
// allowed, ties rounded to even.
void TestBadInput::removeCodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("removed"); // empty when refused
    const QString tab = QStringLiteral("\t");
    const QString lineFeed = QStringLiteral("\n");
    const QString nul(QChar(0));
    QTest::newRow("9") << "9" << tab;
    QTest::newRow("+9") << "+9" << tab;
    QTest::newRow("blanks round 9") << "  9 " << tab;
    QTest::newRow("9.4 rounds down") << "9.4" << tab;
    QTest::newRow("9.5 rounds to even 10") << "9.5" << lineFeed;
    QTest::newRow("10.5 rounds to even 10") << "10.5" << lineFeed;
    QTest::newRow(".9E+1") << ".9E+1" << tab;
    QTest::newRow("90e-1") << "90e-1" << tab;
    QTest::newRow("1e1") << "1e1" << lineFeed;
    QTest::newRow("-0") << "-0" << nul;
    QTest::newRow("0.4") << "0.4" << nul;
    QTest::newRow("1e-999, as good as 0") << "1e-999" << nul;
    QTest::newRow("128, the euro sign") << "128" << QStringLiteral("\u20ac");
    QTest::newRow("254") << "254" << QStringLiteral("\u00fe");
    QTest::newRow("253.5 rounds to even 254") << "253.5" << QStringLiteral("\u00fe");
    QTest::newRow("254.4") << "254.4" << QString();
    QTest::newRow("255") << "255" << QString();
    QTest::newRow("-0.4") << "-0.4" << QString();
    QTest::newRow("-1") << "-1" << QString();
    QTest::newRow("1e999") << "1e999" << QString();
    QTest::newRow("twenty-five digits") << "9999999999999999999999999" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("a blank") << " " << QString();
    QTest::newRow("abc") << "abc" << QString();
    QTest::newRow("0x10") << "0x10" << QString();
    QTest::newRow("inf") << "inf" << QString();
    QTest::newRow("nan") << "nan" << QString();
    QTest::newRow("+-9") << "+-9" << QString();
    QTest::newRow("9e") << "9e" << QString();
    QTest::newRow("1,5") << "1,5" << QString();
    QTest::newRow("Arabic-Indic nine") << QString(QChar(0x0669)) << QString();
}

// Clicks the string option and the code option so that removal goes by the typed code. A refusal
// keeps the dialog open and the text unchanged.
void TestBadInput::removeCodes()
{
    QFETCH(QString, typed);
    QFETCH(QString, removed);
    const QString text = QStringLiteral("a\tb\nc") + QChar(0) + QStringLiteral("d\u20ace\u00fef");
    box()->setText(text);
    trigger("menuRemove");
    auto *dialog = m_window->findChild<FrmRemove *>();
    QVERIFY(dialog);
    click(dialog, "chkRemoveString");
    click(dialog, "chkAscii");
    enter(control<QLineEdit>(dialog, "txtAscii"), typed);
    click(dialog, "cmdOK");
    if (removed.isEmpty()) {
        QCOMPARE(m_prompts->texts(QStringLiteral("message")), QStringList{RemoveRefusal});
        QCOMPARE(box()->Text(), text);
        QVERIFY2(dialog->isVisible(), "the dialog stays open to correct the value");
        dialog->close();
    } else {
        QCOMPARE(m_prompts->texts(QStringLiteral("message")), QStringList());
        QString expected = text;
        // QString::remove takes out every occurrence; the sample holds one of each character.
        expected.remove(removed);
        QCOMPARE(box()->Text(), expected);
    }
}

// For each of Replace's two code buttons, a row gives the answer to the ASCII value prompt, the
// character appended to the field, and whether the range message appears. Numbers outside 0 to 254
// are refused with a message. Empty answers, blanks and text that is not a number append nothing
// and say nothing.
void TestBadInput::replaceCodeButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("appended"); // empty: nothing appended
    QTest::addColumn<bool>("refused");     // the button's message
    for (const char *button : {"cmdReplace", "cmdWith"}) {
        // addRow returns a QTestData reference. Returning its address lets each row, once
        // dereferenced, stream its remaining columns after the button column.
        const auto row = [button](const char *name) {
            return &(QTest::addRow("%s, %s", button, name) << QString::fromLatin1(button));
        };
        *row("9, the default") << "9" << "\t" << false;
        *row("13") << "13" << "\r" << false;
        *row("blanks and sign round 65") << " +65 " << "A" << false;
        *row("97.5 rounds to even 98") << "97.5" << "b" << false;
        *row("96.5 rounds to even 96") << "96.5" << "`" << false;
        *row("1e2") << "1e2" << "d" << false;
        *row("-0") << "-0" << QString(QChar(0)) << false;
        *row("129, a code Windows-1252 leaves undefined") << "129" << "\u0081" << false;
        *row("254.4") << "254.4" << QString() << true;
        *row("255") << "255" << QString() << true;
        *row("-1") << "-1" << QString() << true;
        *row("1e999") << "1e999" << QString() << true;
        *row("empty or Cancel") << "" << QString() << false;
        *row("a blank") << " " << QString() << false;
        *row("abc") << "abc" << QString() << false;
        *row("inf") << "inf" << QString() << false;
        *row("0x41") << "0x41" << QString() << false;
    }
}

// Types x into the field first, so the appended character shows after it. The prompt must offer 9
// as its default, and only the field may change, never the document.
void TestBadInput::replaceCodeButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(QString, appended);
    QFETCH(bool, refused);
    box()->setText(QStringLiteral("text"));
    trigger("menuReplace");
    auto *dialog = m_window->findChild<FrmReplace *>();
    QVERIFY(dialog);
    auto *field = control<QLineEdit>(dialog, button == QLatin1String("cmdReplace") ? "txtReplace"
                                                                                    : "txtWith");
    QTest::keyClicks(field, QStringLiteral("x"));
    m_prompts->answers << answer;
    click(dialog, qPrintable(button));

    QCOMPARE(m_prompts->calls.first().kind, QStringLiteral("input"));
    QCOMPARE(m_prompts->calls.first().title, QStringLiteral("ASCII value..."));
    QCOMPARE(m_prompts->calls.first().defaultAnswer, QStringLiteral("9"));
    // The two buttons refuse with different wordings.
    const QString message = button == QLatin1String("cmdReplace")
        ? QStringLiteral("Decimal ASCII values are from 0 to 254. Try again.")
        : QStringLiteral("ASCII values are from 0 to 254.");
    QCOMPARE(m_prompts->texts(QStringLiteral("message")),
             refused ? QStringList{message} : QStringList());
    QCOMPARE(field->text(), QStringLiteral("x") + appended);
    QCOMPARE(box()->Text(), QStringLiteral("text"));
    dialog->close();
}

// A selStart of -1 expects "String not found.", -2 expects no message at all; both expect no
// selection, at 0.
void TestBadInput::findAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("selStart"); // -1: "String not found."; -2: nothing at all
    QTest::newRow("two") << "two" << 4;
    QTest::newRow("a line break") << "\r\n" << 11;
    QTest::newRow("a NUL") << QString(QChar(0)) << 16;
    // 19 UTF-16 units, the whole sample with its NUL; the explicit length keeps the NUL in the
    // literal.
    QTest::newRow("the whole text, through the wrap-around")
        << QString::fromUtf16(u"one two one\r\ntwo\0end", 19) << 0;
    QTest::newRow("longer than the text") << QString(100000, QLatin1Char('o')) << -1;
    // The search matches case: Two is not found though two is.
    QTest::newRow("Two, with case") << "Two" << -1;
    QTest::newRow("a blank") << " " << 3;
    QTest::newRow("empty or Cancel") << "" << -2;
}

// Find must store the answer as the new find string even when it is empty or not found, and must
// never change the text.
void TestBadInput::findAnswers()
{
    QFETCH(QString, answer);
    QFETCH(int, selStart);
    const QString text = QStringLiteral("one two one\r\ntwo") + QChar(0) + QStringLiteral("end");
    box()->setText(text);
    state().findString = QStringLiteral("earlier");
    m_prompts->answers << answer;
    trigger("menuFind");
    QCOMPARE(state().findString, answer);
    QCOMPARE(box()->Text(), text);
    if (selStart >= 0) {
        QCOMPARE(m_prompts->texts(QStringLiteral("message")), QStringList());
        QCOMPARE(box()->SelStart(), selStart);
        QCOMPARE(box()->SelText(), answer);
    } else {
        QCOMPARE(m_prompts->texts(QStringLiteral("message")),
                 selStart == -1 ? QStringList{QStringLiteral("String not found.")} : QStringList());
        QCOMPARE(box()->SelStart(), 0);
        QCOMPARE(box()->SelLength(), 0);
    }
}

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
