/*
 * Tests the window's file commands: Open, Save As, Print, View ReadMe, dropping a file, and naming
 * a file on the command line. Each test gets a fresh temporary folder and window from init. It
 * queues dialog answers in ScriptedPrompts (a file name, an empty string for Cancel, or Yes or
 * No), triggers a menu action by its object name, and checks the text box, the booSaved flag and
 * the undo copy in state(). Print output goes to a PDF file that is read back with the poppler
 * tools pdftotext and pdfinfo. Files written outside the temporary folder are listed in
 * m_createdFiles so that cleanup removes them.
 */
#include "frmpruner.h"
#include "printtext.h"
#include "windowfixture.h"
#include "textbox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QDropEvent>
#include <QMimeData>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {

const QString QuitQuestion =
    QStringLiteral("You haven't saved this file. Are you sure you want to quit?");

QString systemText(int errorNumber)
{
    // Expected messages end with the C library's text for the error number, decoded from the local
    // 8-bit encoding, so they follow the system's own wording.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// The text of a PDF file, as poppler's pdftotext reads it, one page after
// another with a form feed between them.
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A timeout or a non-zero exit returns a marker holding pdftotext's error output instead of
    // text, so the comparison that follows fails and shows why.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(process.readAllStandardError()));
    // Compatibility forms undo the printer font's ligatures ("fi" is one glyph).
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
}

// Reads the count from pdfinfo's "Pages:" line; returns -1 when pdfinfo does not finish or prints
// no such line, and no test expects -1.
int pdfPages(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    if (!process.waitForFinished(60000))
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class TestFileCommands : public WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openReplacesTheDocument();
    void openCancelChangesNothing();
    void openFailures_data();
    void openFailures();
    void openThenUndoBringsBackTheCopyOfBefore();
    void openThenFormattingThenClosingAsksNothing();
    void eachDialogProposesItsOwnLastName();

    void saveAsWritesTheDocument();
    void saveAsThenClosingAsksNothingUntilTyping();
    void saveAsKeepsTheStyleOfTheOpenedFile_data();
    void saveAsKeepsTheStyleOfTheOpenedFile();
    void saveAsWithoutExtensionKeepsTheName();
    void saveAsCancelChangesNothing();
    void saveAsFailures_data();
    void saveAsFailures();

    void printOneCopy();
    void printTwoCopiesInOneJob();
    void printerMakesNoCopiesOfItsOwn();
    void printLongTextOverSeveralPages();
    void droppedFileOpensAsOpenDoes_data();
    void droppedFileOpensAsOpenDoes();
    void printPageRangeAndCollation_data();
    void printPageRangeAndCollation();
    void printCancelChangesNothing();

    void readMeBesideTheProgram();
    void readMeInTheDataFolder();
    void readMeMissing();
    void readMeShippedBesideTheBuiltProgram();

    void commandLineFile_data();
    void commandLineFile();

private:
    // Replaced in each init, so every test starts in an empty folder, which is deleted along with
    // the old QTemporaryDir.
    QScopedPointer<QTemporaryDir> m_dir;
    // Files written outside m_dir, such as a ReadMe beside the program, that cleanup must delete.
    QStringList m_createdFiles;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        // A name starting with / is used as an absolute path; any other name goes into the
        // temporary folder. If the open fails, nothing is written but the path is still returned.
        const QString file = name.startsWith(u'/') ? name : path(name);
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        return file;
    }
    QByteArray bytesOf(const QString &file) const
    {
        QFile in(file);
        // The marker makes a missing or unreadable file show up plainly in a failed comparison.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArrayLiteral("<unreadable>");
    }
    // The one message shown, with the exclamation icon and the program's title.
    void checkExclamation(const QString &text)
    {
        QCOMPARE(m_prompts->texts(QStringLiteral("message")), QStringList{text});
        // The busy-pointer check is made on each message call, so a message shown while busy fails
        // even when its text is right.
        for (const ScriptedPrompts::Call &call : std::as_const(m_prompts->calls)) {
            if (call.kind != QLatin1String("message"))
                continue;
            QCOMPARE(call.title, QStringLiteral("Pruner"));
            QCOMPARE(call.icon, Prompts::Icon::Exclamation);
            QVERIFY2(!call.busy, "the busy pointer is off before the message");
        }
    }
    void typeKey()
    {
        // Each caller relies on starting from an unsaved document. A failed check here ends only
        // this helper; QTest records the failure but the calling test goes on.
        QTest::keyClick(box(), Qt::Key_Z);
        QVERIFY(!state().booSaved);
    }
};

