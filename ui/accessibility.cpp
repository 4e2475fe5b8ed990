/*
 * Supplies Qt's accessibility layer with interfaces of its own for menu entries, the Logo widget
 * and the TextBox, through one factory that installAccessibility registers a single time. The
 * factory picks by class name, and an action gets an interface only while a menu or menu bar lists
 * it. The text interface keeps two coordinate systems apart: offsets a screen reader sees, where a
 * line break is one character, and document positions with CR LF, converting through
 * TextBox::readingOffset and positionOfReadingOffset at every read and edit. The Logo methods
 * redraw its icon at the current pixel ratio and turn a double click, Enter, Return or Space into
 * activated.
 */
#include "accessibility.h"

#include "linebreaks.h"
#include "textbox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// Example: "Save &As" reads "Save As" and "R&&D" reads "R&D"; literal pairs are parked on the \x1f
// control character while the single ampersands are removed.
QString withoutAccessKey(QString caption)
{
    // "&&" is a literal ampersand; a single one marks the access key.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x1f"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x1f'), QLatin1Char('&'));
    return caption;
}

// A menu entry as Qt presents one, but named by its caption without the
// access key and without the blanks around it: a few captions end in blanks
// that once made room before the shortcut column, which a screen reader would
// otherwise read out or trip over.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // Both pointers are QPointers, so isValid turns false once the owner or the action is
    // destroyed.
    MenuEntryAccessible(QWidget *owner, QAction *action) : m_owner(owner), m_action(action) {}

    bool isValid() const override { return m_owner && m_action; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override
    {
        return m_owner ? m_owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_owner.data());
    }
    QAccessibleInterface *child(int index) const override
    {
        // The entry's only possible child is its submenu, at index 0.
        return index == 0 && m_action->menu()
            ? QAccessible::queryAccessibleInterface(m_action->menu())
            : nullptr;
    }
    int childCount() const override { return m_action->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && m_action->menu() && child->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *menu = child(0);
        // Hit-tests only the submenu's rectangle; a point on the entry itself gives nullptr.
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return withoutAccessKey(m_action->text()).trimmed();
        if (t == QAccessible::Accelerator)
            return m_action->shortcut().toString(QKeySequence::NativeText);
        return QString();
    }
    // Names come from the action, so a screen reader cannot rename an entry.
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        // actionGeometry is in the owner's coordinates; it is moved by the owner's screen position
        // because Qt's accessibility works in screen coordinates.
        if (auto *bar = qobject_cast<QMenuBar *>(m_owner.data()))
            return bar->actionGeometry(m_action).translated(bar->mapToGlobal(QPoint(0, 0)));
        if (auto *menu = qobject_cast<QMenu *>(m_owner.data()))
            return menu->actionGeometry(m_action).translated(menu->mapToGlobal(QPoint(0, 0)));
        return QRect();
    }
    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_owner->isVisible() || !m_action->isVisible())
            s.invisible = true;
        const auto *menu = qobject_cast<QMenu *>(m_owner.data());
        const auto *bar = qobject_cast<QMenuBar *>(m_owner.data());
        // The highlighted entry of its menu or menu bar counts as focused.
        if ((menu && menu->activeAction() == m_action) || (bar && bar->activeAction() == m_action))
            s.focused = true;
        // Separators are reported disabled whatever the action's enabled flag says.
        if (m_action->isSeparator() || !m_action->isEnabled())
            s.disabled = true;
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        s.hasPopup = m_action->menu() != nullptr;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        if (m_action->isSeparator())
            return {};
        // A submenu entry offers showMenu, any other entry press; separators offer nothing.
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &name) override
    {
        // Disabled entries ignore every action.
        if (!m_action->isEnabled())
            return;
        if (name == pressAction()) {
            m_action->trigger();
        } else if (name == showMenuAction() && m_action->menu()) {
            // showMenu toggles: an open submenu closes, a closed one is made the owner's active
            // action.
            if (m_action->menu()->isVisible()) {
                m_action->menu()->hide();
            } else if (auto *bar = qobject_cast<QMenuBar *>(m_owner.data())) {
                bar->setActiveAction(m_action);
            } else if (auto *menu = qobject_cast<QMenu *>(m_owner.data())) {
                menu->setActiveAction(m_action);
            }
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QWidget> m_owner;
    QPointer<QAction> m_action;
};

// The logo: an image whose press action shows About, as a double click does.
class LogoAccessible : public QAccessibleWidget
{
public:
    // Reported with the Graphic role rather than a label's.
    explicit LogoAccessible(Logo *logo) : QAccessibleWidget(logo, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        // Qt's own name wins when set; only an empty name falls back to the program's name.
        if (!own.isEmpty() || t != QAccessible::Name)
            return own;
        return QStringLiteral("Pruner");
    }
    QStringList actionNames() const override
    {
        // Press comes first, ahead of the widget's own actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            static_cast<Logo *>(widget())->activate();
        else
            QAccessibleWidget::doAction(name);
    }
};

// The edit area: editable text that reads as the user sees it, each line
// break one "\n".
class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit TextBoxAccessible(TextBox *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Exposes the text and editable-text interfaces; any other type goes to the base class.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Added to the widget's state so readers treat it as a multi-line editor with selectable
        // text.
        state.editable = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // Only one selection, index 0, exists, and only while something is selected; both ends go
        // through offset, so they are reading offsets.
        if (index == 0 && box()->SelLength() > 0) {
            *start = offset(box()->SelStart());
            *end = offset(box()->SelStart() + box()->SelLength());
        }
    }
    int selectionCount() const override { return box()->SelLength() > 0 ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Collapses the selection onto the caret, leaving the caret where it is.
    void removeSelection(int) override { box()->select(box()->caret(), box()->caret()); }
    void setSelection(int, int start, int end) override
    {
        // The index is ignored as the box has a single selection; reading offsets are turned back
        // into document positions.
        box()->select(position(start), position(end));
    }
    int cursorPosition() const override { return offset(box()->caret()); }
    void setCursorPosition(int at) override { box()->select(position(at), position(at)); }
    QString text(int start, int end) const override
    {
        return TextBox::readingText(box()->Text(), position(start), position(end));
    }
    // The reading offset of the document's end, so each CR LF counts once.
    int characterCount() const override { return offset(int(box()->Text().size())); }

    // A line is the document's, up to its CR LF, read with its "\n"; Qt's
    // own reading of a line would be the whole text.
    QString textAtOffset(int at, QAccessible::TextBoundaryType type, int *start,
                         int *end) const override
    {
        if (!isLine(type))
            return QAccessibleTextInterface::textAtOffset(at, type, start, end);
        // Out-of-range offsets are clamped before conversion, so the end offset reads the last
        // line.
        return lineAt(position(std::clamp(at, 0, characterCount())), start, end);
    }
    QString textBeforeOffset(int at, QAccessible::TextBoundaryType type, int *start,
                             int *end) const override
    {
        if (!isLine(type))
            return QAccessibleTextInterface::textBeforeOffset(at, type, start, end);
        // The current line's start is found first; at 0 there is no earlier line and both offsets
        // become -1. Otherwise one offset before that start lies on the previous line's break, and
        // lineAt returns that line.
        int lineStart = 0;
        lineAt(position(std::clamp(at, 0, characterCount())), &lineStart, end);
        if (lineStart == 0) {
            *start = *end = -1;
            return QString();
        }
        return lineAt(position(lineStart - 1), start, end);
    }
    QString textAfterOffset(int at, QAccessible::TextBoundaryType type, int *start,
                            int *end) const override
    {
        if (!isLine(type))
            return QAccessibleTextInterface::textAfterOffset(at, type, start, end);
        int lineEnd = 0;
        lineAt(position(std::clamp(at, 0, characterCount())), start, &lineEnd);
        // The current line's end is the next line's start; at or past the end of the text there is
        // no next line.
        if (lineEnd >= characterCount()) {
            *start = *end = -1;
            return QString();
        }
        return lineAt(position(lineEnd), start, end);
    }
    QRect characterRect(int at) const override
    {
        // Viewport coordinates are mapped to the screen, as Qt's accessibility expects.
        const QRect place = box()->characterRect(position(at));
        return QRect(box()->viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = box()->viewport()->mapFromGlobal(point);
        // A point outside the viewport gives -1.
        return box()->viewport()->rect().contains(local) ? offset(box()->positionAt(local)) : -1;
    }
    void scrollToSubstring(int, int) override {}
    // No formatting runs: one empty attribute run spans the whole text.
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // An assistive tool's edit goes in as a paste does.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int at, const QString &text) override { replaceText(at, at, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        // The box's beforeOwnChange hook runs first when one is set.
        if (box()->beforeOwnChange)
            box()->beforeOwnChange();
        const int from = position(start);
        // The span is converted to document positions, and the inserted text passes through
        // withDocumentLineBreaks before replace.
        box()->replace(from, position(end) - from, withDocumentLineBreaks(text));
    }

private:
    static bool isLine(QAccessible::TextBoundaryType type)
    {
        return type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary;
    }
    // The line holding document position `at`, and its reading offsets.
    QString lineAt(int at, int *start, int *end) const
    {
        const QString &text = box()->Text();
        // Example on "ab\r\ncd": at 1 finds no earlier break and the break at 2, giving 0 to 4,
        // read as ab with its newline; at 4 finds the break before it and none after, giving 4 to
        // 6, cd.
        const qsizetype before = QStringView(text).left(at).lastIndexOf(u"\r\n");
        const qsizetype after = text.indexOf(QStringLiteral("\r\n"), at);
        // A line's end includes its CR LF; the last line ends at the end of the text.
        const int from = before < 0 ? 0 : int(before) + 2;
        const int to = after < 0 ? int(text.size()) : int(after) + 2;
        *start = offset(from);
        *end = offset(to);
        return TextBox::readingText(text, from, to);
    }
    TextBox *box() const { return static_cast<TextBox *>(widget()); }
    int offset(int at) const { return TextBox::readingOffset(box()->Text(), at); }
    int position(int at) const { return TextBox::positionOfReadingOffset(box()->Text(), at); }
};

QAccessibleInterface *programInterfaces(const QString &className, QObject *object)
{
    // Qt passes each object's class name; a null return leaves the object to Qt's own interfaces.
    if (className == QLatin1String("Logo"))
        return new LogoAccessible(static_cast<Logo *>(object));
    if (className == QLatin1String("TextBox"))
        return new TextBoxAccessible(static_cast<TextBox *>(object));
    if (className != QLatin1String("QAction"))
        return nullptr;
    // The menu or menu bar that holds the entry; an entry outside every menu
    // (a context menu's, while none is open) is left to Qt.
    auto *action = static_cast<QAction *>(object);
    // The first menu or menu bar among the action's associated objects that still lists it becomes
    // the owner.
    for (QObject *holder : action->associatedObjects()) {
        auto *widget = qobject_cast<QWidget *>(holder);
        if ((qobject_cast<QMenu *>(widget) || qobject_cast<QMenuBar *>(widget))
            && widget->actions().contains(action))
            return new MenuEntryAccessible(widget, action);
    }
    return nullptr;
}

} // namespace

Logo::Logo(QWidget *parent) : QLabel(parent)
{
    // Tab focus only, so the keyboard can reach it while a click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
}

void Logo::setPicture(const QIcon &picture)
{
    m_picture = picture;
    drawPicture();
}

void Logo::drawPicture()
{
    // Rendered at the widget's current size and pixel ratio.
    setPixmap(m_picture.pixmap(size(), devicePixelRatioF()));
}

void Logo::paintEvent(QPaintEvent *event)
{
    // Moving to a screen of another density changes the ratio; the pixmap is redrawn before
    // painting rather than scaled.
    if (!m_picture.isNull() && pixmap().devicePixelRatio() != devicePixelRatioF())
        drawPicture();
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Reached by the keyboard, it shows where the focus is.
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    // initFrom gives the widget's rectangle, palette and state, so the frame surrounds the whole
    // logo.
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void Logo::mouseDoubleClickEvent(QMouseEvent *)
{
    activate();
}

void Logo::keyPressEvent(QKeyEvent *event)
{
    // Enter, Return and Space activate; every other key goes to QLabel.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Space) {
        activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

void installAccessibility()
{
    // The flag keeps a second call from registering the factory again.
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(programInterfaces);
    installed = true;
}
