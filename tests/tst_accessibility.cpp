// What a screen reader sees: every window's accessibility tree, read in
// process through QAccessible, as AT-SPI hands it on.

#include "frmabout.h"
#include "frmascii.h"
#include "frmcase.h"
#include "frmremove.h"
#include "frmreplace.h"
#include "frmselector.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// A snapshot of one interface, taken during the walk, so a test can find controls afterwards by
// spoken name, role, state or actions.
struct Node
{
    QAccessible::Role role;
    QString name;
    QAccessible::State state;
    QStringList actions;
    QObject *object;
};

// Every interface below `root`, depth first, menus and their entries too.
QList<Node> tree(QAccessibleInterface *root)
{
    // pending is worked from its front while children join its back, so every interface is listed
    // before its children.
    QList<Node> nodes;
    QList<QAccessibleInterface *> pending{root};
    while (!pending.isEmpty()) {
        QAccessibleInterface *iface = pending.takeFirst();
        // Null or invalid interfaces are skipped, so a null root gives an empty list.
        if (!iface || !iface->isValid())
            continue;
        const QAccessibleActionInterface *actions = iface->actionInterface();
        nodes << Node{iface->role(), iface->text(QAccessible::Name), iface->state(),
                      actions ? actions->actionNames() : QStringList(), iface->object()};
        for (int i = 0; i < iface->childCount(); ++i)
            pending << iface->child(i);
    }
    return nodes;
}

// A window without an accessible interface reads as an empty tree, which the callers' checks then
// fail.
QList<Node> treeOf(QObject *window)
{
    return tree(QAccessible::queryAccessibleInterface(window));
}

// The roles a user operates or reads, each of which must say what it is.
bool mustBeNamed(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::Graphic:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
        return true;
    default:
        return false;
    }
}

// Returns the first node with exactly this name; the pointer points into `nodes` and is only good
// while that list lives.
const Node *named(const QList<Node> &nodes, const QString &name)
{
    for (const Node &node : nodes)
        if (node.name == name)
            return &node;
    return nullptr;
}

} // namespace

// Each slot runs on a fresh main window from the fixture's init, and its cleanup checks for
// unanswered prompts and the busy pointer.
class TestAccessibility : public WindowFixture
{
    Q_OBJECT
private slots:
    void everyControlIsNamedWithoutStrayBlanks_data();
    void everyControlIsNamedWithoutStrayBlanks();
    void mainWindowAsAScreenReaderSeesIt();
    void logoShowsAboutWithoutAMouse();
    void dialogTextBoxesSayWhatTheyHold();
    void documentReadsAndEditsAsTheUserSeesIt();
    void everyControlIsReachableByTheKeyboard_data();
    void everyControlIsReachableByTheKeyboard();

};

void TestAccessibility::everyControlIsNamedWithoutStrayBlanks_data()
{
    everyWindow();
}

void TestAccessibility::everyControlIsNamedWithoutStrayBlanks()
{
    QFETCH(QString, entry);
    box()->setText(QStringLiteral("some text"));
    // For a menu entry, the window is the first visible top-level window other than the main one.
    QWidget *shown = shownWindow(entry);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QList<Node> nodes = treeOf(shown);
    // More than three nodes shows that the window's controls were reached, not only the window
    // itself.
    QVERIFY(nodes.size() > 3);
    for (const Node &node : nodes) {
        // Hidden controls are not shown to a screen reader either.
        if (auto *widget = qobject_cast<QWidget *>(node.object); widget && widget->isHidden())
            continue;
        // Identifies the failing control by object name and numeric role; a node without an object
        // shows an empty name.
        const QString what = QStringLiteral("%1 (role %2)")
                                 .arg(node.object ? node.object->objectName() : QString())
                                 .arg(int(node.role));
        if (mustBeNamed(node.role))
            QVERIFY2(!node.name.isEmpty(), qPrintable(what + QStringLiteral(" has no name")));
        QVERIFY2(node.name == node.name.trimmed(),
                 qPrintable(what + QStringLiteral(" is named \"%1\"").arg(node.name)));
        // A single ampersand would be an access-key mark read aloud: "&Open" fails, while "Save &&
        // Close" passes, since any "&&" lets the name through.
        QVERIFY2(!node.name.contains(QLatin1Char('&')) || node.name.contains(QLatin1String("&&")),
                 qPrintable(what + QStringLiteral(" shows its access key: ") + node.name));
    }
    // Closes every other top-level window, so the next row starts with only the main window.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != m_window)
            top->close();
}