void TestFileCommands::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    openWindow();
}

void TestFileCommands::cleanup()
{
    closeWindow();
    for (const QString &file : std::as_const(m_createdFiles))
        QFile::remove(file);
    m_createdFiles.clear();
    QDir programFolder(QCoreApplication::applicationDirPath());
    // rmdir removes only empty folders, so these calls undo what readMeInTheDataFolder made,
    // pruner before its parent share, and do nothing when the folders are absent or still hold
    // files.
    programFolder.rmdir(QStringLiteral("../share/pruner"));
    programFolder.rmdir(QStringLiteral("../share"));
}

void TestFileCommands::openReplacesTheDocument()
{
    const QString file = writeFile(QStringLiteral("notes.txt"), "one\ntwo\n");
    box()->setText(QStringLiteral("old"));
    typeKey();
    state().backupString = QStringLiteral("undo copy");
    m_prompts->answers << file;

    trigger("menuOpen");

    // Open turns each LF into CR LF, marks the document saved and leaves the undo copy alone; the
    // first Open dialog proposes no name.
    QCOMPARE(box()->Text(), QStringLiteral("one\r\ntwo\r\n"));
    QVERIFY2(state().booSaved, "Open marks the document saved");
    QCOMPARE(state().backupString, QStringLiteral("undo copy"));
    QCOMPARE(m_prompts->calls.size(), 1);
    QCOMPARE(m_prompts->calls.first().kind, QStringLiteral("open"));
    QCOMPARE(m_prompts->calls.first().defaultAnswer, QString());
}

void TestFileCommands::openCancelChangesNothing()
{
    box()->setText(QStringLiteral("kept"));
    typeKey();
    const QString typed = box()->Text();
    // An empty answer stands for Cancel: no message appears, and the typed text and the unsaved
    // flag stay as they were.
    m_prompts->answers << QString();
    trigger("menuOpen");
    QCOMPARE(box()->Text(), typed);
    QVERIFY(!state().booSaved);
    QCOMPARE(m_prompts->texts(QStringLiteral("message")), QStringList());
}

void TestFileCommands::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The message is "Error opening file: " followed by the system's text for ENOENT, EISDIR or
    // ENOTDIR, depending on what the path runs into.
    QTest::newRow("missing file") << "missing.txt" << "Error opening file: " + systemText(ENOENT);
    QTest::newRow("a folder") << "folder" << "Error opening file: " + systemText(EISDIR);
    QTest::newRow("a path through a file") << "plain.txt/inner.txt"
                                           << "Error opening file: " + systemText(ENOTDIR);
}

void TestFileCommands::openFailures()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // The folder and plain.txt are made for every row, so each name meets the condition its row
    // describes.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    writeFile(QStringLiteral("plain.txt"), "plain");
    box()->setText(QStringLiteral("kept"));
    typeKey();
    const QString typed = box()->Text();
    state().backupString = QStringLiteral("undo copy");
    m_prompts->answers << path(name);

    trigger("menuOpen");

    // A failed Open keeps the document, the unsaved flag and the undo copy as they were.
    checkExclamation(message);
    QCOMPARE(box()->Text(), typed);
    QVERIFY(!state().booSaved);
    QCOMPARE(state().backupString, QStringLiteral("undo copy"));
}

