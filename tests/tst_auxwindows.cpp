/*
 * Tests the ASCII table and About windows that the main window opens, using the WindowFixture
 * harness. The first four tests rebuild both ASCII tables from their own rules: control-code
 * names, a list for 128 to 159 and fixed column widths. They then compare the result line by line
 * with FrmAscii's static commonTable and extendedTable. The window tests open each window through
 * a named action and find its child widgets by object name. They check title, modality, layout,
 * tab order, table switching, and destruction on close. After every test, cleanup requires that no
 * prompt was recorded and then closes the main window.
 */
#include "frmabout.h"
#include "frmascii.h"
#include "frmcase.h"
#include "frmpruner.h"
#include "frmselector.h"
#include "textbox.h"
#include "windowfixture.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QtTest>

namespace {

// The tables drawn from their rules, independently of the resource texts.

const char *const ControlCodes[32][2] = {
    {"NUL", "null"}, {"SOH", "start of heading"}, {"STX", "start of text"},
    {"ETX", "end of text"}, {"EOT", "end of transmission"}, {"ENQ", "enquiry"},
    {"ACK", "acknowledge"}, {"BEL", "bell"}, {"BS", "backspace"}, {"TAB", "horizontal tab"},
    {"NL", "line feed, new line"}, {"VT", "vertical tab"}, {"FF", "NP form feed, new page"},
    {"CR", "carriage return"}, {"SO", "shift out"}, {"SI", "shift in"},
    {"DLE", "data link escape"}, {"DC1", "device control 1"}, {"DC2", "device control 2"},
    {"DC3", "device control 3"}, {"DC4", "device control 4"}, {"NAK", "negative acknowledge"},
    {"SYN", "synchronous idle"}, {"ETB", "end of trans. block"}, {"CAN", "cancel"},
    {"EM", "end of medium"}, {"SUB", "substitute"}, {"ESC", "escape"},
    {"FS", "file separator"}, {"GS", "group separator"}, {"RS", "record separator"},
    {"US", "unit separator"},
};

// Windows-1252 from 128 to 159, with 128 and 129 as the table shows them and
// the undefined codes as themselves.
const char16_t ExtendedLow[32] = {
    u'Ç', u'ü', 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Lays out one table line. The first three cells are padded with leftJustified to their column
// widths and the fourth is appended as it is, so the last cell carries no trailing blanks.
// leftJustified pads but does not cut, so a cell wider than its column pushes the rest to the
// right.
QString line(const QStringList &cells, const QList<int> &widths)
{
    QString out;
    for (int k = 0; k < 3; ++k)
        out += cells[k].leftJustified(widths[k]);
    return out + cells[3];
}

// Cell for a code from 0 to 127: the code right-aligned in three places, then two blanks. Control
// codes follow with the short name padded to five and the long name in brackets. Code 32 shows
// SPACE, 127 shows DEL, and any other code shows the character itself. For 10 this gives " 10  NL
// (line feed, new line)".
QString commonCell(int code)
{
    QString text;
    if (code < 32)
        text = QString::fromLatin1(ControlCodes[code][0]).leftJustified(5) + QLatin1Char('(')
            + QString::fromLatin1(ControlCodes[code][1]) + QLatin1Char(')');
    else if (code == 32)
        text = QStringLiteral("SPACE");
    else if (code == 127)
        text = QStringLiteral("DEL");
    else
        text = QChar(code);
    return QStringLiteral("%1  ").arg(code, 3) + text;
}

// Cell for a code from 128 to 255: two blanks, the code (always three digits here), two blanks and
// the character. 128 to 159 come from ExtendedLow at code - 128. From 160 up the code is used as
// the character, so 160 yields a no-break space.
QString extendedCell(int code)
{
    const QChar c = code < 160 ? QChar(ExtendedLow[code - 128]) : QChar(code);
    return QStringLiteral("  %1  ").arg(code) + c;
}

// Builds the 34 lines of a table: header, dashes, then 32 rows. Column k of row r holds base + 32
// * k + r, so row 0 reads 0, 32, 64, 96 in the common table and 128, 160, 192, 224 in the extended
// one. The common table's first column is 35 wide because it holds the control-code names; the
// others are 12. Every extended column is 15.
QStringList expectedLines(bool extended)
{
    const QList<int> widths = extended ? QList<int> {15, 15, 15} : QList<int> {35, 12, 12};
    const QString header = extended ? QStringLiteral("  Dec Char") : QStringLiteral(" Dec Char");
    const QString dashes = extended ? QStringLiteral("  --------") : QStringLiteral(" --------");
    QStringList lines;
    lines << line({QStringLiteral("  Dec Char"), header, header, header}, widths);
    lines << line({QStringLiteral("  --------"), dashes, dashes, dashes}, widths);
    for (int r = 0; r < 32; ++r) {
        QStringList cells;
        for (int k = 0; k < 4; ++k) {
            const int code = (extended ? 128 : 0) + 32 * k + r;
            cells << (extended ? extendedCell(code) : commonCell(code));
        }
        lines << line(cells, widths);
    }
    return lines;
}

// What a plain text box holds, with its line breaks as CR LF.
QString boxText(const QPlainTextEdit *box)
{
    // toRawText keeps the document's paragraph separators instead of turning them into LF.
    // Replacing them with CR LF makes the text comparable with the tables, whose lines end in CR
    // LF.
    return box->document()->toRawText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

} // namespace

class TestAuxWindows : public WindowFixture
{
    Q_OBJECT
private slots:
    void tableLines_data();
    void tableLines();
    void tablesAreThirtyFourCrLfLines();
    void tellingRows();

    void cleanup();
    void asciiWindow();
    void asciiWindowOpensOnAnEmptyDocument();
    void switchingTables();
    void asciiTableAnswersWhileTheMainWindowWaits();
    void asciiWindowComesToTheFrontUnchanged();
    void asciiTablesTakeNoTyping();
    void asciiOkClosesAndDestroys();

    void aboutFromMenuAndLogoIsOneWindow();
    void aboutWindow();
    void pressingTheIconPrunesTheDescription_data();
    void pressingTheIconPrunesTheDescription();
    void prunedDescriptionKeepsLettersAndDigits();
    void aboutOkCloses();
    void windowsCloseWithTheMainWindow();

private:
    FrmAscii *openAscii() { return openedBy<FrmAscii>("menuAscii"); }
    FrmAbout *openAbout() { return openedBy<FrmAbout>("aboutPruner"); }
};

// Builds one row per line of each table, 68 rows in all. A row is named after the table and then
// header, dashes, or the code that starts the row. For example, index 4 of the extended table is
// "extended row of 130".
void TestAuxWindows::tableLines_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    for (bool extended : {false, true}) {
        const QStringList lines = expectedLines(extended);
        for (int i = 0; i < lines.size(); ++i) {
            const QString name = (extended ? QStringLiteral("extended ") : QStringLiteral("common "))
                + (i == 0 ? QStringLiteral("header")
                   : i == 1 ? QStringLiteral("dashes")
                            : QStringLiteral("row of %1").arg((extended ? 128 : 0) + i - 2));
            QTest::newRow(qPrintable(name)) << extended << i << lines[i];
        }
    }
}

// Splits the real table on CR LF. The index check stops a table with too few lines from being
// indexed past its end.
void TestAuxWindows::tableLines()
{
    QFETCH(bool, extended);
    QFETCH(int, index);
    QFETCH(QString, expected);
    const QString table = extended ? FrmAscii::extendedTable() : FrmAscii::commonTable();
    const QStringList lines = table.split(QStringLiteral("\r\n"));
    QVERIFY(index < lines.size());
    QCOMPARE(lines[index], expected);
}

// Each table has 34 CR LF pairs. Because lone CR and LF also count 34 each, no CR or LF appears
// outside those pairs. The final CR LF means split leaves an empty 35th element.
void TestAuxWindows::tablesAreThirtyFourCrLfLines()
{
    for (const QString &table : {FrmAscii::commonTable(), FrmAscii::extendedTable()}) {
        QVERIFY(table.endsWith(QStringLiteral("\r\n")));
        QCOMPARE(table.count(QStringLiteral("\r\n")), 34);
        QCOMPARE(table.count(QLatin1Char('\n')), 34);
        QCOMPARE(table.count(QLatin1Char('\r')), 34);
    }
}

// Spot-checks literal rows without going through expectedLines, so an error shared by both
// builders still fails. The row index is the code plus 2 because of the header and dashes:
// common[12] is code 10. extended[2] holds a literal no-break space for 160.
void TestAuxWindows::tellingRows()
{
    const QStringList common = FrmAscii::commonTable().split(QStringLiteral("\r\n"));
    QCOMPARE(common[2], QStringLiteral("  0  NUL  (null)                    32  SPACE   64  @       96  `"));
    QCOMPARE(common[12], QStringLiteral(" 10  NL   (line feed, new line)     42  *       74  J      106  j"));
    QCOMPARE(common[33], QStringLiteral(" 31  US   (unit separator)          63  ?       95  _      127  DEL"));
    QVERIFY(common[11].startsWith(QStringLiteral("  9  TAB  ")));
    const QStringList extended = FrmAscii::extendedTable().split(QStringLiteral("\r\n"));
    QCOMPARE(extended[2], QStringLiteral("  128  Ç         160  \u00A0         192  À         224  à"));
    QVERIFY(extended[33].endsWith(QStringLiteral("  255  ÿ")));
}

// The windows.

void TestAuxWindows::cleanup()
{
    // m_prompts is the fixture's record of scripted prompts. A test that raised any prompt fails
    // here.
    QVERIFY(m_prompts->calls.isEmpty());
    closeWindow();
}

// Checks the window's setup. It is not modal, is deleted on close, has the main window as parent
// and shares its icon (compared by cacheKey). The common table is shown and the extended one
// hidden at the same geometry, in a fixed-pitch font, with no scrolling at the first size.
// Resizing must neither move nor stretch the box, and the main window stays enabled.
void TestAuxWindows::asciiWindow()
{
    // The window opens here over a document with text; the next test opens it over an empty one.
    box()->setText(QStringLiteral("some text"));
    FrmAscii *window = openAscii();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("ASCII Table"));
    QCOMPARE(window->windowIcon().cacheKey(), m_window->windowIcon().cacheKey());
    QVERIFY(!window->isModal());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->parentWidget(), m_window);

    auto *ok = window->findChild<QPushButton *>("cmdOK");
    auto *change = window->findChild<QPushButton *>("cmdChange");
    auto *common = window->findChild<QPlainTextEdit *>("txtAscii");
    auto *extended = window->findChild<QPlainTextEdit *>("txtExtended");
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QCOMPARE(change->text(), QStringLiteral("&Extended..."));
    QVERIFY(common->isVisible());
    QVERIFY(!extended->isVisible());
    QCOMPARE(boxText(common), expectedLines(false).join(QStringLiteral("\r\n")) + "\r\n");
    QCOMPARE(boxText(extended), expectedLines(true).join(QStringLiteral("\r\n")) + "\r\n");
    // Both boxes share one geometry, so switching tables swaps them in place.
    QCOMPARE(common->geometry(), extended->geometry());
    QVERIFY(isFixedPitch(common->font()));
    QVERIFY2(common->verticalScrollBar()->maximum() == 0, "the whole table shows without scrolling");
    QVERIFY2(common->horizontalScrollBar()->maximum() == 0, "the widest line fits");
    QVERIFY(ok->y() > common->geometry().bottom());
    QCOMPARE(ok->y(), change->y());

    // tabOrder, from the fixture, follows focus from OK through four widgets and returns their
    // object names.
    QCOMPARE(tabOrder(ok, 4), QStringList({"cmdOK", "cmdChange", "txtAscii", "txtExtended"}));

    const QRect before = common->geometry();
    window->resize(window->width() + 100, window->height() + 50);
    QCOMPARE(common->geometry(), before);
    QVERIFY2(m_window->isEnabled(), "the main window stays usable");
    window->close();
}