void TestAccessibility::mainWindowAsAScreenReaderSeesIt()
{
    const QList<Node> nodes = treeOf(m_window);
    const Node *document = named(nodes, QStringLiteral("Document"));
    QVERIFY(document);
    // The edit area must read as editable text named Document and be the very text box the window
    // holds.
    QCOMPARE(document->role, QAccessible::EditableText);
    QCOMPARE(document->object, box());

    for (const char *name : {"Line Length...", "Replace...", "Remove..."}) {
        const Node *button = named(nodes, QString::fromLatin1(name));
        QVERIFY2(button && button->role == QAccessible::Button, name);
    }
    // Captions that end in blanks are read without them; the checked font
    // size says so.
    const Node *selectAll = named(nodes, QStringLiteral("Select All"));
    QVERIFY(selectAll);
    QCOMPARE(selectAll->role, QAccessible::MenuItem);
    QVERIFY(selectAll->actions.contains(QAccessibleActionInterface::pressAction()));
    const Node *eight = named(nodes, QStringLiteral("8 Point"));
    QVERIFY(eight);
    QVERIFY(eight->state.checkable);
    QVERIFY(eight->state.checked);
    QVERIFY(!named(nodes, QStringLiteral("10 Point"))->state.checked);
    const Node *special = named(nodes, QStringLiteral("Special"));
    QVERIFY(special);
    QVERIFY(special->actions.contains(QAccessibleActionInterface::showMenuAction()));

    // A screen reader's press runs the entry.
    box()->setText(QStringLiteral("abc"));
    // The QAction itself is asked for its interface, as a reader reaches a menu entry; pressing it
    // selects all three characters of "abc".
    QAccessibleInterface *entry = QAccessible::queryAccessibleInterface(action("menuSelectAll"));
    QVERIFY(entry);
    QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("Select All"));
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(box()->SelLength(), 3);
}

void TestAccessibility::logoShowsAboutWithoutAMouse()
{
    QWidget *logo = control<QWidget>(m_window, "imgPruner");
    QAccessibleInterface *image = QAccessible::queryAccessibleInterface(logo);
    QCOMPARE(image->role(), QAccessible::Graphic);
    QCOMPARE(image->text(QAccessible::Name), QStringLiteral("Pruner"));

    // Its press action, as a screen reader gives it.
    QVERIFY(image->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    image->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    auto *about = m_window->findChild<FrmAbout *>();
    QVERIFY2(about && about->isVisible(), "the press action opens About");
    about->close();
    // Gives pending events a turn after the close, before the keyboard half looks for About again.
    QTest::qWait(0);

    // Tab reaches it first; Enter on it opens About.
    QCOMPARE(tabOrder(logo, 4), (QStringList{"imgPruner", "cmdLineLength", "cmdReplace", "cmdRemove"}));
    logo->setFocus();
    QTest::keyClick(logo, Qt::Key_Return);
    about = m_window->findChild<FrmAbout *>();
    QVERIFY2(about && about->isVisible(), "Enter on the logo opens About");
    about->close();
}

void TestAccessibility::dialogTextBoxesSayWhatTheyHold()
{
    box()->setText(QStringLiteral("text"));
    // openedBy triggers the menu entry and returns the dialog found among the window's children.
    auto *remove = openedBy<FrmRemove>("menuRemove");
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QLineEdit>(remove, "txtRemoveString"))
                 ->text(QAccessible::Name),
             QStringLiteral("String to remove"));
    QCOMPARE(QAccessible::queryAccessibleInterface(control<QLineEdit>(remove, "txtAscii"))
                 ->text(QAccessible::Name),
             QStringLiteral("ASCII value"));
    remove->close();

    // Replace's labels name their boxes; the search box's label is tied to
    // it as a relation a reader can follow.
    auto *replace = openedBy<FrmReplace>("menuReplace");
    for (const auto &[box, name] : {std::pair{"txtReplace", "Replace"}, std::pair{"txtWith", "With"}})
        QCOMPARE(QAccessible::queryAccessibleInterface(control<QLineEdit>(replace, box))
                     ->text(QAccessible::Name),
                 QString::fromLatin1(name));
    // Each Label relation pairs the related interface with the relation; the first must be the
    // caption "Replace:", colon included.
    const auto labels = QAccessible::queryAccessibleInterface(control<QLineEdit>(replace, "txtReplace"))
                            ->relations(QAccessible::Label);
    QVERIFY(!labels.isEmpty());
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Replace:"));
    replace->close();
}

