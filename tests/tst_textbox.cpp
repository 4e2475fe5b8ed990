#include "textbox.h"

#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QTextLayout>
#include <QtTest>

namespace {

const QString Nul = QString(QChar(u'\0'));

// Document texts that a widget would like to alter: line breaks of every kind,
// NUL and other controls, Unicode separators, the widget's own frame marks,
// surrogates (paired and not) and non-breaking spaces.
struct Nasty
{
    const char *name;
    QString text;
};

QList<Nasty> nastyTexts()
{
    return {
        {"empty", QString()},
        {"plain", QStringLiteral("plain words")},
        {"a CR LF b", QStringLiteral("a\r\nb")},
        {"lone CR", QStringLiteral("a\rb")},
        {"lone LF", QStringLiteral("a\nb")},
        {"LF CR is two lone marks", QStringLiteral("\n\r")},
        {"CR CR LF LF", QStringLiteral("\r\r\n\n")},
        {"only line breaks", QStringLiteral("\r\n\r\n\r\n")},
        {"ends with lone CR", QStringLiteral("text\r")},
        {"NUL inside", QStringLiteral("a") + Nul + QStringLiteral("b") + Nul},
        {"controls and DEL", QStringLiteral("\x01\x0b\x0c\x1f\x7f")},
        {"Unicode line and paragraph separators", QStringLiteral("x\u2028y\u2029z")},
        {"widget frame marks", QStringLiteral("\ufdd0\ufdd1\ufffc")},
        {"tab and nbsp", QStringLiteral("tab\there\u00a0nbsp")},
        {"surrogate pair and lone surrogate",
         QStringLiteral("\U0001F600 ") + QChar(char16_t(0xd800)) + QStringLiteral("x")},
        {"mixed", QStringLiteral("> a\r\n\r>b\n\r\n\t") + Nul + QStringLiteral("\r\n")},
    };
}

// Words of two to nine letters made up at random, with a blank between
// them, or a CR LF after every `perLine` words.
QString madeUpWords(int words, int perLine = 0)
{
    QRandomGenerator random(7);
    QString text;
    for (int word = 0; word < words; ++word) {
        if (word > 0)
            text += perLine > 0 && word % perLine == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
        for (int letter = 2 + int(random.bounded(8)); letter > 0; --letter)
            text += QChar(u'a' + random.bounded(26));
    }
    return text;
}

// Where rows kept through edits differ from those of a fresh layout of the
// same text at the same width, or an empty string.
QString differenceFromFreshLayout(const TextRows &kept, const QString &text, CharWidths &widths)
{
    TextRows fresh;
    fresh.layOut(text, kept.width(), widths);
    kept.rowOf(int(text.size())); // every row worked out
    for (int row = 0; row < std::max(kept.count(), fresh.count()); ++row) {
        const int keptStart = row < kept.count() ? kept.start(row) : -1;
        const int freshStart = row < fresh.count() ? fresh.start(row) : -1;
        if (keptStart != freshStart)
            return QStringLiteral("row %1 starts at %2, a fresh layout at %3")
                .arg(row).arg(keptStart).arg(freshStart);
    }
    return QString();
}

QString differenceFromFreshLayout(const TextBox &box)
{
    CharWidths widths(box.font());
    return differenceFromFreshLayout(box.rows(), box.Text(), widths);
}

int countLineBreaks(const QString &text)
{
    return int(text.count(QStringLiteral("\r\n")));
}

} // namespace

class TestTextBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void textSurvivesTheWidget_data();
    void textSurvivesTheWidget();
    void everySelectionSurvivesTheWidget_data();
    void everySelectionSurvivesTheWidget();
    void typingKeepsTheOtherCharacters_data();
    void typingKeepsTheOtherCharacters();
    void enterAndShiftEnterInsertCrLf();
    void backspaceOverALineBreakRemovesBothCharacters();
    void deletingBetweenCrAndLfJoinsThemIntoALineBreak();
    void replacingHalfALineBreakLeavesALoneMark();
    void insertedLfAfterALoneCrBecomesALineBreak();
    void mouseSelectionMapsToDocumentPositions();
    void widgetCopyAndPasteConvertLineBreaks();
    void rowsAfterEditsMatchAFreshLayout_data();
    void rowsAfterEditsMatchAFreshLayout();
    void rowsStayRightNextToRowsStillGuessed();
    void rowsFitTheWidthAsDrawn();
    void aWrappedLineEditsWithoutASeam();
    void backspaceTakesWhatReadsAsOneCharacter_data();
    void backspaceTakesWhatReadsAsOneCharacter();
    void wordKeysStopAtEachLineBreak();
    void endOfARowBrokenInsideAWord();
    void doubleClickNearAWordsEndSelectsTheWord();

