// A second program on the same database file, for tests that need a real other process (a companion program,
// another office PC). It works through the program's own database layer and runs the lines it reads on its
// standard input one by one, answering each with one line, so a test waits for each step to be done:
//   open <connection string>   opens the connection                          ok | error <text>
//   shared                     the next open treats the file as shared by several computers
//   busy <ms>                  the next opens wait so long for another connection's lock      ok
//   begin | commit | rollback  the transaction                               ok | error <text>
//   select <statement>         the first value of the first row              value:<text> | error <text>
//   close                      closes the connection                         ok
//   anything else              a statement without rows                      ok | error <text>
// It ends at the end of its input.
#include "platform/ado/ADODatabase.h"
#include "platform/ado/ADORecordset.h"

#include <QString>
#include <cstdio>
#include <iostream>
#include <string>

namespace {
void answer(const QString& text)
{
    std::cout << text.toStdString() << std::endl; // endl flushes: the test reads each answer at once
}

void answerError(QString text)
{
    answer(QStringLiteral("error ") + text.replace(u'\n', u' '));
}

// The error text is read after the step ran (the order in which a call's arguments are evaluated is unspecified).
void answerResult(const CADODatabase& db, bool ok)
{
    if (ok)
        answer(QStringLiteral("ok"));
    else
        answerError(db.GetErrorText());
}
}

int main()
{
    CADODatabase db;
    bool shared = false;
    std::string raw;
    while (std::getline(std::cin, raw)) {
        const QString line = QString::fromStdString(raw).trimmed();
        if (line.startsWith(QLatin1String("open "))) {
            db.SetSharedAcrossHosts(shared);
            answerResult(db, db.OpenConnection(line.mid(5)));
        } else if (line == QLatin1String("shared")) {
            shared = true;
            answer(QStringLiteral("ok"));
        } else if (line.startsWith(QLatin1String("busy "))) {
            CADODatabase::SetBusyTimeout(line.mid(5).toInt());
            answer(QStringLiteral("ok"));
        } else if (line == QLatin1String("begin")) {
            answerResult(db, db.BeginTransaction());
        } else if (line == QLatin1String("commit")) {
            answerResult(db, db.CommitTransaction());
        } else if (line == QLatin1String("rollback")) {
            answerResult(db, db.RollbackTransaction());
        } else if (line.startsWith(QLatin1String("select "), Qt::CaseInsensitive)) {
            CADORecordset rs;
            if (!rs.OpenQuery(db.GetConnectionPtr(), line))
                answerError(rs.GetErrorText());
            else
                answer(QStringLiteral("value:") + (rs.IsEOF() ? QString() : rs.GetFieldValue(0).toString()));
        } else if (line == QLatin1String("close")) {
            db.CloseConnection();
            answer(QStringLiteral("ok"));
        } else {
            answerResult(db, db.ExecuteNoRecords(line));
        }
    }
    return 0;
}
