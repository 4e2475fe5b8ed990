/*
 * Helpers shared by the dialogs: fonts that fall back to a system font, named labels, buttons and
 * text boxes, and two objects tied to a dialog's life. MainWindowWait disables the main window's
 * enabled controls and actions while it exists, and its destructor re-enables exactly those it
 * disabled. KeyPreview filters the key events of a dialog and its controls, turning Enter and
 * Escape into a callback and clicking a button as soon as its access key fires.
 */
#include "dialogsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QFont fontWithFallback(const QString &family, QFontDatabase::SystemFont fallback, qreal points)
{
    // An installed family is used as named, otherwise the system font of the given kind; the
    // requested size is set either way.
    QFont font = QFontDatabase::families().contains(family) ? QFont(family)
                                                            : QFontDatabase::systemFont(fallback);
    font.setPointSizeF(points);
    return font;
}

QFont documentFont()
{
    return fontWithFallback(QStringLiteral("Courier New"), QFontDatabase::FixedFont, 8.25);
}

QLabel *dialogHeading(const char *name, const QString &caption)
{
    auto *heading = named<QLabel>(name, caption);
    QFont font = fontWithFallback(QStringLiteral("MS Sans Serif"), QFontDatabase::GeneralFont, 9.75);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

QPushButton *dialogButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = named<QPushButton>(name, caption, parent);
    // Not auto-default, so focusing the button does not make it the one Enter presses.
    button->setAutoDefault(false);
    return button;
}

QLineEdit *documentTextBox(const char *name, const QString &text, QWidget *parent)
{
    auto *box = named<QLineEdit>(name, text, parent);
    box->setFont(documentFont());
    return box;
}

MainWindowWait::MainWindowWait(QWidget &mainWindow)
{
    // Only direct, non-window, enabled children are disabled and remembered; QPointers let the
    // destructor skip any deleted meanwhile.
    for (QWidget *control : mainWindow.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow() && control->isEnabled()) {
            control->setEnabled(false);
            m_controls << control;
        }
    }
    // Shortcuts fire from actions, whatever the menus' state.
    for (QAction *action : mainWindow.findChildren<QAction *>()) {
        // Actions are searched at every depth, and only enabled ones are recorded, so one already
        // disabled stays disabled afterwards.
        if (action->isEnabled() && !action->isSeparator()) {
            action->setEnabled(false);
            m_actions << action;
        }
    }
}

MainWindowWait::~MainWindowWait()
{
    for (const QPointer<QWidget> &control : std::as_const(m_controls))
        if (control)
            control->setEnabled(true);
    for (const QPointer<QAction> &action : std::as_const(m_actions))
        if (action)
            action->setEnabled(true);
}

void makeWindowOf(QWidget &window, QWidget &mainWindow)
{
    window.setWindowIcon(mainWindow.windowIcon());
    window.setAttribute(Qt::WA_DeleteOnClose);
}

KeyPreview::KeyPreview(QWidget &dialog, std::function<void(int)> onKeyPress)
    : QObject(&dialog), m_dialog(dialog), m_onKeyPress(std::move(onKeyPress))
{
    dialog.installEventFilter(this);
    // Only controls present now get the filter; ones created later are not previewed.
    for (QWidget *control : dialog.findChildren<QWidget *>())
        control->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Shortcut)
        return clickAtOnce(watched, static_cast<QShortcutEvent *>(event));
    if (event->type() != QEvent::KeyPress)
        return false;
    // Event filters run even for disabled widgets; a disabled dialog is one
    // that is busy with its command.
    if (!m_dialog.isEnabled())
        return true;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Keys with Control, Alt or Meta pass through untouched.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    int keyAscii = 0;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: keyAscii = EnterKey; break;
    case Qt::Key_Escape: keyAscii = EscapeKey; break;
    // Only Enter, Return and Escape are caught; returning true swallows them after the callback.
    default: return false;
    }
    m_onKeyPress(keyAscii);
    return true;
}

bool KeyPreview::clickAtOnce(QObject *watched, QShortcutEvent *shortcut)
{
    // Qt clicks a button for its access key only 100 ms later, so an Enter
    // typed right behind Alt+U would run OK with the option chosen before.
    auto *button = qobject_cast<QAbstractButton *>(watched);
    // Ambiguous access keys, and targets that are not enabled buttons, are left to Qt.
    if (!button || shortcut->isAmbiguous() || !button->isEnabled())
        return false;
    // A checkable button takes the focus before its click.
    if (button->isCheckable())
        button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}