void TestFileCommands::openThenUndoBringsBackTheCopyOfBefore()
{
    box()->setText(QStringLiteral("before"));
    state().backupString = QStringLiteral("older");
    m_prompts->answers << writeFile(QStringLiteral("a.txt"), "opened");
    trigger("menuOpen");
    // Open does not store an undo copy, so Undo brings back the older copy set earlier, and a
    // second Undo swaps the opened text back in.
    trigger("menuUndo");
    QCOMPARE(box()->Text(), QStringLiteral("older"));
    trigger("menuUndo");
    QCOMPARE(box()->Text(), QStringLiteral("opened"));
}

void TestFileCommands::openThenFormattingThenClosingAsksNothing()
{
    typeKey();
    m_prompts->answers << writeFile(QStringLiteral("mail.txt"), "> quoted\n> mail\n");
    trigger("menuOpen");
    // The typed key made the document unsaved, Open marked it saved, and E-mail Format's change to
    // "quoted mail" does not clear that flag, so closing asks nothing.
    trigger("menuEmailFormat");
    QCOMPARE(box()->Text(), QStringLiteral("quoted mail"));
    QVERIFY(m_window->close());
    QCOMPARE(m_prompts->texts(QStringLiteral("question")), QStringList());
}

void TestFileCommands::eachDialogProposesItsOwnLastName()
{
    const QString first = writeFile(QStringLiteral("first.txt"), "1");
    const QString saved = path(QStringLiteral("saved.txt"));
    // Answers in call order: open first.txt, save as saved.txt, open a missing file, then Cancel
    // for Open and Cancel for Save As.
    m_prompts->answers << first << saved << path(QStringLiteral("missing.txt")) << QString()
                       << QString();
    trigger("menuOpen");
    trigger("menuSave");
    trigger("menuOpen"); // fails: the name chosen is still the last one
    trigger("menuOpen"); // Cancel
    trigger("menuSave"); // Cancel
    // The failure message is left out, so the list holds only the file dialogs, each written as
    // its kind and the name it proposed.
    QStringList proposed;
    for (const ScriptedPrompts::Call &call : std::as_const(m_prompts->calls))
        if (call.kind != QLatin1String("message"))
            proposed << call.kind + u' ' + call.defaultAnswer;
    // Open proposes only names chosen in Open, even one whose opening failed, and Save As proposes
    // only names chosen in Save As; each first dialog proposes nothing.
    QCOMPARE(proposed, (QStringList{"open ", "save ", "open " + first,
                                    "open " + path(QStringLiteral("missing.txt")),
                                    "save " + saved}));
}

void TestFileCommands::saveAsWritesTheDocument()
{
    box()->setText(QStringLiteral("line one\r\nline two"));
    state().backupString = QStringLiteral("undo copy");
    typeKey();
    const QString text = box()->Text();
    // The target already holds a longer file, so the save must replace it whole rather than write
    // over its start.
    const QString target = writeFile(QStringLiteral("out.txt"), "an older, longer file\n");
    m_prompts->answers << target;

    trigger("menuSave");

    // With no file opened, the file is written as UTF-8 with LF line ends.
    QCOMPARE(bytesOf(target), text.toUtf8().replace("\r\n", "\n"));
    QVERIFY(state().booSaved);
    QCOMPARE(box()->Text(), text);
    // The typed key made the text from before it the undo copy, replacing the one set above; Save
    // As keeps that copy.
    QCOMPARE(state().backupString, QStringLiteral("line one\r\nline two"));
}

void TestFileCommands::saveAsThenClosingAsksNothingUntilTyping()
{
    box()->setText(QStringLiteral("text"));
    typeKey();
    m_prompts->answers << path(QStringLiteral("t.txt"));
    trigger("menuSave");
    QVERIFY(m_window->close());
    QCOMPARE(m_prompts->texts(QStringLiteral("question")), QStringList());

    m_window->show();
    typeKey();
    m_prompts->answers << QStringLiteral("No");
    // Typing after the save makes the document unsaved again, so the quit question returns; the
    // answer No keeps the window open and close returns false.
    QVERIFY(!m_window->close());
    QCOMPARE(m_prompts->texts(QStringLiteral("question")), QStringList{QuitQuestion});
}

