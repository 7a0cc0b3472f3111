/*
 * Joins a topic such as firstrun.htm to the help file's path.
 */
#include "app/HelpTopics.h"

#include "platform/afx/Paths.h"

QString HelpFile()
{
    return AfxProgramPath(QStringLiteral("help/Tessel Varox.chm"));
}

QString HelpTopic(const QString& topic)
{
    return HelpFile() + QStringLiteral("::/") + topic;
}
