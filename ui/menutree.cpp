// The menu tree of the main window, as one table.

#include "menutree.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace {

using Kind = MenuRow::Kind;
// Names the last field of a row; only the six font-size entries pass it.
constexpr bool Checkable = true;

// Rows are built in order, so every menu row must come before any row naming it as parent:
// buildMenus looks a parent up by object name among the window's children at the moment it reaches
// the row. Captions are marked with QT_TRANSLATE_NOOP in the MenuTree context so translation tools
// collect them, and are translated only when built. Menu names must differ from one another, since
// the lookup takes a single match; separators carry names too, so every row can be found by name.
const std::vector<MenuRow> MenuTree = {
    {Kind::Menu, nullptr, "filemenu", QT_TRANSLATE_NOOP("MenuTree", "&File"), nullptr, nullptr, false},
    {Kind::Entry, "filemenu", "menuOpen", QT_TRANSLATE_NOOP("MenuTree", "&Open..."), "Ctrl+O", &FrmPruner::menuOpen_Click, false},
    {Kind::Entry, "filemenu", "menuSave", QT_TRANSLATE_NOOP("MenuTree", "&Save As..."), "Ctrl+S", &FrmPruner::menuSave_Click, false},
    {Kind::Entry, "filemenu", "menuPrint", QT_TRANSLATE_NOOP("MenuTree", "&Print..."), "Ctrl+P", &FrmPruner::menuPrint_Click, false},
    {Kind::Entry, "filemenu", "menuReadMe", QT_TRANSLATE_NOOP("MenuTree", "View &ReadMe..."), nullptr, &FrmPruner::menuReadMe_Click, false},
    {Kind::Separator, "filemenu", "menuBreak1", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "filemenu", "aboutPruner", QT_TRANSLATE_NOOP("MenuTree", "&About Pruner..."), nullptr, &FrmPruner::aboutPruner_Click, false},
    {Kind::Separator, "filemenu", "menuBreak2", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "filemenu", "exit", QT_TRANSLATE_NOOP("MenuTree", "E&xit"), nullptr, &FrmPruner::exit_Click, false},

    {Kind::Menu, nullptr, "menuEdit", QT_TRANSLATE_NOOP("MenuTree", "&Edit"), nullptr, nullptr, false},
    {Kind::Entry, "menuEdit", "menuUndo", QT_TRANSLATE_NOOP("MenuTree", "&Undo"), "Ctrl+Z", &FrmPruner::menuUndo_Click, false},
    {Kind::Separator, "menuEdit", "menuBreak3", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuEdit", "menuCut", QT_TRANSLATE_NOOP("MenuTree", "Cu&t"), "Ctrl+X", &FrmPruner::menuCut_Click, false},
    {Kind::Entry, "menuEdit", "menuCopy", QT_TRANSLATE_NOOP("MenuTree", "&Copy"), "Ctrl+C", &FrmPruner::menuCopy_Click, false},
    {Kind::Entry, "menuEdit", "menuPaste", QT_TRANSLATE_NOOP("MenuTree", "&Paste"), "Ctrl+V", &FrmPruner::menuPaste_Click, false},
    {Kind::Entry, "menuEdit", "menuSelectAll", QT_TRANSLATE_NOOP("MenuTree", "Select &All  "), "Ctrl+A", &FrmPruner::menuSelectAll_Click, false},
    {Kind::Entry, "menuEdit", "menuClear", QT_TRANSLATE_NOOP("MenuTree", "C&lear"), nullptr, &FrmPruner::menuClear_Click, false},
    {Kind::Separator, "menuEdit", "menuBreak4", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuEdit", "menuFind", QT_TRANSLATE_NOOP("MenuTree", "&Find..."), "Ctrl+F", &FrmPruner::menuFind_Click, false},
    {Kind::Entry, "menuEdit", "menuFindNext", QT_TRANSLATE_NOOP("MenuTree", "Find &Next"), "Ctrl+G", &FrmPruner::menuFindNext_Click, false},
    {Kind::Entry, "menuEdit", "menuReplace", QT_TRANSLATE_NOOP("MenuTree", "R&eplace..."), "Ctrl+H", &FrmPruner::menuReplace_Click, false},
    {Kind::Separator, "menuEdit", "menuBreak7", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuEdit", "menuLineLength", QT_TRANSLATE_NOOP("MenuTree", "&Line Length..."), "Ctrl+L", &FrmPruner::menuLineLength_Click, false},
    {Kind::Entry, "menuEdit", "menuRemove", QT_TRANSLATE_NOOP("MenuTree", "&Remove..."), "Ctrl+R", &FrmPruner::menuRemove_Click, false},
    {Kind::Separator, "menuEdit", "menuBreak5", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuEdit", "menuChangeCase", QT_TRANSLATE_NOOP("MenuTree", "C&hange Case..."), nullptr, &FrmPruner::menuChangeCase_Click, false},

    {Kind::Menu, nullptr, "menuSpecial", QT_TRANSLATE_NOOP("MenuTree", "&Special"), nullptr, nullptr, false},
    {Kind::Menu, "menuSpecial", "menuWebPage", QT_TRANSLATE_NOOP("MenuTree", "&Web Page"), nullptr, nullptr, false},
    {Kind::Entry, "menuWebPage", "menuWebFormat", QT_TRANSLATE_NOOP("MenuTree", "&Format"), nullptr, &FrmPruner::menuWebFormat_Click, false},
    {Kind::Entry, "menuWebPage", "menuWebParagraphs", QT_TRANSLATE_NOOP("MenuTree", "Format With &Paragraphs"), "Ctrl+W", &FrmPruner::menuWebParagraphs_Click, false},
    {Kind::Separator, "menuWebPage", "menuBreak9", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuWebPage", "menuRemoveTags", QT_TRANSLATE_NOOP("MenuTree", "&Remove Tags"), nullptr, &FrmPruner::menuRemoveTags_Click, false},
    {Kind::Menu, "menuSpecial", "menuEmail", QT_TRANSLATE_NOOP("MenuTree", "&E-Mail"), nullptr, nullptr, false},
    {Kind::Entry, "menuEmail", "menuEmailFormat", QT_TRANSLATE_NOOP("MenuTree", "&Format"), nullptr, &FrmPruner::menuEmailFormat_Click, false},
    {Kind::Entry, "menuEmail", "menuEmailParagraphs", QT_TRANSLATE_NOOP("MenuTree", "Format With &Paragraphs"), "Ctrl+E", &FrmPruner::menuEmailParagraphs_Click, false},
    {Kind::Separator, "menuEmail", "menuBreak6", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuEmail", "menuForward", QT_TRANSLATE_NOOP("MenuTree", "Add Forwarding &Chars"), nullptr, &FrmPruner::menuForward_Click, false},
    {Kind::Entry, "menuEmail", "menuRemoveForward", QT_TRANSLATE_NOOP("MenuTree", "&Remove Forwarding Chars"), nullptr, &FrmPruner::menuRemoveForward_Click, false},
    {Kind::Menu, "menuSpecial", "menuFontMain", QT_TRANSLATE_NOOP("MenuTree", "&Font"), nullptr, nullptr, false},
    {Kind::Entry, "menuFontMain", "menu2", QT_TRANSLATE_NOOP("MenuTree", "2 &Point    "), "F1", &FrmPruner::menu2_Click, Checkable},
    {Kind::Entry, "menuFontMain", "menu4", QT_TRANSLATE_NOOP("MenuTree", "&4 Point    "), "F2", &FrmPruner::menu4_Click, Checkable},
    {Kind::Entry, "menuFontMain", "menu6", QT_TRANSLATE_NOOP("MenuTree", "&6 Point    "), "F3", &FrmPruner::menu6_Click, Checkable},
    {Kind::Entry, "menuFontMain", "menu8", QT_TRANSLATE_NOOP("MenuTree", "&8 Point    "), "F4", &FrmPruner::menu8_Click, Checkable},
    {Kind::Entry, "menuFontMain", "menu10", QT_TRANSLATE_NOOP("MenuTree", "&10 Point    "), "F5", &FrmPruner::menu10_Click, Checkable},
    {Kind::Entry, "menuFontMain", "menu12", QT_TRANSLATE_NOOP("MenuTree", "1&2 Point    "), "F6", &FrmPruner::menu12_Click, Checkable},
    {Kind::Separator, "menuSpecial", "menuBreak8", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuSpecial", "menuAscii", QT_TRANSLATE_NOOP("MenuTree", "&ASCII Table..."), nullptr, &FrmPruner::menuAscii_Click, false},

    {Kind::Menu, nullptr, "menuTidy", QT_TRANSLATE_NOOP("MenuTree", "&Tidy"), nullptr, nullptr, false},
    {Kind::Entry, "menuTidy", "menuRewrap", QT_TRANSLATE_NOOP("MenuTree", "&Rewrap Quoted Mail..."), nullptr, &FrmPruner::menuRewrap_Click, false},
    {Kind::Entry, "menuTidy", "menuStraighten", QT_TRANSLATE_NOOP("MenuTree", "&Straighten Typography"), nullptr, &FrmPruner::menuStraighten_Click, false},
    {Kind::Entry, "menuTidy", "menuDehyphenate", QT_TRANSLATE_NOOP("MenuTree", "Re&join Hyphenated Words"), nullptr, &FrmPruner::menuDehyphenate_Click, false},
    {Kind::Entry, "menuTidy", "menuHtmlToText", QT_TRANSLATE_NOOP("MenuTree", "&Web Page to Text..."), nullptr, &FrmPruner::menuHtmlToText_Click, false},
    {Kind::Separator, "menuTidy", "menuBreak10", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuTidy", "menuShowChanges", QT_TRANSLATE_NOOP("MenuTree", "Show &Changes"), "Ctrl+D", &FrmPruner::menuShowChanges_Click, false},
};

} // namespace

// Gives the same table buildMenus reads, so callers can walk the tree without the widgets; the
// reference stays valid for the program's run, as the table is a namespace-scope object.
const std::vector<MenuRow> &menuTree()
{
    return MenuTree;
}

// Turns each row into a Qt object under the window: menus go on the menu bar or into their parent
// menu, separators and entries into their parent menu. It runs once the window exists; a second
// run would add every menu again, as nothing here checks for an existing one.
void FrmPruner::buildMenus()
{
    for (const MenuRow &row : MenuTree) {
        const QString name = QString::fromLatin1(row.name);
        // A null parent means the menu bar. A menu's object name is set right after it is created,
        // before any later row looks it up.
        QMenu *parent = row.parent ? findChild<QMenu *>(QString::fromLatin1(row.parent)) : nullptr;
        // translate looks the source caption up in the MenuTree context and gives the caption
        // itself when there is no translation.
        const QString caption = QCoreApplication::translate("MenuTree", row.caption);
        QAction *action = nullptr;
        switch (row.kind) {
        case Kind::Menu: {
            QMenu *menu = parent ? parent->addMenu(caption)
                                 : menuBar()->addMenu(caption);
            menu->setObjectName(name);
            // The menu's own action stands for it in the parent; it gets the row's name below as
            // well, so the menu and its action share one name, and findChild for a QMenu still
            // finds only the menu.
            action = menu->menuAction();
            break;
        }
        case Kind::Separator:
            action = parent->addSeparator();
            break;
        case Kind::Entry:
            action = parent->addAction(caption);
            if (row.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            action->setCheckable(row.checkable);
            // The handler is a pointer to a FrmPruner member, connected with this window as
            // receiver, so it runs on the window and the connection ends when the window is
            // destroyed; triggered's checked flag is dropped, as the handlers take no arguments.
            connect(action, &QAction::triggered, this, row.handler);
            break;
        }
        // Every row, separators included, gets its name here, so each action can be found by name.
        action->setObjectName(name);
    }
}
