#pragma once

#include <QString>

// The program folder: the folder named by VAROX_HOME, or else the current directory at start.
// Every file the program keeps beside itself (database, templates, temporary pages) lives there.
QString AfxProgramFolder();
// A path inside the program folder ("templates/header.htm").
QString AfxProgramPath(const QString& relative);
// Tests point the program folder at their temporary folder.
void AfxSetProgramFolder(const QString& folder);
// The folder of the running executable, where the companion programs stand.
QString AfxExecutableFolder();
// Tests point it at a folder of their own; an empty text restores the executable's folder.
void AfxSetExecutableFolder(const QString& folder);