void TestAuxWindows::asciiWindowOpensOnAnEmptyDocument()
{
    FrmAscii *window = openAscii();
    QVERIFY(window && window->isVisible());
    window->close();
}

// Three clicks cover the toggle both ways and back again. The caption always names the table that
// is hidden.
void TestAuxWindows::switchingTables()
{
    FrmAscii *window = openAscii();
    auto *change = window->findChild<QPushButton *>("cmdChange");
    auto *common = window->findChild<QPlainTextEdit *>("txtAscii");
    auto *extended = window->findChild<QPlainTextEdit *>("txtExtended");
    QTest::mouseClick(change, Qt::LeftButton);
    QVERIFY(!common->isVisible());
    QVERIFY(extended->isVisible());
    QCOMPARE(change->text(), QStringLiteral("&Common..."));
    QTest::mouseClick(change, Qt::LeftButton);
    QVERIFY(common->isVisible());
    QVERIFY(!extended->isVisible());
    QCOMPARE(change->text(), QStringLiteral("&Extended..."));
    QTest::mouseClick(change, Qt::LeftButton);
    QVERIFY(extended->isVisible());
    QCOMPARE(change->text(), QStringLiteral("&Common..."));
    window->close();
}

// While the scope prompt or Change Case waits for an answer, only the main
// window is held: the ASCII table goes on answering.
void TestAuxWindows::asciiTableAnswersWhileTheMainWindowWaits()
{
    FrmAscii *table = openAscii();
    box()->setText(QStringLiteral("text"));
    auto *extended = table->findChild<QPlainTextEdit *>("txtExtended");
    // The scope prompt is an FrmSelector created and shown directly, deleted on close; Change Case
    // opens through its action. In both cases the main box is disabled while no modal widget
    // exists, so the table's toggle still works.
    for (const char *waiting : {"scope prompt", "Change Case"}) {
        QWidget *prompt = nullptr;
        if (qstrcmp(waiting, "Change Case") == 0) {
            trigger("menuChangeCase");
            prompt = m_window->findChild<FrmCase *>();
        } else {
            prompt = new FrmSelector(m_window);
            prompt->setAttribute(Qt::WA_DeleteOnClose);
            prompt->show();
        }
        QVERIFY(prompt && prompt->isVisible());
        QVERIFY2(!box()->isEnabled(), waiting);
        QVERIFY2(table->isEnabled() && !QApplication::activeModalWidget(), waiting);
        const bool wasExtended = extended->isVisible();
        click(table, "cmdChange");
        QCOMPARE(extended->isVisible(), !wasExtended);
        prompt->close();
        QVERIFY2(box()->isEnabled(), "the main window answers again");
    }
    table->close();
}

