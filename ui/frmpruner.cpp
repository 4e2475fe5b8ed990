/*
 * Main window: a menu bar, and a grey client area holding a logo, three picture buttons and the
 * document's TextBox, all placed at fixed twip positions. Menu items and buttons pass named
 * commands to the CommandFrame built on that TextBox, which also keeps the undo copy. Whenever the
 * window is shown, moved, activated or resized, the text box and buttons are placed again from the
 * outer frame size. buildMenus must run before buildControls, which looks its actions up by object
 * name. Closing asks first when typing is unsaved, then closes every window the program opened.
 */
#include "frmpruner.h"

#include "accessibility.h"
#include "dialogsupport.h"
#include "frame.h"
#include "frmabout.h"
#include "frmascii.h"
#include "frmchanges.h"
#include "pictures.h"
#include "textbox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>

namespace {

// Sizes below are in twips, 15 to the logical pixel.
constexpr int TwipsPerPixel = 15;
// Integer division truncates, so LogoWidth 2610 gives 174 pixels and ButtonHeight 675 gives 45.
constexpr int px(int twips) { return twips / TwipsPerPixel; }

constexpr int ClientWidth = 8295, ClientHeight = 7080;
constexpr int StartLeft = 1440, StartTop = 1260;
constexpr int TextBoxLeft = 180, TextBoxTop = 960, TextBoxWidth = 7935, TextBoxHeight = 5955;
constexpr int LogoLeft = 240, LogoTop = 120, LogoWidth = 2610, LogoHeight = 645;
constexpr int ButtonTop = 120, ButtonWidth = 735, ButtonHeight = 675;
// The layout keeps these distances to the outer frame's edges.
constexpr int TextBoxWidthMargin = 480, TextBoxHeightMargin = 1815;
// These are distances from the outer frame's right edge to each button's left edge: 73, 129 and
// 185 pixels.
constexpr int RemoveFromRight = 1095, ReplaceFromRight = 1935, LineLengthFromRight = 2775;
// Below an outer width of 5700 twips (380 pixels), Form_Resize hides the logo.
constexpr int LogoMinimumWidth = 5700;

// The mid grey around the controls; a dark theme's own window colour there.
const QColor Background(167, 167, 167);

// Each picture button's picture, drawn in the button's text colour.
const char *const PictureProperty = "picture";

QToolButton *pictureButton(QWidget *parent, const char *name, const QString &caption,
                           const QString &picture, QSize pictureSize)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setProperty(PictureProperty, picture);
    button->setIconSize(pictureSize);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A caption as long as "Line Length..." must fit the narrow button under
    // its picture, so the fallback for the small serif face is a condensed one.
    QFont captionFont = fontWithFallback(QStringLiteral("MS Serif"), QFontDatabase::GeneralFont, 6);
    // The condensed stretch and the zero padding below leave the caption the button's whole width.
    captionFont.setStretch(QFont::Condensed);
    button->setFont(captionFont);
    button->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"));
    // The x position of 0 is temporary, since Form_Resize sets each button's horizontal place.
    button->setGeometry(0, px(ButtonTop), px(ButtonWidth), px(ButtonHeight));
    return button;
}

} // namespace

FrmPruner::FrmPruner(Prompts &prompts, const QString &commandLineFile, QWidget *parent)
    : QMainWindow(parent),
      m_textBox(new TextBox),
      m_frame(new CommandFrame(*this, *m_textBox, prompts)),
      m_prompts(prompts)
{
    installAccessibility();
    setObjectName(QStringLiteral("frmPruner"));
    setAcceptDrops(true);
    setWindowTitle(ProgramTitle);
    setWindowIcon(QIcon(QStringLiteral(":/images/pruner.svg")));
    setFont(documentFont());
    buildMenus();
    // The menu bar keeps the desktop's face, as its menus do; the window's
    // fixed-pitch face is for the document.
    menuBar()->setFont(QApplication::font(menuBar()));
    buildControls();
    findChild<QAction *>(QStringLiteral("menu8"))->setChecked(true);

    // The menu bar's height is added so the client area gets the whole ClientHeight.
    resize(px(ClientWidth), px(ClientHeight) + menuBar()->sizeHint().height());
    move(px(StartLeft), px(StartTop));
    // The file loads only once the text box and frame are fully set up.
    loadCommandLineFile(commandLineFile);
}

FrmPruner::~FrmPruner() = default;

