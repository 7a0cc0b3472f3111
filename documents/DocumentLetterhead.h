#pragma once

#include "common/Letterhead.h"

#include <QString>

// The letterhead on top of a document: the customer's own template filled with the business details
// ("templates/temp.htm", written anew at every build), or the business letterhead ("templates/header.htm", made
// from the office's chosen template and rewritten whenever the template or the details changed).
class CDocumentLetterhead {
public:
    // customerTemplate: the customer's template name without ".htm"; empty for the business letterhead.
    // A name that is not a bare file name of the templates folder (a path, "..") is not followed: the
    // business letterhead stands in. A template that is missing is shown as a message and gives false,
    // so no document goes out without its letterhead; business details that cannot be read give false too. A logo
    // whose picture is no regular file is left out.
    static bool Load(const QString& customerTemplate, QString& letterhead);
    static QString FilledTemplatePath();

private:
    static bool read(const QString& customerTemplate, const CLetterhead::Details& details, QString& letterhead);
    static bool isBareName(const QString& name);
    static bool missingTemplate(const QString& templateFile);
};
