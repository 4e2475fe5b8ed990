/*
 * Drives the main window's Edit and font-size menu entries, their keyboard shortcuts, the context
 * menu and drops, then checks the edit box, the clipboard and the window's saved state afterwards.
 * Each test gets a freshly opened window and an empty clipboard from init, and cleanup fails any
 * test that made the window show a prompt. The data tables pin down line-break handling: CR LF
 * becomes LF on its way to the clipboard and LF becomes CR LF on its way in, while a lone CR is
 * left as it is. The tests also check which commands refresh the one-step undo copy in
 * backupString and which leave it alone.
 */
#include "frmpruner.h"
#include "windowfixture.h"
#include "textbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

class TestEditCommands : public WindowFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cut_data();
    void cut();
    void copy_data();
    void copy();
    void copyEmptiesTheClipboardFirst();
    void paste_data();
    void paste();
    void pasteThenUndoThenUndo();
    void droppedTextGoesInAsPaste();
    void contextMenuOffersTheEditCommands();
    void selectAll_data();
    void selectAll();
    void keysInTheEditArea();
    void clearThenClosingAsksNothing();

    void fontSize_data();
    void fontSize();
    void choosingTheCheckedSizeKeepsItChecked();

private:
    // Collects the names of the six size entries that are currently checked, in menu order, so a
    // test can assert that exactly one of them is ticked.
    QStringList checkedSizes() const
    {
        QStringList checked;
        for (const char *name : {"menu2", "menu4", "menu6", "menu8", "menu10", "menu12"})
            if (action(name)->isChecked())
                checked << QString::fromLatin1(name);
        return checked;
    }
};

void TestEditCommands::init()
{
    // Clears the clipboard before the window opens, so nothing a previous test copied can satisfy
    // or spoil the comparisons in the next one.
    QApplication::clipboard()->clear();
    openWindow();
}

void TestEditCommands::cleanup()
{
    // Applies to every test in the class: none of the edit or size commands may raise a message
    // box or question.
    QVERIFY2(m_prompts->calls.isEmpty(), "no edit command shows a message");
    closeWindow();
}

void TestEditCommands::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("remaining");
    // Columns are the document, the selection start and length, the clipboard text expected after
    // the command, and the document text expected after a cut.
    QTest::newRow("[cut ]me") << "cut me" << 0 << 4 << "cut " << "me";
    // Selecting from index 1 for 5 characters takes "\r\nb\r\n"; each CR LF pair reaches the
    // clipboard as a single LF, giving "\nb\n".
    QTest::newRow("a[\\r\\nb\\r\\n]c: CR LF leaves as LF") << "a\r\nb\r\nc" << 1 << 5
                                                       << "\nb\n" << "ac";
    QTest::newRow("a[\\rb\\n]c: lone CR and LF stay") << "a\rb\nc" << 1 << 3 << "\rb\n"
                                                     << "ac";
    // With an empty selection the clipboard is still replaced, here by empty text, and the
    // document stays untouched.
    QTest::newRow("ab|c: nothing selected") << "abc" << 2 << 0 << "" << "abc";
}

void TestEditCommands::cut()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, clipboard);
    QFETCH(QString, remaining);
    box()->setText(text);
    // Seeds backupString with a marker so the test can see the cut overwrite it with the text as
    // it was before the cut.
    state().backupString = QStringLiteral("older");
    QApplication::clipboard()->setText(QStringLiteral("was on the clipboard"));
    select(start, length);

    action(QStringLiteral("menuCut"))->trigger();

    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(box()->Text(), remaining);
    QCOMPARE(state().backupString, text);
    // A cut is not counted as unsaved typing; booSaved stays true.
    QVERIFY(state().booSaved);
}

void TestEditCommands::copy_data()
{
    // Copy reuses the cut rows; only the clipboard column matters here, and the document must
    // remain whole.
    cut_data();
}

void TestEditCommands::copy()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, clipboard);
    box()->setText(text);
    state().backupString = QStringLiteral("older");
    select(start, length);

    action(QStringLiteral("menuCopy"))->trigger();

    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(box()->Text(), text);
    QCOMPARE(box()->SelStart(), start);
    QCOMPARE(box()->SelLength(), length);
    // Copy must not touch the undo copy, so the marker survives.
    QCOMPARE(state().backupString, QStringLiteral("older"));
}

void TestEditCommands::copyEmptiesTheClipboardFirst()
{
    // QClipboard takes ownership of the QMimeData passed to setMimeData, which is why it is
    // allocated here and never deleted.
    auto *rich = new QMimeData;
    rich->setHtml(QStringLiteral("<b>bold</b>"));
    rich->setText(QStringLiteral("bold"));
    QApplication::clipboard()->setMimeData(rich);
    box()->setText(QStringLiteral("abc"));

    action(QStringLiteral("menuCopy"))->trigger();

    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasText());
    // No text is selected after setText, so the copy leaves empty plain text, and the earlier HTML
    // must be gone rather than kept beside it.
    QCOMPARE(data->text(), QString());
    QVERIFY2(!data->hasHtml(), "only plain text is left");
}

