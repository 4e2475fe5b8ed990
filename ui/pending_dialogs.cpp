// Entries whose commands are not built yet: they do nothing when chosen.

#include "frmpruner.h"

void FrmPruner::menuChangeCase_Click() {}
void FrmPruner::menuRemove_Click() {}
void FrmPruner::menuReplace_Click() {}
void FrmPruner::menuAscii_Click() {}
void FrmPruner::aboutPruner_Click() {}
