// The menu tree of the main window, as one table.

#include "menutree.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

using Kind = MenuRow::Kind;
constexpr bool Checkable = true;

const std::vector<MenuRow> MenuTree = {
    {Kind::Menu, nullptr, "filemenu", "&File", nullptr, nullptr, false},
    {Kind::Entry, "filemenu", "menuOpen", "&Open...", "Ctrl+O", &FrmPruner::menuOpen_Click, false},
    {Kind::Entry, "filemenu", "menuSave", "&Save As...", "Ctrl+S", &FrmPruner::menuSave_Click, false},
    {Kind::Entry, "filemenu", "menuPrint", "&Print...", "Ctrl+P", &FrmPruner::menuPrint_Click, false},
    {Kind::Entry, "filemenu", "menuReadMe", "View &ReadMe...", nullptr, &FrmPruner::menuReadMe_Click, false},
    {Kind::Separator, "filemenu", "menuBreak1", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "filemenu", "aboutPruner", "&About Pruner...", nullptr, &FrmPruner::aboutPruner_Click, false},
    {Kind::Separator, "filemenu", "menuBreak2", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "filemenu", "exit", "E&xit", nullptr, &FrmPruner::exit_Click, false},

    {Kind::Menu, nullptr, "menuEdit", "&Edit", nullptr, nullptr, false},
    {Kind::Entry, "menuEdit", "menuUndo", "&Undo", "Ctrl+Z", &FrmPruner::menuUndo_Click, false},
    {Kind::Separator, "menuEdit", "menuBreak3", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuEdit", "menuCut", "Cu&t", "Ctrl+X", &FrmPruner::menuCut_Click, false},
    {Kind::Entry, "menuEdit", "menuCopy", "&Copy", "Ctrl+C", &FrmPruner::menuCopy_Click, false},
    {Kind::Entry, "menuEdit", "menuPaste", "&Paste", "Ctrl+V", &FrmPruner::menuPaste_Click, false},
    {Kind::Entry, "menuEdit", "menuSelectAll", "Select &All  ", "Ctrl+A", &FrmPruner::menuSelectAll_Click, false},
    {Kind::Entry, "menuEdit", "menuClear", "C&lear", nullptr, &FrmPruner::menuClear_Click, false},
    {Kind::Separator, "menuEdit", "menuBreak4", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuEdit", "menuFind", "&Find...", "Ctrl+F", &FrmPruner::menuFind_Click, false},
    {Kind::Entry, "menuEdit", "menuFindNext", "Find &Next", "Ctrl+G", &FrmPruner::menuFindNext_Click, false},
    {Kind::Entry, "menuEdit", "menuReplace", "R&eplace...", "Ctrl+H", &FrmPruner::menuReplace_Click, false},
    {Kind::Separator, "menuEdit", "menuBreak7", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuEdit", "menuLineLength", "&Line Length...", "Ctrl+L", &FrmPruner::menuLineLength_Click, false},
    {Kind::Entry, "menuEdit", "menuRemove", "&Remove...", "Ctrl+R", &FrmPruner::menuRemove_Click, false},
    {Kind::Separator, "menuEdit", "menuBreak5", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuEdit", "menuChangeCase", "C&hange Case...", nullptr, &FrmPruner::menuChangeCase_Click, false},

    {Kind::Menu, nullptr, "menuSpecial", "&Special", nullptr, nullptr, false},
    {Kind::Menu, "menuSpecial", "menuWebPage", "&Web Page", nullptr, nullptr, false},
    {Kind::Entry, "menuWebPage", "menuWebFormat", "&Format", nullptr, &FrmPruner::menuWebFormat_Click, false},
    {Kind::Entry, "menuWebPage", "menuWebParagraphs", "Format With &Paragraphs", "Ctrl+W", &FrmPruner::menuWebParagraphs_Click, false},
    {Kind::Separator, "menuWebPage", "menuBreak9", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuWebPage", "menuRemoveTags", "&Remove Tags", nullptr, &FrmPruner::menuRemoveTags_Click, false},
    {Kind::Menu, "menuSpecial", "menuEmail", "&E-Mail", nullptr, nullptr, false},
    {Kind::Entry, "menuEmail", "menuEmailFormat", "&Format", nullptr, &FrmPruner::menuEmailFormat_Click, false},
    {Kind::Entry, "menuEmail", "menuEmailParagraphs", "Format With &Paragraphs", "Ctrl+E", &FrmPruner::menuEmailParagraphs_Click, false},
    {Kind::Separator, "menuEmail", "menuBreak6", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuEmail", "menuForward", "Add Forwarding &Chars", nullptr, &FrmPruner::menuForward_Click, false},
    {Kind::Entry, "menuEmail", "menuRemoveForward", "&Remove Forwarding Chars", nullptr, &FrmPruner::menuRemoveForward_Click, false},
    {Kind::Menu, "menuSpecial", "menuFontMain", "&Font", nullptr, nullptr, false},
    {Kind::Entry, "menuFontMain", "menu2", "2 &Point    ", "F1", &FrmPruner::menu2_Click, Checkable},
    {Kind::Entry, "menuFontMain", "menu4", "&4 Point    ", "F2", &FrmPruner::menu4_Click, Checkable},
    {Kind::Entry, "menuFontMain", "menu6", "&6 Point    ", "F3", &FrmPruner::menu6_Click, Checkable},
    {Kind::Entry, "menuFontMain", "menu8", "&8 Point    ", "F4", &FrmPruner::menu8_Click, Checkable},
    {Kind::Entry, "menuFontMain", "menu10", "&10 Point    ", "F5", &FrmPruner::menu10_Click, Checkable},
    {Kind::Entry, "menuFontMain", "menu12", "1&2 Point    ", "F6", &FrmPruner::menu12_Click, Checkable},
    {Kind::Separator, "menuSpecial", "menuBreak8", nullptr, nullptr, nullptr, false},
    {Kind::Entry, "menuSpecial", "menuAscii", "&ASCII Table...", nullptr, &FrmPruner::menuAscii_Click, false},
};

} // namespace

const std::vector<MenuRow> &menuTree()
{
    return MenuTree;
}

void FrmPruner::buildMenus()
{
    for (const MenuRow &row : MenuTree) {
        const QString name = QString::fromLatin1(row.name);
        QMenu *parent = row.parent ? findChild<QMenu *>(QString::fromLatin1(row.parent)) : nullptr;
        QAction *action = nullptr;
        switch (row.kind) {
        case Kind::Menu: {
            QMenu *menu = parent ? parent->addMenu(QString::fromLatin1(row.caption))
                                 : menuBar()->addMenu(QString::fromLatin1(row.caption));
            menu->setObjectName(name);
            action = menu->menuAction();
            break;
        }
        case Kind::Separator:
            action = parent->addSeparator();
            break;
        case Kind::Entry:
            action = parent->addAction(QString::fromLatin1(row.caption));
            if (row.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            action->setCheckable(row.checkable);
            connect(action, &QAction::triggered, this, row.handler);
            break;
        }
        action->setObjectName(name);
    }
}
