#include "tests/support/CommitWhileWaited.h"

#include "common/LockWaitCursor.h"
#include "platform/ado/LockWait.h"
#include "tests/support/DbClientProcess.h"

#include <gtest/gtest.h>
#include <utility>

namespace {
DbClientProcess* pending = nullptr; // the other program whose commit is still to come

void commitOnNotice()
{
    LockWaitCursor::Show();
    if (DbClientProcess* other = std::exchange(pending, nullptr)) {
        EXPECT_EQ(other->Send(QStringLiteral("commit")), QStringLiteral("ok"));
    }
}
}

CommitWhileWaited::CommitWhileWaited(DbClientProcess& other)
{
    LockWaitCursor::Install(); // first, so that it does not replace the notice below
    pending = &other;
    LockWait::SetObserver(commitOnNotice);
}

CommitWhileWaited::~CommitWhileWaited()
{
    pending = nullptr;
    LockWait::SetObserver(LockWaitCursor::Show);
}

bool CommitWhileWaited::Committed() const
{
    return pending == nullptr;
}
