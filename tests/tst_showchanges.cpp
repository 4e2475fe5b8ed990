// Tidy > Show Changes: the undo copy against the document, marked in a
// read-only view, walked change by change, following the document.

#include "frmchanges.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

namespace {

constexpr QChar LineBreakMark = u'\u21B5';

// The format the view gives the character at `position` of its text.
QTextCharFormat formatAt(QPlainTextEdit *view, int position)
{
    const QTextBlock block = view->document()->findBlock(position);
    const int inBlock = position - block.position();
    for (const QTextLayout::FormatRange &range : block.layout()->formats())
        if (inBlock >= range.start && inBlock < range.start + range.length)
            return range.format;
    return {};
}

// What the character is marked as: "removed", "inserted" or "" for shared text.
QString markAt(QPlainTextEdit *view, int position)
{
    const QTextCharFormat format = formatAt(view, position);
    if (format.fontStrikeOut())
        return QStringLiteral("removed");
    if (format.fontUnderline())
        return QStringLiteral("inserted");
    return {};
}

} // namespace

class TestShowChanges : public WindowFixture
{
    Q_OBJECT
private slots:
    void init()
    {
        openWindow();
    }
    void cleanup()
    {
        closeWindow();
    }
    void marksWhatACommandDid();
    void walksFromChangeToChange();
    void followsUndoAndTyping();
    void coloursFollowThePalette_data();
    void coloursFollowThePalette();
    void longLinesShownInPieces();
    void nothingChanged();
    void oneWindowAtATime();

private:
    FrmChanges *openChanges()
    {
        trigger("menuShowChanges");
        auto *window = m_window->findChild<FrmChanges *>();
        if (window)
            window->show();
        return window;
    }
    QPlainTextEdit *view(FrmChanges *window) const
    {
        return control<QPlainTextEdit>(window, "txtChanges");
    }
    QString label(FrmChanges *window, const char *name) const
    {
        return control<QLabel>(window, name)->text();
    }
};

// Rewrap joins two quoted lines: the line break and the second line's
// quoting are marked removed, the rest is shared and unmarked.
void TestShowChanges::marksWhatACommandDid()
{
    box()->setText(QStringLiteral("> one\r\n> two"));
    m_prompts->answers << "72";
    trigger("menuRewrap");
    QCOMPARE(box()->Text(), QStringLiteral("> one two"));

    FrmChanges *window = openChanges();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Show Changes"));
    QCOMPARE(label(window, "lblSummary"),
             QStringLiteral("3 characters removed, 0 inserted, 1 line break joined"));
    QPlainTextEdit *changes = view(window);
    QVERIFY(changes->isReadOnly());
    const QString shown = QStringLiteral("> one") + LineBreakMark + QStringLiteral("\n> two");
    QCOMPARE(changes->toPlainText(), shown);
    QStringList marks;
    for (int at = 0; at < shown.size(); ++at)
        marks << markAt(changes, at);
    // The break itself is no character of its own: its mark stands for it.
    QCOMPARE(marks, (QStringList{"", "", "", "", "", "removed", "", "removed", "", "", "", ""}));
    // Said in words as well, for a screen reader and without colour.
    QCOMPARE(label(window, "lblChange"),
             QStringLiteral("Change 1 of 1: removed \u201C") + LineBreakMark
                 + QStringLiteral(">\u201D"));
    QCOMPARE(changes->textCursor().selectedText(), LineBreakMark + QChar::ParagraphSeparator + u'>');
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(changes);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Changes"));
    QCOMPARE(iface->text(QAccessible::Description), label(window, "lblSummary"));
    QCOMPARE(box()->Text(), QStringLiteral("> one two")); // never touched
}