void TestFileCommands::saveAsKeepsTheStyleOfTheOpenedFile_data()
{
    QTest::addColumn<QByteArray>("opened");
    // Each row is opened and saved back byte for byte, so the encoding, any BOM and the line ends
    // of the opened file, including mixed ones, must be kept.
    QTest::newRow("Windows-1252 with CR LF") << QByteArray("caf\xE9\r\n\x80 5\r\n");
    QTest::newRow("UTF-8 with BOM and LF") << QByteArray("\xEF\xBB\xBFna\xC3\xAFve\nok\n");
    QTest::newRow("UTF-8 with LF and a lone CR") << QByteArray("a\rb\nc");
    // All 256 byte values from 255 down to 0, including a zero byte and bytes that cannot stand
    // alone in UTF-8.
    QTest::newRow("every byte value") << [] {
        QByteArray all;
        for (int b = 255; b >= 0; --b)
            all += char(b);
        return all;
    }();
    QTest::newRow("empty file") << QByteArray();
}

void TestFileCommands::saveAsKeepsTheStyleOfTheOpenedFile()
{
    QFETCH(QByteArray, opened);
    const QString source = writeFile(QStringLiteral("in.txt"), opened);
    const QString target = path(QStringLiteral("out.txt"));
    m_prompts->answers << source << target;
    trigger("menuOpen");
    trigger("menuSave");
    QCOMPARE(bytesOf(target), opened);

    // Saved and opened again, the document is the same.
    const QString document = box()->Text();
    box()->setText(QStringLiteral("other"));
    m_prompts->answers << target;
    trigger("menuOpen");
    QCOMPARE(box()->Text(), document);
}

void TestFileCommands::saveAsWithoutExtensionKeepsTheName()
{
    box()->setText(QStringLiteral("x"));
    m_prompts->answers << path(QStringLiteral("notes"));
    trigger("menuSave");
    QCOMPARE(bytesOf(path(QStringLiteral("notes"))), QByteArray("x"));
    QVERIFY(!QFile::exists(path(QStringLiteral("notes.txt"))));
}

void TestFileCommands::saveAsCancelChangesNothing()
{
    box()->setText(QStringLiteral("x"));
    typeKey();
    m_prompts->answers << QString();
    trigger("menuSave");
    QVERIFY(!state().booSaved);
    // Cancel writes nothing: the temporary folder is still empty.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void TestFileCommands::saveAsFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("into a missing folder")
        << "no folder/out.txt"
        << systemText(ENOENT) + QStringLiteral(" (the folder %1/no folder does not exist)");
    QTest::newRow("under a file") << "plain.txt/out.txt" << systemText(ENOTDIR);
}

void TestFileCommands::saveAsFailures()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    writeFile(QStringLiteral("plain.txt"), "old");
    box()->setText(QStringLiteral("new text"));
    typeKey();
    const QString typed = box()->Text();
    m_prompts->answers << path(name);

    trigger("menuSave");

    checkExclamation(QStringLiteral("Error saving file: ")
                     + (description.contains(QLatin1String("%1")) ? description.arg(m_dir->path())
                                                                  : description));
    QVERIFY(!state().booSaved);
    QCOMPARE(box()->Text(), typed);
    // The failed save leaves the existing plain.txt as it was.
    QCOMPARE(bytesOf(path(QStringLiteral("plain.txt"))), QByteArray("old"));
}

void TestFileCommands::printOneCopy()
{
    box()->setText(QStringLiteral("alpha beta\r\n\tgamma\r\ndelta"));
    state().backupString = QStringLiteral("undo copy");
    const QString pdf = path(QStringLiteral("out.pdf"));
    // The answer to the print dialog is taken as an output file name, so the job is written to a
    // PDF file that can be read back.
    m_prompts->answers << pdf;

    trigger("menuPrint");

    const QString text = pdfText(pdf);
    // The pattern allows the spacing that pdftotext's layout mode adds, and requires the tab-led
    // line to start with white space.
    QVERIFY2(text.contains(QRegularExpression(
                 QStringLiteral("alpha beta\\s*\\n\\s+gamma\\s*\\n\\s*delta"))),
             qPrintable(text));
    QCOMPARE(pdfPages(pdf), 1);
    // Printing changes neither the undo copy nor the saved flag, and shows only the print dialog.
    QCOMPARE(state().backupString, QStringLiteral("undo copy"));
    QVERIFY(state().booSaved);
    QCOMPARE(m_prompts->calls.size(), 1);
}

