/*
 * Tests the E-mail Format transform, first as the plain emailFormat function and then as a menu
 * command acting on the window. The function strips every '>', turns each CR LF and each tab into
 * a space, collapses runs of spaces and drops spaces at the ends, while a lone CR or LF is kept. A
 * randomized check compares it against the separate modFunctions steps applied in that order. The
 * command tests cover an empty document, ignoring the selection, a confirmation question above
 * 100000 characters, and the single-step undo.
 */
#include "emailformat.h"
#include "commandframe.h"
#include "modfunctions.h"
#include "frmpruner.h"
#include "windowfixture.h"
#include "textbox.h"

#include <QAction>
#include <QRandomGenerator>
#include <QtTest>

class TestEmailFormat : public WindowFixture
{
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void formattingTwiceEqualsOnce_data();
    void formattingTwiceEqualsOnce();
    void equalsTheStepsOneAfterAnother();

    void emptyDocumentDoesNothing();
    void wholeTextIsFormattedWhateverTheSelection();
    void sizeConfirmation_data();
    void sizeConfirmation();
    void undoBringsTheMailBack();

private:
    // Runs the command through its menu entry, as a user would.
    void run() { trigger("menuEmailFormat"); }
};

void TestEmailFormat::format_data()
{
    QTest::addColumn<QString>("mail");
    QTest::addColumn<QString>("expected");
    // The arrow keeps its dash because only '>' is removed, and the tab and the double space both
    // end up as single spaces.
    QTest::newRow("quoted lines with a tab and an arrow")
        << "> Dear all,\r\n>\r\n> the  meeting\tmoves to -> room 4."
        << "Dear all, the meeting moves to - room 4.";
    QTest::newRow("blank line between paragraphs") << "a\r\n\r\nb" << "a b";
    // Once the marks, tabs and breaks become spaces, nothing is left, and the result is empty
    // rather than a single space.
    QTest::newRow("only marks, spaces, tabs and breaks") << ">> \t\r\n> >\r\n" << "";
    QTest::newRow("x>y") << "x>y" << "xy";
    // Removing '>' leaves two spaces between a and b, which collapse into one.
    QTest::newRow("if a > b") << "if a > b" << "if a b";
    // Only the CR LF pair becomes a space; the lone CR and the lone LF pass through unchanged.
    QTest::newRow("lone CR and lone LF stay") << "a\rb\nc\r\nd" << "a\rb\nc d";
    QTest::newRow("nested quotes") << ">> > deep\r\n>>  er" << "deep er";
}

void TestEmailFormat::format()
{
    QFETCH(QString, mail);
    QFETCH(QString, expected);
    QCOMPARE(emailFormat(mail), expected);
}

void TestEmailFormat::formattingTwiceEqualsOnce_data()
{
    format_data();
}

void TestEmailFormat::formattingTwiceEqualsOnce()
{
    QFETCH(QString, mail);
    const QString once = emailFormat(mail);
    // Formatting is idempotent: output that contains no '>', tab or CR LF comes back unchanged.
    QCOMPARE(emailFormat(once), once);
}

// E-mail Format runs its steps in one pass; the steps themselves, one after
// another on the whole text, are the reference.
void TestEmailFormat::equalsTheStepsOneAfterAnother()
{
    using namespace modFunctions;
    const QString alphabet = QStringLiteral("a >\t\r\n");
    // A fixed seed makes the 50000 random strings, each 0 to 13 characters long, the same on every
    // run.
    QRandomGenerator random(2505);
    for (int i = 0; i < 50000; ++i) {
        QString mail;
        for (int k = random.bounded(14); k > 0; --k)
            mail += alphabet[random.bounded(int(alphabet.size()))];
        QString stepwise = mail;
        // Order matters: "\r>\n" becomes "\r\n" only after the '>' goes, and only then turns into
        // a space.
        RemoveAll(stepwise, QStringLiteral(">"));
        ReplaceAll(stepwise, QStringLiteral("\r\n"), QStringLiteral(" "));
        ReplaceAll(stepwise, QStringLiteral("\t"), QStringLiteral(" "));
        CollapseSpaces(stepwise);
        const QString fused = emailFormat(mail);
        // The strings are percent-encoded so that CR, LF and tab show up readably in the failure
        // message.
        if (fused != stepwise)
            QFAIL(qPrintable(QStringLiteral("%1 gives %2, the steps give %3")
                                 .arg(QString::fromLatin1(mail.toUtf8().toPercentEncoding()),
                                      QString::fromLatin1(fused.toUtf8().toPercentEncoding()),
                                      QString::fromLatin1(stepwise.toUtf8().toPercentEncoding()))));
    }
}

