// Entries whose commands are not built yet: they do nothing when chosen.

#include "frmpruner.h"

void FrmPruner::menuEmailParagraphs_Click() {}
void FrmPruner::menuForward_Click() {}
void FrmPruner::menuRemoveForward_Click() {}
