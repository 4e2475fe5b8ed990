#pragma once

#include <QFontDatabase>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

class QAction;
class QLineEdit;
class QShortcutEvent;
class QPushButton;

// What the program's own windows (Remove, Replace, Change Case, the ASCII
// table and About) share.

// A font by family name where it is installed, else the system's font of the
// given kind, at the given size.
QFont fontWithFallback(const QString &family, QFontDatabase::SystemFont fallback, qreal points);

// The document's face: fixed-pitch "Courier New", 8.25 points, in the edit
// area, the dialogs' text boxes and the ASCII table.
QFont documentFont();

class QLabel;
// The bold heading of the Remove and Replace dialogs, "MS Sans Serif" 9.75 points.
QLabel *dialogHeading(const char *name, const QString &caption);

// A control under the object name that tests and the tab order go by.
template <typename Control, typename... Args>
Control *named(const char *name, Args &&...args)
{
    auto *control = new Control(std::forward<Args>(args)...);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A dialog's push button. None is a default button: Enter reaches the
// dialog's own key handling instead (KeyPreview).
QPushButton *dialogButton(const char *name, const QString &caption, QWidget *parent = nullptr);

// A one-line box for document text, in the document's fixed-pitch face.
QLineEdit *documentTextBox(const char *name, const QString &text = QString(),
                           QWidget *parent = nullptr);

// A window of the main window: it closes with it, carries its icon, and is
// destroyed when it closes, so the next opening starts afresh.
void makeWindowOf(QWidget &window, QWidget &mainWindow);

// The open window of type T that belongs to the main window, brought to the
// front as it is; nullptr when there is none.
template <typename T>
T *bringOpenWindowToFront(QWidget &mainWindow)
{
    for (T *window : mainWindow.findChildren<T *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!window->isVisible())
            continue; // closed, waiting to be destroyed
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
        return window;
    }
    return nullptr;
}

// While it lives, the main window takes no input: its menus, shortcuts and
// controls are off, while every other window of the program goes on
// answering. This is the wait of the scope prompt and of Change Case; Qt's
// own window modality would block the program's other windows too, since
// they are children of the main window. What was off before stays off.
class MainWindowWait
{
public:
    explicit MainWindowWait(QWidget &mainWindow);
    ~MainWindowWait();
    MainWindowWait(const MainWindowWait &) = delete;
    MainWindowWait &operator=(const MainWindowWait &) = delete;

private:
    QList<QPointer<QWidget>> m_controls;
    QList<QPointer<QAction>> m_actions;
};

// The character codes of the two keys a dialog sees before its controls.
constexpr int EnterKey = 13;
constexpr int EscapeKey = 27;

// What every dialog's Form_KeyPress does: Enter runs OK, Escape closes the
// dialog without change.
template <typename Dialog>
void answerKey(Dialog &dialog, int keyAscii)
{
    if (keyAscii == EnterKey)
        dialog.cmdOK_Click();
    else if (keyAscii == EscapeKey)
        dialog.cmdCancel_Click();
}

// Lets a dialog see Enter and Escape before the control that has the focus,
// so Enter runs OK even on a focused Cancel button or check box. It hands the
// key's character code (EnterKey or EscapeKey) to the dialog's handler; while
// the dialog is disabled, keys go nowhere. A control's access key takes
// effect at once.
class KeyPreview : public QObject
{
public:
    // Watches the dialog and every widget it holds when this is made.
    KeyPreview(QWidget &dialog, std::function<void(int keyAscii)> onKeyPress);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool clickAtOnce(QObject *watched, QShortcutEvent *shortcut);

    QWidget &m_dialog;
    std::function<void(int)> m_onKeyPress;
};
