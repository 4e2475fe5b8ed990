#pragma once

#include "frame.h"
#include "frmpruner.h"
#include "frmselector.h"
#include "scriptedprompts.h"
#include "textbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

// The main window of every GUI suite: made afresh with scripted prompts
// before each test function, shown and exposed; after it, every prompt must
// have had its answer and the busy pointer must be off. A suite derives from
// this; one that needs more around each test defines its own init() and
// cleanup() and calls openWindow() and closeWindow().
//
// The window hands out neither its text box nor its state: a test finds the
// edit area and the command frame among the window's children, as it finds
// a dialog's controls, by name.
class WindowFixture : public QObject
{
    Q_OBJECT

protected:
    ScriptedPrompts *m_prompts = nullptr;
    FrmPruner *m_window = nullptr;

    void openWindow(const QString &commandLineFile = QString())
    {
        m_prompts = new ScriptedPrompts;
        m_window = new FrmPruner(*m_prompts, commandLineFile);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->activateWindow();
        box()->setFocus();
    }
    void closeWindow()
    {
        QVERIFY2(m_prompts->unanswered.isEmpty(), qPrintable(m_prompts->unanswered.join(u'\n')));
        QVERIFY2(!QGuiApplication::overrideCursor(), "the busy pointer is off after the command");
        state().booSaved = true; // no question while tearing down
        delete m_window;
        delete m_prompts;
        m_window = nullptr;
        m_prompts = nullptr;
    }

    TextBox *box() const { return control<TextBox>(m_window, "txtTextBox"); }
    WindowState &state() const { return control<CommandFrame>(m_window, "frame")->state(); }
    QAction *action(const QString &entry) const { return control<QAction>(m_window, entry); }
    void trigger(const QString &entry) const { action(entry)->trigger(); }
    void select(int start, int length) const
    {
        box()->setSelStart(start);
        box()->setSelLength(length);
    }
    // The window a menu entry opens, or nullptr where it opens none.
    template <typename Window>
    Window *openedBy(const QString &entry) const
    {
        trigger(entry);
        return m_window->findChild<Window *>();
    }

    // One of the program's windows, shown: the main window for an empty
    // entry, the scope prompt for "scope", else the window the menu entry
    // opens. A window other than the main one closes with the test.
    QWidget *shownWindow(const QString &entry) const
    {
        if (entry.isEmpty())
            return m_window;
        if (entry == QLatin1String("scope")) {
            auto *prompt = new FrmSelector(m_window);
            prompt->setAttribute(Qt::WA_DeleteOnClose);
            prompt->show();
            return prompt;
        }
        trigger(entry);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != m_window && top->isVisible())
                return top;
        qFatal("no window opened by %s", qPrintable(entry));
    }
    // The rows of a table of every window of the program, by the entry that
    // opens it.
    static void everyWindow()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("main window") << QString();
        QTest::newRow("Change Case") << "menuChangeCase";
        QTest::newRow("Remove") << "menuRemove";
        QTest::newRow("Replace") << "menuReplace";
        QTest::newRow("ASCII Table") << "menuAscii";
        QTest::newRow("About") << "aboutPruner";
        QTest::newRow("Show Changes") << "menuShowChanges";
        QTest::newRow("scope prompt") << "scope";
    }

    // A named object that must be there: a control of a dialog, or the edit
    // area or the frame of a window.
    template <typename T>
    static T *control(QObject *parent, const QString &name)
    {
        T *object = parent->findChild<T *>(name);
        if (!object)
            qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return object;
    }
    // Drops `data` onto a widget, as the mouse does: it enters, then drops.
    static void drop(QWidget *target, QMimeData &data)
    {
        const QPoint at(2, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    }
    // The names of the next `count` widgets that the Tab key visits, from `first`.
    static QStringList tabOrder(QWidget *first, int count)
    {
        QStringList names;
        QWidget *w = first;
        for (int guard = 0; names.size() < count && guard < 100; ++guard, w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                names << w->objectName();
        return names;
    }
    // Every character is as wide as every other, so columns line up.
    static bool isFixedPitch(const QFont &font)
    {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W'))
            && metrics.horizontalAdvance(QLatin1Char('.')) == metrics.horizontalAdvance(QLatin1Char('M'));
    }
    // Clicks a button where its caption or its box is: a check box or an
    // option button that a layout made wider than its caption takes no
    // click in the empty rest.
    static void click(QWidget *dialog, const QString &name)
    {
        QAbstractButton *button = control<QAbstractButton>(dialog, name);
        const QPoint at = qobject_cast<QPushButton *>(button)
            ? button->rect().center()
            : QPoint(std::min(8, button->width() / 2), button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }
};