void TestFileCommands::printTwoCopiesInOneJob()
{
    box()->setText(QStringLiteral("first line\r\nlast line"));
    m_prompts->copies = 2;
    const QString pdf = path(QStringLiteral("copies.pdf"));
    m_prompts->answers << pdf;

    trigger("menuPrint");

    const QString text = pdfText(pdf);
    QCOMPARE(text.count(QStringLiteral("first line")), 2);
    QCOMPARE(text.count(QStringLiteral("last line")), 2);
    // The first "last line" comes before the second "first line", so each copy is printed whole,
    // one after the other, each on its own page.
    QVERIFY2(text.indexOf(QStringLiteral("last line")) < text.lastIndexOf(QStringLiteral("first line")),
             "the second copy follows the first");
    QCOMPARE(pdfPages(pdf), 2);
}

void TestFileCommands::printerMakesNoCopiesOfItsOwn()
{
    // A PDF file ignores the printer's copy count, so it is read back here.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("three.pdf")));
    printer.setCopyCount(3);
    QVERIFY(printText(printer, QStringLiteral("copy")));
    // printText makes the copies itself and sets the printer's count back to 1, so three copies
    // give three pages rather than nine.
    QCOMPARE(printer.copyCount(), 1);
    QCOMPARE(pdfText(path(QStringLiteral("three.pdf"))).count(QStringLiteral("copy")), 3);
    QCOMPARE(pdfPages(path(QStringLiteral("three.pdf"))), 3);
}

void TestFileCommands::printLongTextOverSeveralPages()
{
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("line %1").arg(i);
    box()->setText(lines.join(QStringLiteral("\r\n")));
    const QString pdf = path(QStringLiteral("long.pdf"));
    m_prompts->answers << pdf;

    trigger("menuPrint");

    QVERIFY(pdfPages(pdf) > 1);
    const QString text = pdfText(pdf);
    qsizetype at = 0;
    for (const QString &line : std::as_const(lines)) {
        at = text.indexOf(QRegularExpression(QStringLiteral("\\b%1\\b").arg(line)), at);
        QVERIFY2(at >= 0, qPrintable(line + QStringLiteral(" is printed, in order")));
    }
}

// A file dropped onto the edit area or anywhere on the window opens as File >
// Open does: the document, the unsaved flag and the undo copy, and the same
// message where it cannot be read.
void TestFileCommands::droppedFileOpensAsOpenDoes_data()
{
    QTest::addColumn<bool>("ontoTheEditArea");
    QTest::addColumn<bool>("missing");
    QTest::newRow("onto the edit area") << true << false;
    QTest::newRow("onto the window") << false << false;
    QTest::newRow("a file that is gone") << true << true;
}

void TestFileCommands::droppedFileOpensAsOpenDoes()
{
    QFETCH(bool, ontoTheEditArea);
    QFETCH(bool, missing);
    // The missing row points at a file that was never written.
    const QString file = missing ? path(QStringLiteral("gone.txt"))
                                 : writeFile(QStringLiteral("dropped.txt"), "one\ntwo\n");
    box()->setText(QStringLiteral("typed"));
    typeKey();
    const QString before = box()->Text();
    state().backupString = QStringLiteral("undo copy");

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    data.setText(file);
    drop(ontoTheEditArea ? box()->viewport() : m_window->centralWidget(), data);

    // A drop, like Open, leaves the undo copy alone whether or not the file could be read.
    QCOMPARE(state().backupString, QStringLiteral("undo copy"));
    if (missing) {
        checkExclamation(QStringLiteral("Error opening file: ") + systemText(ENOENT));
        QCOMPARE(box()->Text(), before);
        QVERIFY(!state().booSaved);
        return;
    }
    QCOMPARE(box()->Text(), QStringLiteral("one\r\ntwo\r\n"));
    QVERIFY(state().booSaved);
    // A successful drop opens the file without showing any dialog.
    QVERIFY(m_prompts->calls.isEmpty());
}

