// Entries whose commands are not built yet: they do nothing when chosen.

#include "frmpruner.h"

void FrmPruner::menuOpen_Click() {}
void FrmPruner::menuSave_Click() {}
void FrmPruner::menuPrint_Click() {}
void FrmPruner::menuReadMe_Click() {}
void FrmPruner::menuFind_Click() {}
void FrmPruner::menuFindNext_Click() {}