// Opening again from the menu while the window is open must return the same window with the
// extended table still shown. No second FrmAscii may appear.
void TestAuxWindows::asciiWindowComesToTheFrontUnchanged()
{
    FrmAscii *window = openAscii();
    QTest::mouseClick(window->findChild<QPushButton *>("cmdChange"), Qt::LeftButton);
    m_window->activateWindow();
    QCOMPARE(openAscii(), window);
    QCOMPARE(m_window->findChildren<FrmAscii *>().size(), 1);
    QVERIFY(window->findChild<QPlainTextEdit *>("txtExtended")->isVisible());
    window->close();
}

// Typing and Delete leave the table unchanged because the box is read-only, while mouse selection
// stays allowed.
void TestAuxWindows::asciiTablesTakeNoTyping()
{
    FrmAscii *window = openAscii();
    auto *common = window->findChild<QPlainTextEdit *>("txtAscii");
    QVERIFY(common->isReadOnly());
    QVERIFY(common->textInteractionFlags() & Qt::TextSelectableByMouse);
    common->setFocus();
    QTest::keyClicks(common, QStringLiteral("xyz"));
    QTest::keyClick(common, Qt::Key_Delete);
    QCOMPARE(boxText(common), FrmAscii::commonTable());
    window->close();
}

// The QPointer becomes null once the window, deleted on close, is destroyed. QTRY_VERIFY waits
// because that deletion happens later in the event loop. A window opened again starts on the
// common table, so the toggle state does not outlive the window.
void TestAuxWindows::asciiOkClosesAndDestroys()
{
    QPointer<FrmAscii> window = openAscii();
    QTest::mouseClick(window->findChild<QPushButton *>("cmdChange"), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    FrmAscii *again = openAscii();
    QVERIFY2(again->findChild<QPlainTextEdit *>("txtAscii")->isVisible(),
             "it opens again with the common table");
    again->close();
}

// The About action and a double click on the logo label lead to a single FrmAbout. Once that
// window is closed and gone, the double click alone opens a new one.
void TestAuxWindows::aboutFromMenuAndLogoIsOneWindow()
{
    FrmAbout *about = openAbout();
    QVERIFY(about && about->isVisible());
    m_window->activateWindow();
    QTest::mouseDClick(m_window->findChild<QLabel *>("imgPruner"), Qt::LeftButton);
    QCOMPARE(m_window->findChildren<FrmAbout *>().size(), 1);
    about->close();
    QTRY_COMPARE(m_window->findChildren<FrmAbout *>().size(), 0);
    QTest::mouseDClick(m_window->findChild<QLabel *>("imgPruner"), Qt::LeftButton);
    about = m_window->findChild<FrmAbout *>();
    QVERIFY2(about && about->isVisible(), "a double click on the logo opens it");
    about->close();
}

// Checks a fixed-size dialog without minimise or maximise buttons that is deleted on close. The
// notice label equals FrmAbout::notice and holds no line break. The two grey read-only boxes hold
// the description and the note with CR LF breaks. The description takes focus by click but Tab
// passes it by.
void TestAuxWindows::aboutWindow()
{
    FrmAbout *about = openAbout();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(about->windowTitle(), QStringLiteral("About Pruner..."));
    QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QVERIFY(about->testAttribute(Qt::WA_DeleteOnClose));

    auto *title = about->findChild<QLabel *>("lbl1");
    QCOMPARE(title->text(), QStringLiteral("Pruner 3.0"));
    QCOMPARE(title->font().pointSizeF(), 18.0);
    QCOMPARE(about->findChild<QPushButton *>("cmdOK")->text(), QStringLiteral("OK"));
    QCOMPARE(about->findChild<QLabel *>("lbl2")->text(), FrmAbout::notice());
    QVERIFY(!FrmAbout::notice().contains(QLatin1Char('\n')));
    auto *icon = about->findChild<QLabel *>("imgIcon");
    QVERIFY(!icon->pixmap().isNull());

    auto *description = about->findChild<QPlainTextEdit *>("txt1");
    auto *note = about->findChild<QPlainTextEdit *>("txt2");
    // The description is fixed here as literal text, so a change to it shows up, and the pruned
    // form is checked against known text.
    QCOMPARE(FrmAbout::description(),
             QStringLiteral("Pruner is a text-formatting utility, specializing in web and \r\n"
                            "e-mail documents. I appreciate feedback; you can e-mail me \r\n"
                            "with your questions or comments at <pruner@example.org>."));
    QCOMPARE(boxText(description), FrmAbout::description());
    QCOMPARE(boxText(note), FrmAbout::note());
    QVERIFY(FrmAbout::note().count(QStringLiteral("\r\n")) >= 2);
    for (QPlainTextEdit *box : {description, note}) {
        QVERIFY(box->isReadOnly());
        // Base is the palette role a QPlainTextEdit paints its text area with, so it is compared
        // exactly with grey 192.
        QCOMPARE(box->palette().color(QPalette::Base), QColor(192, 192, 192));
    }
    QVERIFY2(!(description->focusPolicy() & Qt::TabFocus), "Tab passes the description by");
    QVERIFY(description->focusPolicy() & Qt::ClickFocus);

    // Layout: icon top left, title beside it, notice under the title, then
    // description, note and OK.
    QVERIFY(icon->x() < title->x());
    QVERIFY(title->y() < about->findChild<QLabel *>("lbl2")->y());
    QVERIFY(description->y() < note->y());
    QVERIFY(note->y() < about->findChild<QPushButton *>("cmdOK")->y());
    about->close();
}

// The press-and-release check runs once for each of the left, right and middle buttons.
void TestAuxWindows::pressingTheIconPrunesTheDescription_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

// While the button is held down the description shows its pruned form; on release the full text
// returns.
void TestAuxWindows::pressingTheIconPrunesTheDescription()
{
    QFETCH(Qt::MouseButton, button);
    FrmAbout *about = openAbout();
    auto *icon = about->findChild<QLabel *>("imgIcon");
    auto *description = about->findChild<QPlainTextEdit *>("txt1");
    QTest::mousePress(icon, button);
    QCOMPARE(boxText(description), FrmAbout::prunedDescription());
    QTest::mouseRelease(icon, button);
    QCOMPARE(boxText(description), FrmAbout::description());
    about->close();
}

// Recomputes the pruned text independently. Each CR LF line keeps only the characters
// QChar::isLetterOrNumber accepts, and the breaks stay, so spaces, hyphens and punctuation go. The
// prefix check then fixes the expected result as literal text.
void TestAuxWindows::prunedDescriptionKeepsLettersAndDigits()
{
    QStringList pruned;
    for (const QString &line : FrmAbout::description().split(QStringLiteral("\r\n"))) {
        QString kept;
        for (QChar c : line)
            if (c.isLetterOrNumber())
                kept += c;
        pruned << kept;
    }
    QCOMPARE(FrmAbout::prunedDescription(), pruned.join(QStringLiteral("\r\n")));
    QVERIFY(FrmAbout::prunedDescription().startsWith(
        QStringLiteral("Prunerisatextformattingutilityspecializinginweband\r\n"
                       "emaildocumentsIappreciatefeedbackyoucanemailme\r\n"
                       "withyourquestionsorcommentsat")));
}

void TestAuxWindows::aboutOkCloses()
{
    QPointer<FrmAbout> about = openAbout();
    QTest::mouseClick(about->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    QTRY_VERIFY(about.isNull());
}

// After exit, neither window may be visible. Each may be destroyed or only hidden, so both states
// pass.
void TestAuxWindows::windowsCloseWithTheMainWindow()
{
    QPointer<FrmAbout> about = openAbout();
    QPointer<FrmAscii> ascii = openAscii();
    trigger("exit");
    QVERIFY(about.isNull() || !about->isVisible());
    QVERIFY(ascii.isNull() || !ascii->isVisible());
}

// QTEST_MAIN creates a QApplication, which these window tests need.
QTEST_MAIN(TestAuxWindows)
#include "tst_auxwindows.moc"