void TestEditCommands::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("expected");
    // The document is "a[bc]d" with bc selected.
    QTest::newRow("x\\ny: LF becomes CR LF") << "x\ny" << true << "ax\r\nyd";
    QTest::newRow("x\\r\\ny: CR LF stays") << "x\r\ny" << true << "ax\r\nyd";
    // Each LF becomes CR LF, so "\n\n" turns into two CR LF pairs between a and d.
    QTest::newRow("\\n\\n: two empty lines") << "\n\n" << true << "a\r\n\r\nd";
    QTest::newRow("x\\ry: a lone CR stays") << "x\ry" << true << "ax\ryd";
    // The clipboard holds only PNG data, so the paste finds no text and simply deletes the
    // selected "bc".
    QTest::newRow("no text on the clipboard: the selection goes") << "" << false << "ad";
}

void TestEditCommands::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, hasText);
    QFETCH(QString, expected);
    if (hasText) {
        QApplication::clipboard()->setText(clipboard);
    } else {
        auto *picture = new QMimeData;
        picture->setData(QStringLiteral("image/png"), QByteArray("not text"));
        QApplication::clipboard()->setMimeData(picture);
    }
    box()->setText(QStringLiteral("abcd"));
    select(1, 2);

    action(QStringLiteral("menuPaste"))->trigger();

    QCOMPARE(box()->Text(), expected);
    QCOMPARE(state().backupString, QStringLiteral("abcd"));
    QVERIFY(state().booSaved);
    QCOMPARE(box()->SelLength(), 0);
    // The caret ends just after the pasted text, before the trailing d: for "ax\r\nyd" (6
    // characters) it sits at index 5.
    QCOMPARE(box()->SelStart(), int(expected.size()) - 1);
}

// Text dropped into the edit area: LF lines become CR LF, the undo copy is
// the text before, and the drop counts as no typing.
void TestEditCommands::droppedTextGoesInAsPaste()
{
    box()->setText(QStringLiteral("abc"));
    state().backupString = QStringLiteral("older");
    QMimeData data;
    data.setText(QStringLiteral("X\nY"));
    drop(box()->viewport(), data);
    QCOMPARE(box()->Text(), QStringLiteral("X\r\nYabc"));
    QCOMPARE(state().backupString, QStringLiteral("abc"));
    QVERIFY(state().booSaved);
}

void TestEditCommands::contextMenuOffersTheEditCommands()
{
    // A right click in the edit area opens the program's own Edit entries;
    // the one chosen runs as from the menu bar.
    box()->setText(QStringLiteral("abc"));
    QStringList offered;
    // The zero timer fires once the popup is up; the comparisons after sendEvent only pass if it
    // fired during that call.
    QTimer::singleShot(0, [&offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *entry : menu->actions())
            offered << entry->objectName();
        // Entry 4 is menuSelectAll in the expected list; the selection length of 3 afterwards
        // shows that the chosen entry really ran.
        menu->actions().at(4)->trigger();
        menu->close();
    });
    const QPoint at = box()->viewport()->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, box()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(box()->viewport(), &rightClick);
    QCOMPARE(offered, (QStringList{"menuUndo", "menuCut", "menuCopy", "menuPaste", "menuSelectAll"}));
    QCOMPARE(box()->SelLength(), 3);
}

void TestEditCommands::pasteThenUndoThenUndo()
{
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    box()->setText(QStringLiteral("text "));
    // Places the caret at the end of "text ", so the paste appends.
    box()->setSelStart(5);
    action(QStringLiteral("menuPaste"))->trigger();
    QCOMPARE(box()->Text(), QStringLiteral("text pasted"));
    action(QStringLiteral("menuUndo"))->trigger();
    QCOMPARE(box()->Text(), QStringLiteral("text "));
    // Undo holds a single step: a second undo swaps back to the pasted text instead of going
    // further back.
    action(QStringLiteral("menuUndo"))->trigger();
    QCOMPARE(box()->Text(), QStringLiteral("text pasted"));
}

void TestEditCommands::selectAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty document") << "";
    QTest::newRow("one\\r\\ntwo") << "one\r\ntwo";
}

