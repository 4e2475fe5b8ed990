#pragma once

#include <QString>

class QPrinter;

// Prints a document text as lines in the printer's default font, as many
// copies as the print dialog asked for, one after another in one job, each
// starting on a page of its own. The copies are made here, so the printer's
// own copy count is set to 1 first: left as it was, each copy would come out
// n times n. A full page continues on the next one; long lines are not
// wrapped. False when the printer fails.
bool printText(QPrinter &printer, const QString &text);