// The page range and the collation the print dialog offers are honoured.
void TestFileCommands::printPageRangeAndCollation_data()
{
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<int>("toPage");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("pages"); // the text's pages, in the order printed
    // A range of 0 to 0 stands for no range, so all three pages print.
    QTest::newRow("all pages") << 0 << 0 << 1 << true << QList<int>{1, 2, 3};
    QTest::newRow("page 2 only") << 2 << 2 << 1 << true << QList<int>{2};
    QTest::newRow("pages 2 to 3, two copies collated") << 2 << 3 << 2 << true
                                                       << QList<int>{2, 3, 2, 3};
    QTest::newRow("pages 1 to 2, two copies not collated") << 1 << 2 << 2 << false
                                                           << QList<int>{1, 1, 2, 2};
    // A range running past the last page prints only up to the last page.
    QTest::newRow("a range past the end") << 3 << 9 << 1 << true << QList<int>{3};
}

void TestFileCommands::printPageRangeAndCollation()
{
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QList<int>, pages);
    // Three pages, each line naming its page.
    QPrinter probe(QPrinter::HighResolution);
    probe.setOutputFormat(QPrinter::PdfFormat);
    QPainter measuring(&probe);
    // This estimates the lines per page from the default font's line spacing at the printer's
    // resolution. Pages 1 and 2 get that many lines and page 3 gets 2, each line naming the page
    // it should land on.
    const int perPage = int(probe.height() / QFontMetricsF(measuring.font(), &probe).lineSpacing());
    measuring.end();
    QStringList lines;
    for (int page = 1; page <= 3; ++page)
        for (int line = 0; line < (page < 3 ? perPage : 2); ++line)
            lines << QStringLiteral("page%1").arg(page);
    box()->setText(lines.join(QStringLiteral("\r\n")));
    m_prompts->fromPage = fromPage;
    m_prompts->toPage = toPage;
    m_prompts->copies = copies;
    m_prompts->collate = collate;
    const QString pdf = path(QStringLiteral("range.pdf"));
    m_prompts->answers << pdf;

    trigger("menuPrint");

    QCOMPARE(pdfPages(pdf), int(pages.size()));
    QList<int> printed;
    // pdftotext puts a form feed between pages. The first page number found on each page is
    // recorded, giving the order in which pages came out.
    for (const QString &page : pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("page(\\d)")).match(page);
        if (match.hasMatch())
            printed << match.captured(1).toInt();
    }
    QCOMPARE(printed, pages);
}