void TestShowChanges::walksFromChangeToChange()
{
    box()->setText(QStringLiteral("\u201Cone\u201D and \u2018two\u2019"));
    trigger("menuStraighten");
    FrmChanges *window = openChanges();
    QVERIFY(window);
    auto *previous = control<QPushButton>(window, "cmdPrevious");
    auto *next = control<QPushButton>(window, "cmdNext");
    QCOMPARE(label(window, "lblSummary"), QStringLiteral("4 characters removed, 4 inserted"));
    const QStringList expected = {
        QStringLiteral("Change 1 of 4: removed \u201C\u201C\u201D, inserted \u201C\"\u201D"),
        QStringLiteral("Change 2 of 4: removed \u201C\u201D\u201D, inserted \u201C\"\u201D"),
        QStringLiteral("Change 3 of 4: removed \u201C\u2018\u201D, inserted \u201C'\u201D"),
        QStringLiteral("Change 4 of 4: removed \u201C\u2019\u201D, inserted \u201C'\u201D"),
    };
    QCOMPARE(label(window, "lblChange"), expected[0]);
    QVERIFY(!previous->isEnabled());
    for (int change = 1; change < 4; ++change) {
        QVERIFY(next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(label(window, "lblChange"), expected[change]);
        QCOMPARE(markAt(view(window), view(window)->textCursor().selectionEnd() - 1),
                 QStringLiteral("inserted"));
    }
    QVERIFY(!next->isEnabled());
    QVERIFY(previous->isEnabled());
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(label(window, "lblChange"), expected[2]);
    QCOMPARE(view(window)->textCursor().selectedText(), QStringLiteral("\u2018'"));
}

// Undo swaps the two texts, and typing takes a new undo copy: the window
// compares again each time, once the edits pause.
void TestShowChanges::followsUndoAndTyping()
{
    box()->setText(QStringLiteral("> one\r\n> two"));
    m_prompts->answers << "72";
    trigger("menuRewrap");
    FrmChanges *window = openChanges();
    QVERIFY(window);
    trigger("menuUndo");
    QTRY_COMPARE(label(window, "lblSummary"),
                 QStringLiteral("0 characters removed, 3 inserted, 1 line break added"));

    box()->setFocus();
    box()->select(int(box()->Text().size()), int(box()->Text().size()));
    QTest::keyClick(box(), Qt::Key_S);
    QCOMPARE(box()->Text(), QStringLiteral("> one\r\n> twos"));
    QTRY_COMPARE(label(window, "lblSummary"), QStringLiteral("0 characters removed, 1 inserted"));
    QCOMPARE(label(window, "lblChange"), QStringLiteral("Change 1 of 1: inserted \u201Cs\u201D"));
}

void TestShowChanges::coloursFollowThePalette_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light theme") << false;
    QTest::newRow("dark theme") << true;
}

// Marks read on the base they are drawn on: dark ink on a light base, light
// ink on a dark one.
void TestShowChanges::coloursFollowThePalette()
{
    QFETCH(bool, dark);
    const QPalette before = QApplication::palette();
    QPalette palette = before;
    palette.setColor(QPalette::Base, dark ? QColor(30, 30, 30) : QColor(255, 255, 255));
    palette.setColor(QPalette::Text, dark ? QColor(230, 230, 230) : QColor(0, 0, 0));
    box()->setText(QStringLiteral("old"));
    trigger("menuSelectAll");
    QTest::keyClick(box(), Qt::Key_N);
    FrmChanges *window = openChanges();
    QVERIFY(window);
    QApplication::setPalette(palette);
    QPlainTextEdit *changes = view(window);
    QCOMPARE(changes->toPlainText(), QStringLiteral("oldn"));
    for (int at : {0, 3}) {
        auto lightness = [&](auto colour) {
            return (formatAt(changes, at).*colour)().color().lightness();
        };
        const auto ink = &QTextCharFormat::foreground;
        const auto tint = &QTextCharFormat::background;
        QTRY_VERIFY2(dark ? lightness(ink) > 150 && lightness(tint) < 90
                          : lightness(ink) < 110 && lightness(tint) > 180,
                     qPrintable(QStringLiteral("ink %1 on %2").arg(lightness(ink)).arg(lightness(tint))));
    }
    QApplication::setPalette(before);
}

