#pragma once

#include <QString>

// Turns quoted or hard-wrapped mail into one running paragraph: every ">"
// goes (wherever it stands), line breaks and tabs become spaces, runs of
// spaces become one, and the ends are trimmed. The result is a single line;
// a lone CR or LF is an ordinary character and stays.
QString emailFormat(QString text);