private:
    int rowCount() const { return m_box->rows().count(); }
    qsizetype shownCharacters() const
    {
        qsizetype shown = 0;
        for (int row = 0; row < rowCount(); ++row)
            shown += m_box->rows().end(row) - m_box->rows().start(row);
        return shown;
    }
    QPoint pointInRow(int row, int x) const
    {
        const int height = int(std::ceil(QFontMetricsF(m_box->font()).height()));
        return QPoint(x, 4 + row * height + height / 2);
    }

    TextBox *m_box = nullptr;
};

void TestTextBox::init()
{
    m_box = new TextBox;
    m_box->resize(400, 300);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
}

void TestTextBox::cleanup()
{
    delete m_box;
}

void TestTextBox::textSurvivesTheWidget_data()
{
    QTest::addColumn<QString>("text");
    for (const Nasty &nasty : nastyTexts())
        QTest::newRow(nasty.name) << nasty.text;
}

void TestTextBox::textSurvivesTheWidget()
{
    QFETCH(QString, text);
    m_box->setText(text);
    QCOMPARE(m_box->Text(), text);
    QCOMPARE(m_box->SelStart(), 0);
    QCOMPARE(m_box->SelLength(), 0);
    // Exactly the CR LF pairs are shown as line breaks, and every other
    // character as one character.
    QCOMPARE(rowCount(), countLineBreaks(text) + 1);
    QCOMPARE(shownCharacters(), text.size() - 2 * countLineBreaks(text));
}

void TestTextBox::everySelectionSurvivesTheWidget_data()
{
    textSurvivesTheWidget_data();
}

void TestTextBox::everySelectionSurvivesTheWidget()
{
    QFETCH(QString, text);
    m_box->setText(text);
    const int size = int(text.size());
    for (int start = 0; start <= size; ++start) {
        for (int length = 0; start + length <= size; ++length) {
            m_box->setSelStart(start);
            m_box->setSelLength(length);
            QCOMPARE(m_box->SelStart(), start);
            QCOMPARE(m_box->SelLength(), length);
            QCOMPARE(m_box->SelText(), text.mid(start, length));
        }
    }
    QCOMPARE(m_box->Text(), text);
}

void TestTextBox::typingKeepsTheOtherCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("expected");
    QTest::newRow("after a lone CR") << "a\rb" << 2 << "a\rXb";
    QTest::newRow("before a lone LF") << "a\nb" << 1 << "aX\nb";
    QTest::newRow("after a line break") << "a\r\nb" << 3 << "a\r\nXb";
    QTest::newRow("between NULs") << Nul + Nul << 1 << Nul + QStringLiteral("X") + Nul;
    QTest::newRow("after separators") << "x\u2028\u2029" << 3 << "x\u2028\u2029X";
    QTest::newRow("among frame marks") << "\ufdd0\ufdd1" << 1 << "\ufdd0X\ufdd1";
}

void TestTextBox::typingKeepsTheOtherCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, expected);
    m_box->setText(text);
    m_box->setSelStart(caret);
    QTest::keyClicks(m_box, QStringLiteral("X"));
    QCOMPARE(m_box->Text(), expected);
    QCOMPARE(m_box->SelStart(), caret + 1);
}