void TestEmailFormat::emptyDocumentDoesNothing()
{
    state().backupString = QStringLiteral("kept");
    run();
    // An empty document triggers no question and leaves the undo copy as it was.
    QVERIFY(m_prompts->calls.isEmpty());
    QCOMPARE(box()->Text(), QString());
    QCOMPARE(state().backupString, QStringLiteral("kept"));
}

void TestEmailFormat::wholeTextIsFormattedWhateverTheSelection()
{
    box()->setText(QStringLiteral("> one\r\n> two"));
    box()->setSelStart(2);
    box()->setSelLength(3);
    run();
    QCOMPARE(box()->Text(), QStringLiteral("one two"));
    QVERIFY2(m_prompts->calls.isEmpty(), "no scope prompt, no question");
    QCOMPARE(state().backupString, QStringLiteral("> one\r\n> two"));
    QVERIFY2(state().booSaved, "a command leaves booSaved alone");
}

void TestEmailFormat::sizeConfirmation_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("formatted");
    // 100000 characters is the largest size formatted without asking; one more triggers the
    // question.
    QTest::newRow("100000: no question") << 100000 << "" << false << true;
    QTest::newRow("100001, Yes") << 100001 << "Yes" << true << true;
    QTest::newRow("100001, No") << 100001 << "No" << true << false;
}

void TestEmailFormat::sizeConfirmation()
{
    QFETCH(int, length);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, formatted);
    // Quoted lines of ten characters: "> abcdef" CR LF.
    QString mail = QStringLiteral("> abcdef\r\n").repeated(length / 10);
    // Pads with 'x' up to the exact length: 100001 gives 10000 lines plus one x, while 100000
    // needs no padding.
    mail += QString(length - mail.size(), QLatin1Char('x'));
    QCOMPARE(mail.size(), length);
    box()->setText(mail);
    state().backupString = QStringLiteral("old copy");
    // An empty answer means no question is expected, so nothing is queued.
    if (!answer.isEmpty())
        m_prompts->answers << answer;

    run();

    if (asked) {
        QCOMPARE(m_prompts->calls.size(), 1);
        const ScriptedPrompts::Call &call = m_prompts->calls.first();
        QCOMPARE(call.kind, QStringLiteral("question"));
        QCOMPARE(call.title, QStringLiteral("Pruner"));
        QCOMPARE(call.text, commandFrame::sizeConfirmationText(length, QLocale::system()));
        // The count is shown with the locale's group separator, for example "100,001".
        QVERIFY(call.text.contains(QStringLiteral("100") + QLocale::system().groupSeparator()
                                   + QStringLiteral("001")));
        QVERIFY2(!call.busy, "asked before the busy pointer");
    } else {
        QVERIFY(m_prompts->calls.isEmpty());
    }
    QCOMPARE(box()->Text(), formatted ? emailFormat(mail) : mail);
    // Answering No leaves both the text and the old undo copy untouched.
    QCOMPARE(state().backupString, formatted ? mail : QStringLiteral("old copy"));
}

void TestEmailFormat::undoBringsTheMailBack()
{
    const QString mail = QStringLiteral("> Hi,\r\n> \tsee\r\nyou");
    box()->setText(mail);
    run();
    QCOMPARE(box()->Text(), QStringLiteral("Hi, see you"));
    trigger("menuUndo");
    QCOMPARE(box()->Text(), mail);
    // As with paste, a second undo brings the formatted text back.
    trigger("menuUndo");
    QCOMPARE(box()->Text(), QStringLiteral("Hi, see you"));
}

QTEST_MAIN(TestEmailFormat)
#include "tst_emailformat.moc"