void FrmPruner::buildControls()
{
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    // Without auto-fill, the Window colour that followThePalette sets would not be painted behind
    // the controls.
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    m_logo = new Logo(client);
    m_logo->setObjectName(QStringLiteral("imgPruner"));
    m_logo->setGeometry(px(LogoLeft), px(LogoTop), px(LogoWidth), px(LogoHeight));
    m_logo->setPicture(QIcon(QStringLiteral(":/images/logo.svg")));
    connect(m_logo, &Logo::activated, this, &FrmPruner::imgPruner_DblClick);

    m_lineLengthButton = pictureButton(client, "cmdLineLength", tr("&Line Length..."),
                                       QStringLiteral(":/images/linelength.svg"), QSize(27, 27));
    m_replaceButton = pictureButton(client, "cmdReplace", tr("Re&place..."),
                                    QStringLiteral(":/images/replace.svg"), QSize(26, 24));
    m_removeButton = pictureButton(client, "cmdRemove", tr("&Remove..."),
                                   QStringLiteral(":/images/remove.svg"), QSize(21, 21));
    connect(m_lineLengthButton, &QToolButton::clicked, this, &FrmPruner::cmdLineLength_Click);
    connect(m_replaceButton, &QToolButton::clicked, this, &FrmPruner::cmdReplace_Click);
    connect(m_removeButton, &QToolButton::clicked, this, &FrmPruner::cmdRemove_Click);
    // This must come after the three buttons exist, since it sets their icons.
    followThePalette();

    m_textBox->setParent(client);
    m_textBox->setObjectName(QStringLiteral("txtTextBox"));
    m_textBox->setAccessibleName(tr("Document"));
    m_textBox->setGeometry(px(TextBoxLeft), px(TextBoxTop), px(TextBoxWidth), px(TextBoxHeight));
    // The handler gets keyCode by reference, so it can hand a cleared code back to the text box.
    m_textBox->onKeyDown = [this](int &keyCode, int &shift) { txtTextBox_KeyDown(keyCode, shift); };
    m_textBox->onFileDropped = [this](const QString &path) { openFile(path); };
    m_textBox->beforeOwnChange = [this] { m_frame->storeUndoCopy(); };
    // The edit area's own menu offers the program's commands, not the widget's.
    m_textBox->setContextMenuPolicy(Qt::ActionsContextMenu);
    // These actions come from buildMenus, so the edit area's context menu shares the menu bar's
    // handlers and shortcuts.
    for (const char *name : {"menuUndo", "menuCut", "menuCopy", "menuPaste", "menuSelectAll"})
        m_textBox->addAction(findChild<QAction *>(QString::fromLatin1(name)));

    setTabOrder(m_logo, m_lineLengthButton);
    setTabOrder(m_lineLengthButton, m_replaceButton);
    setTabOrder(m_replaceButton, m_removeButton);
    setTabOrder(m_removeButton, m_textBox);
    m_textBox->setFocus();
}

void FrmPruner::followThePalette()
{
    auto *client = centralWidget();
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window,
                     isDark(QApplication::palette()) ? QApplication::palette().color(QPalette::Window)
                                                     : Background);
    client->setPalette(palette);
    // Each stored picture is inked again in the button's current text colour, so the pictures
    // follow a theme switch.
    for (QToolButton *button : {m_lineLengthButton, m_replaceButton, m_removeButton})
        button->setIcon(inkedIcon(button->property(PictureProperty).toString(),
                                  button->palette().color(QPalette::ButtonText)));
}

void FrmPruner::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A desktop that switches between a light and a dark theme while the
    // program runs.
    if (event->type() == QEvent::PaletteChange && centralWidget())
        followThePalette();
}

void FrmPruner::Form_Resize()
{
    // The frame geometry includes the window manager's frame, because the margins are measured to
    // the outer edges.
    const QSize outer = frameGeometry().size();
    const int width = outer.width() * TwipsPerPixel;
    const int height = outer.height() * TwipsPerPixel;
    // A twip width of exactly 15 times the pixels gives whole-pixel results. For an outer width of
    // 600, the text box becomes 568 wide, and Remove, Replace and Line Length move to x 527, 471
    // and 415. The guards keep the sizes from going negative on a tiny frame.
    if (width > TextBoxWidthMargin)
        m_textBox->resize(px(width - TextBoxWidthMargin), m_textBox->height());
    if (height > TextBoxHeightMargin)
        m_textBox->resize(m_textBox->width(), px(height - TextBoxHeightMargin));
    m_removeButton->move(px(width - RemoveFromRight), m_removeButton->y());
    m_replaceButton->move(px(width - ReplaceFromRight), m_replaceButton->y());
    m_lineLengthButton->move(px(width - LineLengthFromRight), m_lineLengthButton->y());
    m_logo->setVisible(width >= LogoMinimumWidth);
}

void FrmPruner::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// A file dropped anywhere on the window opens as File > Open does.
void FrmPruner::dragEnterEvent(QDragEnterEvent *event)
{
    // A drag is accepted if it holds at least one local file. Otherwise no drop follows.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
}

