#include "common/LockWaitCursor.h"

#include "platform/ado/LockWait.h"
#include "platform/afx/WinApp.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <mutex>

namespace {
// Inside SQLite's wait on the waiting connection: shows the wait and runs nothing of the program's.
void showWait()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app) || QThread::currentThread() != app->thread())
        return;
    AfxGetApp()->BeginWaitCursor();
    // The repaints the operation asked for before it waited (the button let go): painting only, no input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    // The event loop runs again only once the operation is over or shows its message.
    QMetaObject::invokeMethod(
        app, [] { AfxGetApp()->EndWaitCursor(); }, Qt::QueuedConnection);
}
}

void LockWaitCursor::Install()
{
    static std::once_flag once;
    std::call_once(once, [] { LockWait::SetObserver(showWait); });
}
