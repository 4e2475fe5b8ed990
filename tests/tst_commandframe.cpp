/*
 * Checks the commandFrame helpers, classifyKeyDown and the Document selection model by direct
 * calls, without any window. QTEST_APPLESS_MAIN runs the slots with no application object. Data
 * slots pair a length, locale, selection or key with the expected answer. documentSelection walks
 * one Document through a sequence of selection changes, each of whose results depends on the ones
 * before.
 */
#include "commandframe.h"
#include "document.h"
#include "windowstate.h"

#include <QtTest>

class TestCommandFrame : public QObject
{
    Q_OBJECT
private slots:
    void sizeConfirmationAboveTheLimitOnly();
    void sizeConfirmationGroupsByThousands_data();
    void sizeConfirmationGroupsByThousands();
    void partialSelection_data();
    void partialSelection();
    void operationErrorReportHasFourLines();
    void keyDown_data();
    void keyDown();
    void documentSelection();
};

// The limit is strict: exactly 100000 characters needs no confirmation, one more does, and an
// empty text never does.
void TestCommandFrame::sizeConfirmationAboveTheLimitOnly()
{
    QVERIFY(!commandFrame::needsSizeConfirmation(100000));
    QVERIFY(commandFrame::needsSizeConfirmation(100001));
    QVERIFY(!commandFrame::needsSizeConfirmation(0));
}

void TestCommandFrame::sizeConfirmationGroupsByThousands_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("shown");
    // The C locale groups with a comma.
    QTest::newRow("C, 100001") << QLocale::c() << qsizetype(100001) << "100,001";
    QTest::newRow("en_US, 250000") << QLocale(QLocale::English, QLocale::UnitedStates)
                                   << qsizetype(250000) << "250,000";
    // German uses the full stop as its group separator.
    QTest::newRow("de_DE, 1234567") << QLocale(QLocale::German, QLocale::Germany)
                                    << qsizetype(1234567) << "1.234.567";
    // "#,#" groups by three everywhere; only the separator is the locale's.
    QTest::newRow("en_IN, 12345678") << QLocale(QLocale::English, QLocale::India)
                                     << qsizetype(12345678) << "12,345,678";
}

void TestCommandFrame::sizeConfirmationGroupsByThousands()
{
    QFETCH(QLocale, locale);
    QFETCH(qsizetype, length);
    QFETCH(QString, shown);
    QCOMPARE(commandFrame::sizeConfirmationText(length, locale),
             QStringLiteral("This text is ") + shown
                 + QStringLiteral(" characters long. This might take a while to process. "
                                  "Are you sure you want to proceed?"));
}

// Partial means some but not all, so both 0 of 10 and 10 of 10 count as not partial.
void TestCommandFrame::partialSelection_data()
{
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("textLength");
    QTest::addColumn<bool>("partial");
    QTest::newRow("nothing selected") << 0 << 10 << false;
    QTest::newRow("part selected") << 3 << 10 << true;
    QTest::newRow("all selected") << 10 << 10 << false;
}

void TestCommandFrame::partialSelection()
{
    QFETCH(int, selectionLength);
    QFETCH(int, textLength);
    QFETCH(bool, partial);
    QCOMPARE(commandFrame::isPartialSelection(selectionLength, textLength), partial);
}

// The four lines are joined by CR LF, with no line break after the last one.
void TestCommandFrame::operationErrorReportHasFourLines()
{
    QCOMPARE(commandFrame::operationErrorReport(QStringLiteral("booIsWhitespace"),
                                                QStringLiteral("Position greater than length of text.")),
             QStringLiteral("Sorry, an error has occurred while performing the operation:\r\n"
                            "Source: booIsWhitespace\r\n"
                            "Description: Position greater than length of text.\r\n"
                            "Try changing the text and try again."));
}

// Only Ctrl held alone turns Z, V or X into Undo, Paste or Cut. An extra Shift, Alt or Meta, or
// another key with Ctrl such as C, gives LeaveToControl. With none of Ctrl, Alt or Meta held, any
// key, even Shift by itself, gives StoreUndoCopy.
void TestCommandFrame::keyDown_data()
{
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<KeyDownAction>("action");
    QTest::newRow("Ctrl+Z") << int('Z') << int(CtrlMask) << KeyDownAction::Undo;
    QTest::newRow("Ctrl+V") << int('V') << int(CtrlMask) << KeyDownAction::Paste;
    QTest::newRow("Ctrl+X") << int('X') << int(CtrlMask) << KeyDownAction::Cut;
    QTest::newRow("Ctrl+Shift+Z is not Undo") << int('Z') << int(CtrlMask | ShiftMask)
                                              << KeyDownAction::LeaveToControl;
    QTest::newRow("Ctrl+C") << int('C') << int(CtrlMask) << KeyDownAction::LeaveToControl;
    QTest::newRow("Alt+Z") << int('Z') << int(AltMask) << KeyDownAction::LeaveToControl;
    QTest::newRow("plain z") << int('Z') << 0 << KeyDownAction::StoreUndoCopy;
    QTest::newRow("Shift+z") << int('Z') << int(ShiftMask) << KeyDownAction::StoreUndoCopy;
    QTest::newRow("the Shift key itself") << int(Qt::Key_Shift) << int(ShiftMask)
                                          << KeyDownAction::StoreUndoCopy;
    QTest::newRow("Meta+z") << int('Z') << int(MetaMask) << KeyDownAction::LeaveToControl;
}

void TestCommandFrame::keyDown()
{
    QFETCH(int, keyCode);
    QFETCH(int, shift);
    QFETCH(KeyDownAction, action);
    QCOMPARE(classifyKeyDown(keyCode, shift), action);
}

// Positions start at 0 and CR LF counts as two characters, so start 3 with length 3 covers CR, LF
// and t.
void TestCommandFrame::documentSelection()
{
    Document document;
    document.setText(QStringLiteral("one\r\ntwo"));
    document.setSelStart(3);
    document.setSelLength(3);
    QCOMPARE(document.SelText(), QStringLiteral("\r\nt"));
    // Replacing the selection leaves the caret after the inserted text, at 3 + 1 = 4, with nothing
    // selected.
    document.setSelText(QStringLiteral("-"));
    QCOMPARE(document.Text(), QStringLiteral("one-wo"));
    QCOMPARE(document.SelStart(), 4);
    QCOMPARE(document.SelLength(), 0);
    // Out-of-range positions are clamped to the text.
    document.setSelStart(99);
    // Start 99 is clamped to the text length, 6.
    QCOMPARE(document.SelStart(), 6);
    document.setSelStart(2);
    document.setSelLength(99);
    // The length is clamped to what remains after start 2: 6 − 2 = 4.
    QCOMPARE(document.SelLength(), 4);
    // Moving the caret empties the selection.
    document.setSelStart(1);
    QCOMPARE(document.SelLength(), 0);
}

// QTEST_APPLESS_MAIN runs every private slot without creating an application object.
QTEST_APPLESS_MAIN(TestCommandFrame)
#include "tst_commandframe.moc"
