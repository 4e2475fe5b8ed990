#include "textbox.h"

#include <QApplication>
#include <QClipboard>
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

private:
    int rowCount() const { return m_box->rows().count(); }
    qsizetype shownCharacters() const
    {
        qsizetype shown = 0;
        for (int row = 0; row < rowCount(); ++row)
            shown += m_box->rows().end(m_box->Text(), row) - m_box->rows().start(row);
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

QTEST_MAIN(TestTextBox)
#include "tst_textbox.moc"