void FrmPruner::dropEvent(QDropEvent *event)
{
    // Only the first local file among the dropped URLs is opened.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            openFile(url.toLocalFile());
            return;
        }
}

bool FrmPruner::event(QEvent *event)
{
    // The base class handles the event first, and the layout runs after it.
    const bool handled = QMainWindow::event(event);
    // The layout goes by the outer size, which the window manager's frame
    // adds to only once the window is shown and placed, without resizing it.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WindowActivate:
        Form_Resize();
        break;
    default:
        break;
    }
    return handled;
}

void FrmPruner::txtTextBox_KeyDown(int &KeyCode, int &Shift)
{
    switch (classifyKeyDown(KeyCode, Shift)) {
    case KeyDownAction::Undo:
        // KeyCode is set to 0 through the reference, so the text box's caller sees the key as
        // taken. The command then runs in place of the widget's own handling.
        KeyCode = 0;
        menuUndo_Click();
        break;
    case KeyDownAction::Paste:
        KeyCode = 0;
        menuPaste_Click();
        break;
    case KeyDownAction::Cut:
        KeyCode = 0;
        menuCut_Click();
        break;
    case KeyDownAction::StoreUndoCopy:
        // For this kind of key the frame is told typing happens, and the key is still left to the
        // text box.
        m_frame->typing();
        break;
    case KeyDownAction::LeaveToControl:
        break;
    }
}

void FrmPruner::menuUndo_Click()
{
    m_frame->undo();
}

void FrmPruner::Form_Unload(int &Cancel)
{
    // The quit question is asked only when the frame reports unsaved typing.
    if (!m_frame->hasUnsavedTyping())
        return;
    const QString question = tr("You haven't saved this file. Are you sure you want to quit?");
    if (!m_prompts.question(this, ProgramTitle, question))
        Cancel = 1;
}

void FrmPruner::closeEvent(QCloseEvent *event)
{
    int Cancel = 0;
    Form_Unload(Cancel);
    if (Cancel) {
        event->ignore();
        return;
    }
    // Ending the program ends every window it opened.
    for (QWidget *window : findChildren<QWidget *>()) {
        if (window->isWindow())
            window->close();
    }
    event->accept();
}

void FrmPruner::exit_Click()
{
    close();
}

// The formatting commands: each runs its declaration (formatting/commands.cpp).

void FrmPruner::run(const char *name)
{
    // Each handler below differs only in the command name it looks up and runs.
    m_frame->run(command(name));
}

void FrmPruner::menuLineLength_Click() { run("wrap"); }
void FrmPruner::menuWebFormat_Click() { run("web-format"); }
void FrmPruner::menuWebParagraphs_Click() { run("web-paragraphs"); }
void FrmPruner::menuRemoveTags_Click() { run("remove-tags"); }
void FrmPruner::menuEmailFormat_Click() { run("email-format"); }
void FrmPruner::menuEmailParagraphs_Click() { run("email-paragraphs"); }
void FrmPruner::menuForward_Click() { run("quote"); }
void FrmPruner::menuRemoveForward_Click() { run("unquote"); }
void FrmPruner::menuChangeCase_Click() { run("case"); }
void FrmPruner::menuRemove_Click() { run("remove"); }
void FrmPruner::menuReplace_Click() { run("replace"); }
void FrmPruner::menuRewrap_Click() { run("rewrap"); }
void FrmPruner::menuStraighten_Click() { run("straighten"); }
void FrmPruner::menuDehyphenate_Click() { run("dehyphenate"); }
void FrmPruner::menuHtmlToText_Click() { run("html-to-text"); }

void FrmPruner::menuShowChanges_Click()
{
    // When no Show Changes window is open to bring forward, a new one is built on the same frame
    // and text box.
    if (!bringOpenWindowToFront<FrmChanges>(*this))
        (new FrmChanges(*this, *m_frame, *m_textBox))->show();
}

// The windows that never touch the document: one of each at a time.

void FrmPruner::aboutPruner_Click()
{
    if (!bringOpenWindowToFront<FrmAbout>(*this))
        (new FrmAbout(*this))->show();
}

void FrmPruner::menuAscii_Click()
{
    if (!bringOpenWindowToFront<FrmAscii>(*this))
        (new FrmAscii(*this))->show();
}

// The picture buttons and the logo's double-click reuse the menu handlers, so both routes run the
// same command.
void FrmPruner::cmdLineLength_Click()
{
    menuLineLength_Click();
}

void FrmPruner::cmdReplace_Click()
{
    menuReplace_Click();
}

void FrmPruner::cmdRemove_Click()
{
    menuRemove_Click();
}

void FrmPruner::imgPruner_DblClick()
{
    aboutPruner_Click();
}