// A command may leave a megabyte on one line, which the view shows in
// pieces, breaking after a blank; the marks and the change selected stay on
// their characters across the breaks.
void TestShowChanges::longLinesShownInPieces()
{
    // Words found once in each text, so the comparison is exact.
    auto words = [](char letter, int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QLatin1Char(letter) + QString::number(i) + QLatin1Char(' ');
        return text;
    };
    const QString gone = words('g', 2000); // 10,890 characters
    const QString before = words('a', 1200) + gone + words('b', 1200) + QStringLiteral("old ")
        + words('c', 1200);
    state().backupString = before;
    box()->setText(QString(before).remove(gone).replace(QStringLiteral("old "), QStringLiteral("new ")));
    FrmChanges *window = openChanges();
    QVERIFY(window);
    QCOMPARE(label(window, "lblSummary"), QStringLiteral("10,893 characters removed, 3 inserted"));
    QPlainTextEdit *changes = view(window);
    // 4,000 characters and the rest of a word, its blank and the break.
    for (QTextBlock block = changes->document()->begin(); block.isValid(); block = block.next())
        QVERIFY2(block.length() <= 4010, qPrintable(QString::number(block.length())));
    QVERIFY(changes->document()->blockCount() > 5);
    const QString seen = changes->toPlainText();
    QCOMPARE(QString(seen).remove(u'\n'),
             QString(before).replace(QStringLiteral("old "), QStringLiteral("oldnew ")));

    const QString selected = changes->textCursor().selectedText();
    QCOMPARE(QString(selected).remove(QChar::ParagraphSeparator), gone);
    const int start = changes->textCursor().selectionStart();
    for (int at = start; at < start + int(selected.size()); ++at)
        if (seen[at] != u'\n')
            QCOMPARE(markAt(changes, at), QStringLiteral("removed"));
    QCOMPARE(markAt(changes, start - 1), QString());
    QCOMPARE(markAt(changes, start + int(selected.size())), QString());

    QTest::mouseClick(control<QPushButton>(window, "cmdNext"), Qt::LeftButton);
    QCOMPARE(label(window, "lblChange"),
             QStringLiteral("Change 2 of 2: removed \u201Cold\u201D, inserted \u201Cnew\u201D"));
    const int second = changes->textCursor().selectionStart();
    QCOMPARE(seen.mid(second, 6), QStringLiteral("oldnew"));
    QCOMPARE(markAt(changes, second), QStringLiteral("removed"));
    QCOMPARE(markAt(changes, second + 3), QStringLiteral("inserted"));
}

void TestShowChanges::nothingChanged()
{
    box()->setText(QStringLiteral("plain"));
    trigger("menuStraighten"); // the undo copy is the text
    FrmChanges *window = openChanges();
    QVERIFY(window);
    QCOMPARE(label(window, "lblSummary"),
             QStringLiteral("No changes: the document is the same as the undo copy."));
    QCOMPARE(label(window, "lblChange"), QString());
    QVERIFY(!control<QPushButton>(window, "cmdNext")->isEnabled());
    QVERIFY(!control<QPushButton>(window, "cmdPrevious")->isEnabled());
}

// Ctrl+D again brings the open window to the front rather than a second one.
void TestShowChanges::oneWindowAtATime()
{
    QCOMPARE(action("menuShowChanges")->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    FrmChanges *first = openChanges();
    QVERIFY(first);
    trigger("menuShowChanges");
    QCOMPARE(m_window->findChildren<FrmChanges *>().size(), 1);
    QTest::keyClick(first, Qt::Key_Escape);
    QTRY_VERIFY(m_window->findChildren<FrmChanges *>().isEmpty());
}

QTEST_MAIN(TestShowChanges)
#include "tst_showchanges.moc"