void TestAccessibility::documentReadsAndEditsAsTheUserSeesIt()
{
    // Each CR LF reads as one "\n"; a lone CR and a NUL as the marks shown.
    box()->setText(QStringLiteral("one\r\ntwo\rx") + QChar(u'\0') + QStringLiteral("\r\nend"));
    QAccessibleInterface *document = QAccessible::queryAccessibleInterface(box());
    QAccessibleTextInterface *text = document->textInterface();
    QVERIFY(text);
    // The box holds 16 characters: one, CR LF, two, CR, x, NUL, CR LF, end. The reader sees 14,
    // one "\n" per CR LF, so a box position is one more than the reader's offset after the first
    // break and two more after the second.
    QCOMPARE(text->characterCount(), 14);
    QCOMPARE(text->text(0, 14), QStringLiteral("one\ntwo\u240dx\u2400\nend"));
    QCOMPARE(text->text(4, 7), QStringLiteral("two"));
    // A line reads up to its line break, and the lines beside it.
    int lineStart = -1, lineEnd = -1;
    // Offset 5 is the w of two, so its line spans 4 to 11 with its "\n"; the line before spans 0
    // to 4, the one after is end, 11 to 14.
    QCOMPARE(text->textAtOffset(5, QAccessible::LineBoundary, &lineStart, &lineEnd),
             QStringLiteral("two\u240dx\u2400\n"));
    QCOMPARE(std::pair(lineStart, lineEnd), std::pair(4, 11));
    QCOMPARE(text->textBeforeOffset(5, QAccessible::LineBoundary, &lineStart, &lineEnd),
             QStringLiteral("one\n"));
    QCOMPARE(std::pair(lineStart, lineEnd), std::pair(0, 4));
    QCOMPARE(text->textAfterOffset(5, QAccessible::LineBoundary, &lineStart, &lineEnd),
             QStringLiteral("end"));
    QCOMPARE(std::pair(lineStart, lineEnd), std::pair(11, 14));
    // Offset 12 lies in the last line, so nothing follows it.
    QCOMPARE(text->textAfterOffset(12, QAccessible::LineBoundary, &lineStart, &lineEnd), QString());
    // Where a character is on screen, and back.
    const QRect t = text->characterRect(4);
    QVERIFY(t.width() > 0 && t.height() > 0);
    // A point a quarter width left of the centre of offset 4's box still lies in that character;
    // offset 11, the e of end, sits on a lower line.
    QCOMPARE(text->offsetAtPoint(t.center() - QPoint(t.width() / 4, 0)), 4);
    QVERIFY(text->characterRect(11).top() > t.top());
    QVERIFY(document->state().editable);
    QVERIFY(document->state().multiLine);

    // The caret and the selection, both ways.
    box()->setSelStart(13);
    // Box position 13 is the e of end after two CR LF pairs, so the reader sees offset 11.
    QCOMPARE(text->cursorPosition(), 11);
    // Reader offsets 4 to 11 map to box positions 5 to 13: two, CR, x, NUL and one CR LF, eight
    // characters.
    text->setSelection(0, 4, 11);
    QCOMPARE(box()->SelStart(), 5);
    QCOMPARE(box()->SelLength(), 8);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 4);
    QCOMPARE(end, 11);

    // An assistive tool's edit keeps the undo copy, and its "\n" is a CR LF.
    const QString before = box()->Text();
    // Replaces reader offsets 4 to 7, the word two; the CR, x and NUL after it stay.
    document->editableTextInterface()->replaceText(4, 7, QStringLiteral("2\nlines"));
    QCOMPARE(box()->Text(), QStringLiteral("one\r\n2\r\nlines\rx") + QChar(u'\0') + QStringLiteral("\r\nend"));
    QCOMPARE(state().backupString, before);
}

void TestAccessibility::everyControlIsReachableByTheKeyboard_data()
{
    everyControlIsNamedWithoutStrayBlanks_data();
}

void TestAccessibility::everyControlIsReachableByTheKeyboard()
{
    QFETCH(QString, entry);
    box()->setText(QStringLiteral("some text"));
    QWidget *shown = shownWindow(entry);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    for (QWidget *control : shown->findChildren<QWidget *>()) {
        // Controls hidden within the window are skipped; every other button and line edit must
        // take Tab focus.
        if (!control->isVisibleTo(shown))
            continue;
        if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control))
            QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(control->objectName()));
    }
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != m_window)
            top->close();
}

// QTEST_MAIN makes the application and runs each private slot, with the fixture's init and cleanup
// around it.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