void TestTextBox::enterAndShiftEnterInsertCrLf()
{
    m_box->setText(QStringLiteral("ab\rc"));
    m_box->setSelStart(1);
    QTest::keyClick(m_box, Qt::Key_Return);
    QCOMPARE(m_box->Text(), QStringLiteral("a\r\nb\rc"));
    QTest::keyClick(m_box, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(m_box->Text(), QStringLiteral("a\r\n\r\nb\rc"));
    QCOMPARE(m_box->SelStart(), 5);
}

void TestTextBox::backspaceOverALineBreakRemovesBothCharacters()
{
    m_box->setText(QStringLiteral("a\r\nb"));
    m_box->setSelStart(3);
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QCOMPARE(m_box->Text(), QStringLiteral("ab"));
    QTest::keyClick(m_box, Qt::Key_Delete);
    QCOMPARE(m_box->Text(), QStringLiteral("a"));
}

void TestTextBox::deletingBetweenCrAndLfJoinsThemIntoALineBreak()
{
    m_box->setText(QStringLiteral("\rx\n"));
    QCOMPARE(rowCount(), 1);
    m_box->setSelStart(1);
    QTest::keyClick(m_box, Qt::Key_Delete);
    QCOMPARE(m_box->Text(), QStringLiteral("\r\n"));
    QCOMPARE(rowCount(), 2);
    // The caret stays where the x was, which is now the line break.
    QTest::keyClick(m_box, Qt::Key_Y);
    QCOMPARE(m_box->Text(), QStringLiteral("y\r\n"));
}

void TestTextBox::replacingHalfALineBreakLeavesALoneMark()
{
    m_box->setText(QStringLiteral("a\r\nb"));
    m_box->setSelStart(2);
    m_box->setSelLength(1);
    m_box->setSelText(QStringLiteral("x"));
    QCOMPARE(m_box->Text(), QStringLiteral("a\rxb"));
    QCOMPARE(m_box->SelStart(), 3);
    QCOMPARE(rowCount(), 1);
    QCOMPARE(shownCharacters(), 4);
}

void TestTextBox::insertedLfAfterALoneCrBecomesALineBreak()
{
    m_box->setText(QStringLiteral("a\r"));
    m_box->setSelStart(2);
    m_box->setSelText(QStringLiteral("\nb"));
    QCOMPARE(m_box->Text(), QStringLiteral("a\r\nb"));
    QCOMPARE(rowCount(), 2);
    QCOMPARE(m_box->SelStart(), 4);
    QTest::keyClick(m_box, Qt::Key_C);
    QCOMPARE(m_box->Text(), QStringLiteral("a\r\nbc"));
}

void TestTextBox::mouseSelectionMapsToDocumentPositions()
{
    // A click at the second line's start, a Shift+click past its end.
    m_box->setText(QStringLiteral("one\r\ntwo\rx\r\nthree"));
    QTest::mouseClick(m_box->viewport(), Qt::LeftButton, {}, pointInRow(1, 0));
    QCOMPARE(m_box->SelStart(), 5);
    QTest::mouseClick(m_box->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      pointInRow(1, m_box->viewport()->width() - 1));
    QCOMPARE(m_box->SelStart(), 5);
    QCOMPARE(m_box->SelLength(), 5);
    QCOMPARE(m_box->SelText(), QStringLiteral("two\rx"));
}

void TestTextBox::widgetCopyAndPasteConvertLineBreaks()
{
    // Shift+Insert and Ctrl+Insert reach the widget's own clipboard handling.
    m_box->setText(QStringLiteral("a\r\nb\rc"));
    m_box->setSelStart(0);
    m_box->setSelLength(6);
    QTest::keyClick(m_box, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\nb\rc"));

    QApplication::clipboard()->setText(QStringLiteral("x\ny\r\nz"));
    m_box->setSelStart(6);
    QTest::keyClick(m_box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(m_box->Text(), QStringLiteral("a\r\nb\rcx\r\ny\r\nz"));
}

void TestTextBox::rowsAfterEditsMatchAFreshLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("prose on one line") << madeUpWords(2000);
    QTest::newRow("prose in lines") << madeUpWords(2000, 9);
    // Rows broken inside a word shift with every edit and never meet the old
    // ones again: those far from an edit are worked out only when asked for.
    QTest::newRow("one long word") << QString(100000, u'w');
    QTest::newRow("letters without a blank") << madeUpWords(20000).remove(u' ');
    QTest::newRow("tabs, CJK, marks, surrogates")
        << QStringLiteral("\tcol\t\u65e5\u672c\u8a9e\u306e\u6587\u7ae0 e\u0301\u0302 \U0001F600 ").repeated(300);
    QTest::newRow("lone marks and line breaks") << QStringLiteral("ab\r\rcd\n\r\n ").repeated(500);
    QTest::newRow("a short line") << QStringLiteral("hello world again");
    QTest::newRow("many short lines, then words")
        << QStringLiteral("x\r\n").repeated(4090) + QStringLiteral("abcd ").repeated(40);
}

void TestTextBox::rowsAfterEditsMatchAFreshLayout()
{
    // Rows are broken again only around an edit; after any run of edits they
    // must be those a layout of the whole text gives, or the user would see
    // a break where the text has none.
    QFETCH(QString, text);
    m_box->setText(text);
    const QStringList pieces{" ", "a", "word ", "\r\n", "\r", "\n", "\t", QString(300, u'y'),
                             "\u65e5\u672c\u8a9e", "e\u0301", "\U0001F600", "two words  "};
    QRandomGenerator random(11);
    for (int step = 0; step < 300; ++step) {
        const int size = int(m_box->Text().size());
        const int at = int(random.bounded(size + 1));
        switch (random.bounded(4)) {
        case 0:
            m_box->setSelStart(at);
            m_box->setSelLength(int(random.bounded(40)));
            m_box->setSelText(pieces[random.bounded(int(pieces.size()))]);
            break;
        case 1:
            m_box->setSelStart(at);
            QTest::keyClicks(m_box, QStringLiteral("ab c"));
            break;
        case 2:
            m_box->setSelStart(at);
            QTest::keyClick(m_box, random.bounded(2) ? Qt::Key_Backspace : Qt::Key_Delete);
            break;
        case 3:
            // A paste of a whole stretch, as Replace writes its result back.
            m_box->setSelStart(at);
            m_box->setSelLength(int(random.bounded(2000)));
            m_box->setSelText(QString(m_box->SelText()).replace(u' ', QStringLiteral("  ")));
            break;
        }
        // Looking works every row out; edits in between meet rows still guessed.
        if (step % 10 != 9)
            continue;
        const QString difference = differenceFromFreshLayout(*m_box);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("after edit %1: ").arg(step) + difference));
        // Now and then another width, down to a few letters: the rows are
        // worked out again as they are asked for.
        if (step % 50 == 49)
            m_box->resize(QList<int>{250, 40, 400, 30, 300, 120}[step / 50], 300);
    }
}

