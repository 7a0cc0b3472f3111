#pragma once

#include "common/Letterhead.h"

#include <QString>

// The letterhead on top of a document: the customer's own template filled with the business details
// ("templates/temp.htm", written anew at every build), or the cached business letterhead
// ("templates/header.htm", written from the chosen template when it is missing).
class CDocumentLetterhead {
public:
    // customerTemplate: the customer's template name without ".htm"; empty for the business letterhead.
    // A name that is not a bare file name of the templates folder (a path, "..") is not followed: the
    // business letterhead stands in. A template that is missing is shown as a message and gives false,
    // so no document goes out without its letterhead. A logo whose picture is no regular file is left out.
    static bool Load(const QString& customerTemplate, QString& letterhead);
    static QString FilledTemplatePath();

private:
    static bool read(const QString& customerTemplate, const CLetterhead::Details& details, QString& letterhead);
    static bool isBareName(const QString& name);
    static bool missingTemplate(const QString& templateFile);
};
