#pragma once

#include <QString>

class QPrinter;

// Prints a document text as lines in the printer's default font, as many
// copies as the print dialog asked for, in one job, each copy starting on a
// page of its own: one copy after another when the copies are collated, else
// each page as often as there are copies. Only the pages of the range the
// dialog chose are printed. The copies are made here, so the printer's own
// copy count is set to 1 first: left as it was, each copy would come out n
// times n. A full page continues on the next one; long lines are not
// wrapped. False when the printer fails.
bool printText(QPrinter &printer, const QString &text);