void TestTextBox::rowsStayRightNextToRowsStillGuessed()
{
    // In a font whose letters are all as wide: rows of two letters, then of
    // ten, worked out only some way down; an edit just past them, where the
    // rows are still guessed, can pull a word up into a row worked out.
    QString text = QString(40970, u'p') + QStringLiteral("x aaaaaaaaa bbbbbbbbb");
    CharWidths widths(QFont(QStringLiteral("DejaVu Sans Mono")));
    const qreal letter = widths.of(text, 0);
    for (const QString &other : {"x", " ", "a", "b"})
        QCOMPARE(widths.of(other, 0), letter);
    TextRows rows;
    rows.layOut(text, 2 * letter + 0.5, widths);
    rows.rewrap(10 * letter + 0.5);
    rows.start(2);
    text.remove(40977, 1);
    rows.update(40977, 1, 0);
    const QString difference = differenceFromFreshLayout(rows, text, widths);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestTextBox::rowsFitTheWidthAsDrawn()
{
    // Each row, drawn as the box draws it, fits the width it was broken at.
    m_box->setText(madeUpWords(1500) + QStringLiteral(" \tTab\tstops\t") + QString(500, u'W')
                   + QStringLiteral(" caf\u00e9 \u65e5\u672c\u8a9e").repeated(200));
    const TextRows &rows = m_box->rows();
    QVERIFY(rows.count() > 20);
    for (int row = 0; row < rows.count(); ++row) {
        // Blanks at a row's end hang past the edge, as in any wrapped text.
        QString shown = m_box->Text().mid(rows.start(row), rows.end(row) - rows.start(row));
        while (shown.endsWith(u' ') || shown.endsWith(u'\t'))
            shown.chop(1);
        QTextLayout layout(shown, m_box->font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabStopDistance(80);
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const qreal width = layout.lineAt(0).naturalTextWidth();
        QVERIFY2(width <= rows.width() + 0.5,
                 qPrintable(QStringLiteral("row %1 (%2) is %3 wide in %4").arg(row).arg(shown)
                                .arg(width).arg(rows.width())));
    }
}

void TestTextBox::aWrappedLineEditsWithoutASeam()
{
    // One line of words, wrapped over many rows: the keys, the mouse, typing
    // and copying treat a wrap as nothing but a place on the screen.
    const QString line = madeUpWords(600);
    m_box->setText(line);
    m_box->setFocus();
    const TextRows &rows = m_box->rows();
    QVERIFY(rows.count() > 10);

    // End stays on its row, before the blank the row wraps after; the arrows
    // cross the wrap one character at a time.
    QTest::keyClick(m_box, Qt::Key_End);
    const int rowEnd = m_box->caret();
    QCOMPARE(rowEnd, rows.start(1) - 1);
    QCOMPARE(rows.rowOf(rowEnd), 0);
    QCOMPARE(line[rowEnd], u' ');
    QTest::keyClick(m_box, Qt::Key_Right);
    QCOMPARE(m_box->caret(), rows.start(1));
    QCOMPARE(rows.rowOf(m_box->caret()), 1);
    QTest::keyClick(m_box, Qt::Key_Left);
    QCOMPARE(m_box->caret(), rowEnd);

    // Word moves go from the last word of a row to the first of the next.
    QTest::keyClick(m_box, Qt::Key_Left, Qt::ControlModifier);
    QVERIFY(m_box->caret() < rowEnd);
    QCOMPARE(line[m_box->caret() - 1], u' ');
    QTest::keyClick(m_box, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(m_box->caret(), rows.start(1));

    // Backspace at a row's start takes the blank before it and nothing else;
    // typing there goes into the line.
    QTest::keyClick(m_box, Qt::Key_Down);
    QTest::keyClick(m_box, Qt::Key_Home);
    const int rowStart = m_box->caret();
    QCOMPARE(rowStart, rows.start(2));
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QString expected = line;
    expected.remove(rowStart - 1, 1);
    QCOMPARE(m_box->Text(), expected);
    QTest::keyClicks(m_box, QStringLiteral(" typed "));
    expected.insert(rowStart - 1, QStringLiteral(" typed "));
    QCOMPARE(m_box->Text(), expected);
    QVERIFY(!m_box->Text().contains(u'\r') && !m_box->Text().contains(u'\n'));

    // Selecting down over four wraps and copying gives the line's own
    // characters, with no break added.
    QTest::keyClick(m_box, Qt::Key_Home);
    const int from = m_box->caret();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(m_box, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(rows.rowOf(m_box->caret()), rows.rowOf(from) + 4);
    QCOMPARE(m_box->SelStart(), from);
    QTest::keyClick(m_box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), expected.mid(from, m_box->caret() - from));

    // A click past the end of a wrapped row puts the caret on that row.
    QTest::mouseClick(m_box->viewport(), Qt::LeftButton, {},
                      pointInRow(3, m_box->viewport()->width() - 2));
    QCOMPARE(m_box->caret(), rows.start(4) - 1);
}

void TestTextBox::backspaceTakesWhatReadsAsOneCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("accent after a line break")
        << QStringLiteral("ab\r\n\u0301") << QStringLiteral("ab\r\n");
    QTest::newRow("letter with two accents") << QStringLiteral("xe\u0301\u0302") << QStringLiteral("x");
    QTest::newRow("surrogate pair") << QStringLiteral("x\U0001F600") << QStringLiteral("x");
    QTest::newRow("flag") << QStringLiteral("x\U0001F1E9\U0001F1EA") << QStringLiteral("x");
    QTest::newRow("line break") << QStringLiteral("x\r\n") << QStringLiteral("x");
    QTest::newRow("lone LF after a CR LF") << QStringLiteral("x\r\n\n") << QStringLiteral("x\r\n");
}

void TestTextBox::backspaceTakesWhatReadsAsOneCharacter()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    m_box->setText(text);
    m_box->setSelStart(int(text.size()));
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QCOMPARE(m_box->Text(), expected);
    // And the left arrow steps over the same.
    m_box->setText(text);
    m_box->setSelStart(int(text.size()));
    QTest::keyClick(m_box, Qt::Key_Left);
    QCOMPARE(m_box->caret(), int(expected.size()));
}

void TestTextBox::wordKeysStopAtEachLineBreak()
{
    // Ctrl+Backspace after empty lines takes one line break, as a change of
    // its own: the window keeps its undo copy first.
    int changes = 0;
    m_box->beforeOwnChange = [&changes] { ++changes; };
    m_box->setText(QStringLiteral("abc\r\n\r\n\r\nxyz"));
    m_box->setSelStart(9);
    QTest::keyClick(m_box, Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(m_box->Text(), QStringLiteral("abc\r\n\r\nxyz"));
    QCOMPARE(changes, 1);
    QTest::keyClick(m_box, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(m_box->caret(), 5);
    QTest::keyClick(m_box, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(m_box->caret(), 7);
    QTest::keyClick(m_box, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_box->Text(), QStringLiteral("abc\r\n\r\n"));
    QCOMPARE(changes, 2);
}

void TestTextBox::endOfARowBrokenInsideAWord()
{
    // End goes after the last letter the row shows; typing goes there.
    const QString word(3000, u'w');
    m_box->setText(word);
    QTest::keyClick(m_box, Qt::Key_End);
    const int end = m_box->caret();
    QCOMPARE(end, m_box->rows().start(1));
    QTest::keyClicks(m_box, QStringLiteral("-"));
    QCOMPARE(m_box->Text(), QString(word).insert(end, u'-'));
}

void TestTextBox::doubleClickNearAWordsEndSelectsTheWord()
{
    m_box->setText(QStringLiteral("hello world"));
    const QFontMetricsF metrics(m_box->font());
    // On the right half of the o, nearest the place after it.
    const int x = 4 + int(metrics.horizontalAdvance(QStringLiteral("hello")) - 1);
    QTest::mouseDClick(m_box->viewport(), Qt::LeftButton, {}, pointInRow(0, x));
    QCOMPARE(m_box->SelText(), QStringLiteral("hello"));
}

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