void TestEditCommands::selectAll()
{
    QFETCH(QString, text);
    box()->setText(text);
    // Starts with the caret at the end, so select all must move the start back to 0; the empty row
    // expects 0 and 0.
    box()->setSelStart(int(text.size()));
    state().backupString = QStringLiteral("older");
    action(QStringLiteral("menuSelectAll"))->trigger();
    QCOMPARE(box()->SelStart(), 0);
    QCOMPARE(box()->SelLength(), int(text.size()));
    QCOMPARE(box()->SelText(), text);
    QCOMPARE(state().backupString, QStringLiteral("older"));
}

void TestEditCommands::keysInTheEditArea()
{
    box()->setText(QStringLiteral("one\r\ntwo"));
    QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A counts CR LF as two characters: "one\r\ntwo" has 8.
    QCOMPARE(box()->SelLength(), 8);
    QTest::keyClick(box(), Qt::Key_C, Qt::ControlModifier);
    // The keyboard copy converts CR LF to LF just like the menu entry does.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one\ntwo"));
    QCOMPARE(box()->Text(), QStringLiteral("one\r\ntwo"));
}

void TestEditCommands::clearThenClosingAsksNothing()
{
    box()->setText(QStringLiteral("some text"));
    QTest::keyClick(box(), Qt::Key_X);
    // Typing a key marks the document unsaved.
    QVERIFY(!state().booSaved);
    const QString typed = box()->Text();

    action(QStringLiteral("menuClear"))->trigger();

    QCOMPARE(box()->Text(), QString());
    // Clear saves the typed text as the undo copy before emptying the box.
    QCOMPARE(state().backupString, typed);
    // close() must succeed without asking about saving, because cleanup insists that no prompt
    // appeared.
    QVERIFY(m_window->close());
    // The window object still answers after close, and undo restores the cleared text.
    action(QStringLiteral("menuUndo"))->trigger();
    QCOMPARE(box()->Text(), typed);
}

void TestEditCommands::fontSize_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qreal>("points");
    // Each row gives the size entry, its function key, its exact caption (mnemonic and four
    // trailing spaces included) and the point size it sets; F1 to F6 map to 2 through 12 points.
    QTest::newRow("F1") << "menu2" << int(Qt::Key_F1) << "2 &Point    " << 2.0;
    QTest::newRow("F2") << "menu4" << int(Qt::Key_F2) << "&4 Point    " << 4.0;
    QTest::newRow("F3") << "menu6" << int(Qt::Key_F3) << "&6 Point    " << 6.0;
    QTest::newRow("F4") << "menu8" << int(Qt::Key_F4) << "&8 Point    " << 8.0;
    QTest::newRow("F5") << "menu10" << int(Qt::Key_F5) << "&10 Point    " << 10.0;
    QTest::newRow("F6") << "menu12" << int(Qt::Key_F6) << "1&2 Point    " << 12.0;
}

void TestEditCommands::fontSize()
{
    QFETCH(QString, entry);
    QFETCH(int, key);
    QFETCH(QString, caption);
    QFETCH(qreal, points);
    box()->setText(QStringLiteral("text"));
    state().backupString = QStringLiteral("older");
    const QFont before = box()->font();
    QCOMPARE(action(entry)->text(), caption);

    // From the menu, then from another size back by the key.
    action(entry)->trigger();
    QCOMPARE(box()->font().pointSizeF(), points);
    QCOMPARE(checkedSizes(), QStringList{entry});
    // Switches to a different size first, so the key press below has a change to undo; menu2
    // switches to menu12, every other entry to menu2.
    action(entry == QLatin1String("menu2") ? QStringLiteral("menu12") : QStringLiteral("menu2"))
        ->trigger();
    QTest::keyClick(box(), Qt::Key(key));
    QCOMPARE(box()->font().pointSizeF(), points);
    QCOMPARE(checkedSizes(), QStringList{entry});

    // Only the point size may change; family, bold and italic carry over from the starting font.
    QCOMPARE(box()->font().family(), before.family());
    QCOMPARE(box()->font().bold(), before.bold());
    QCOMPARE(box()->font().italic(), before.italic());
    QCOMPARE(box()->Text(), QStringLiteral("text"));
    QCOMPARE(state().backupString, QStringLiteral("older"));
    // A size change leaves the text, the undo copy and booSaved as they were.
    QVERIFY(state().booSaved);
}

void TestEditCommands::choosingTheCheckedSizeKeepsItChecked()
{
    QCOMPARE(checkedSizes(), QStringList{"menu8"});
    // The window opens at 8.25 points with the 8-point entry already ticked.
    QCOMPARE(box()->font().pointSizeF(), 8.25);
    action(QStringLiteral("menu8"))->trigger();
    QCOMPARE(checkedSizes(), QStringList{"menu8"});
    // Choosing the ticked entry still applies its size, rounding 8.25 down to exactly 8, and the
    // tick stays.
    QCOMPARE(box()->font().pointSizeF(), 8.0);
}

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
