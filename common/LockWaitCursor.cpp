#include "common/LockWaitCursor.h"

#include "platform/ado/LockWait.h"
#include "platform/afx/CmdTarget.h"
#include "platform/afx/WinApp.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <mutex>

namespace {
bool onProgramThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return qobject_cast<QApplication*>(app) && QThread::currentThread() == app->thread();
}

// The user action the program's thread works for; the other threads' waits belong to none.
unsigned long userAction()
{
    return onProgramThread() ? AfxUserAction() : 0;
}
}

void LockWaitCursor::Install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        LockWait::SetObserver(Show);
        LockWait::SetSpanSource(userAction);
    });
}

void LockWaitCursor::Show()
{
    if (!onProgramThread())
        return;
    AfxGetApp()->BeginWaitCursor();
    // The repaints the operation asked for before it waited (the button let go): painting only, no input.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    // The event loop runs again only once the operation is over or shows its message.
    QMetaObject::invokeMethod(
        qApp, [] { AfxGetApp()->EndWaitCursor(); }, Qt::QueuedConnection);
}
