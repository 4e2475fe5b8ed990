#pragma once

#include <QLocale>
#include <QString>

// The window in the user's language: Qt's own dialogs and buttons from the
// system's Qt translations, and the program's own texts from the translation
// built with it (beside the program in the build tree, in share/pruner once
// installed). Where none matches the locale, every text stays in English.
// Once, before the first window is made. `folder`, where given, is where the
// program's own translation is looked for instead.
void installTranslations(const QLocale &locale = QLocale(), const QString &folder = QString());
