#pragma once

#include <QString>

// Marks a selection as quoted mail: "> " goes in front of its first line and
// after every line break, empty lines included. A line break that ends the
// selection is dropped with its mark, so the text after the selection then
// continues on the selection's last line.
QString addForwardingChars(const QString &selection);

// Unmarks quoted mail: every ">" goes (nested marks and any other ">" too),
// runs of spaces become one, spaces next to line breaks and at both ends go.
// Line breaks and tabs stay.
QString removeForwardingChars(const QString &selection);
