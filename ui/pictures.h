#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QString>

// The program's own pictures, drawn from their SVG files at whatever size and
// pixel density they are shown, so they stay crisp at any scale.

// A picture whose ink (the dark grey #2b2b2b of its lines and letters) is
// drawn in `ink` instead, so it stands out on a dark theme's buttons as on a
// light one's. Its disabled look is the style's.
QIcon inkedIcon(const QString &svgPath, const QColor &ink);

// Whether a palette is a dark theme's: light text on dark windows.
bool isDark(const QPalette &palette);