void TestFileCommands::printCancelChangesNothing()
{
    box()->setText(QStringLiteral("text"));
    m_prompts->answers << QString();
    trigger("menuPrint");
    // Cancelling the print dialog creates no PDF and changes nothing.
    QCOMPARE(m_prompts->calls.size(), 1);
    QCOMPARE(box()->Text(), QStringLiteral("text"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void TestFileCommands::readMeBesideTheProgram()
{
    const QString readMe = QCoreApplication::applicationDirPath() + QStringLiteral("/ReadMe.txt");
    // The test refuses to overwrite a real ReadMe beside the program, and registers the file it
    // writes for removal in cleanup.
    QVERIFY(!QFile::exists(readMe));
    m_createdFiles << writeFile(readMe, "How to use\nthe program\n");
    box()->setText(QStringLiteral("old"));
    typeKey();
    const QString undoCopy = state().backupString;

    trigger("menuReadMe");

    // The ReadMe's LF line ends become CR LF. Loading it shows no dialog and changes neither the
    // saved flag, still false from the typed key, nor the undo copy.
    QCOMPARE(box()->Text(), QStringLiteral("How to use\r\nthe program\r\n"));
    QVERIFY2(!state().booSaved, "View ReadMe leaves booSaved alone");
    QCOMPARE(state().backupString, undoCopy);
    QVERIFY(m_prompts->calls.isEmpty());
}

void TestFileCommands::readMeInTheDataFolder()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // With no ReadMe beside the program, the one in ../share/pruner relative to the program's
    // folder is read; cleanup removes both folders again.
    QVERIFY(programFolder.mkpath(QStringLiteral("../share/pruner")));
    m_createdFiles << writeFile(programFolder.filePath(QStringLiteral("../share/pruner/ReadMe.txt")),
                                "installed guide");
    trigger("menuReadMe");
    QCOMPARE(box()->Text(), QStringLiteral("installed guide"));
}

void TestFileCommands::readMeMissing()
{
    box()->setText(QStringLiteral("kept"));
    trigger("menuReadMe");
    // With neither ReadMe present, the message names the ReadMe and the system's file-not-found
    // text, and the document is kept.
    checkExclamation(QStringLiteral("Error opening ReadMe file: ") + systemText(ENOENT));
    QCOMPARE(box()->Text(), QStringLiteral("kept"));
}

void TestFileCommands::readMeShippedBesideTheBuiltProgram()
{
    const QByteArray shipped = bytesOf(QStringLiteral(PRUNER_PROGRAM_DIR "/ReadMe.txt"));
    // PRUNER_PROGRAM_DIR and PRUNER_SOURCE_DIR come from the build. The ReadMe next to the built
    // program must match the one in resources byte for byte, and must mention each of these menu
    // entries and shortcuts.
    QCOMPARE(shipped, bytesOf(QStringLiteral(PRUNER_SOURCE_DIR "/resources/ReadMe.txt")));
    const QString guide = QString::fromUtf8(shipped);
    for (const char *entry : {"Open...", "Save As...", "Print...", "Find...", "Ctrl+G",
                              "Remove...", "Replace...", "F6"})
        QVERIFY2(guide.contains(QLatin1String(entry)), entry);
}

void TestFileCommands::commandLineFile_data()
{
    QTest::addColumn<QString>("name");   // in the test's folder
    QTest::addColumn<bool>("quoted");    // the argument string keeps its quotes
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("message");
    QTest::newRow("notes.txt") << "notes.txt" << false << "one\r\ntwo" << QString();
    QTest::newRow("my notes.txt, with a blank") << "my notes.txt" << false << "one\r\ntwo"
                                                << QString();
    // When the quotes are kept, they are part of the name, so no such file exists and Open's error
    // message appears.
    QTest::newRow("\"notes.txt\" in quotes") << "notes.txt" << true << QString()
                                             << "Error opening file: " + systemText(ENOENT);
    QTest::newRow("missing.txt") << "missing.txt" << false << QString()
                                 << "Error opening file: " + systemText(ENOENT);
}

void TestFileCommands::commandLineFile()
{
    QFETCH(QString, name);
    QFETCH(bool, quoted);
    QFETCH(QString, document);
    QFETCH(QString, message);
    writeFile(QStringLiteral("notes.txt"), "one\ntwo");
    writeFile(QStringLiteral("my notes.txt"), "one\ntwo");
    // The argument is passed as one string, so a name with a blank in it stays whole.
    const QString argument = quoted ? u'"' + path(name) + u'"' : path(name);

    ScriptedPrompts prompts;
    // This window has its own ScriptedPrompts, separate from the fixture's, and loads the file
    // while it is being constructed.
    FrmPruner window(prompts, argument);

    QCOMPARE(control<TextBox>(&window, "txtTextBox")->Text(), document);
    const WindowState &loaded = control<CommandFrame>(&window, "frame")->state();
    // Whether or not the file opened, the new window counts as saved and has an empty undo copy.
    QVERIFY(loaded.booSaved);
    QCOMPARE(loaded.backupString, QString());
    QCOMPARE(prompts.texts(QStringLiteral("message")),
             message.isEmpty() ? QStringList() : QStringList{message});
    for (const ScriptedPrompts::Call &call : std::as_const(prompts.calls))
        QCOMPARE(call.icon, Prompts::Icon::Exclamation);
    QVERIFY2(!window.isVisible(), "loaded before the window is first shown");
}

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
