#pragma once

#include "frmpruner.h"

#include <vector>

// One row of the main window's menu tree: a menu, an entry or a separator.
// Object names are the menu names, so tests and the key handling find each
// entry by name.
struct MenuRow
{
    enum class Kind { Menu, Entry, Separator };

    Kind kind;
    const char *parent; // object name of the enclosing menu; nullptr for the menu bar
    const char *name;
    const char *caption;
    const char *shortcut;
    void (FrmPruner::*handler)();
    bool checkable;
};

// The whole tree, in the order it is built: each menu before its rows.
const std::vector<MenuRow> &menuTree();
