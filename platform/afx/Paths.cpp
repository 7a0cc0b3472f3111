/*
 * Resolves the program's two base folders, each from a text in a function-local static that a
 * setter can replace. An empty text means no replacement, so the getters then fall back to their
 * defaults.
 */
#include "platform/afx/Paths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}

QString& overrideExecutableFolder()
{
    static QString folder;
    return folder;
}

QString startFolder()
{
    // Worked out once, at the first call that finds no override; later changes of VAROX_HOME or
    // the current directory go unnoticed.
    static const QString folder = [] {
        const QString env = qEnvironmentVariable("VAROX_HOME");
        return env.isEmpty() ? QDir::currentPath() : QDir(env).absolutePath();
    }();
    return folder;
}
}

QString AfxProgramFolder()
{
    return overrideFolder().isEmpty() ? startFolder() : overrideFolder();
}

QString AfxProgramPath(const QString& relative)
{
    return QDir(AfxProgramFolder()).filePath(relative);
}

void AfxSetProgramFolder(const QString& folder)
{
    overrideFolder() = folder;
}

QString AfxExecutableFolder()
{
    if (!overrideExecutableFolder().isEmpty())
        return overrideExecutableFolder();
    // Qt knows the executable's folder only once an application object exists.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void AfxSetExecutableFolder(const QString& folder)
{
    overrideExecutableFolder() = folder;
}
