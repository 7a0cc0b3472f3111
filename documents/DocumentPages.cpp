/*
 * Resolves three fixed file names through AfxProgramPath, so each build writes to the same paths.
 */
#include "documents/DocumentPages.h"

#include "platform/afx/Paths.h"

namespace DocumentPages {
QString OriginalPath()
{
    return AfxProgramPath(QStringLiteral("orig.htm"));
}

QString CopyPath()
{
    return AfxProgramPath(QStringLiteral("copy.htm"));
}

QString MailPath()
{
    return AfxProgramPath(QStringLiteral("m.htm"));
}
}
