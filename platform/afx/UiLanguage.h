#pragma once

#include <QLocale>

// The language the user interface speaks whatever the system's locale: Hebrew (Israel). Date
// controls name their months and days in it, and Qt's own texts (its buttons, context menus and
// calendar) are translated into it once AfxInstallQtTranslations has run.
QLocale AfxUiLocale();

// Loads Qt's own translations for the interface's language; false when they are not installed.
// Call once after the application object exists.
bool AfxInstallQtTranslations();
