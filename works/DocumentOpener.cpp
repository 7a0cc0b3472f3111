/*
 * Keeps one program-wide callback and passes requests to show billing documents through it; while
 * it is empty, the requests do nothing.
 */
#include "works/DocumentOpener.h"

#include "platform/afx/WinApp.h"
#include "works/WorkStore.h"

namespace {
// Built on first use, so an installer that runs during start-up finds it ready.
CDocumentOpener::Opener& opener()
{
    static CDocumentOpener::Opener installed;
    return installed;
}
}

void CDocumentOpener::Install(Opener opener_)
{
    opener() = std::move(opener_);
}

bool CDocumentOpener::Installed()
{
    return bool(opener());
}

void CDocumentOpener::OpenDocument(const QString& table, long code)
{
    if (!opener())
        return;
    CWaitCursor wait;
    opener()(table, code, QString());
}

void CDocumentOpener::OpenDocuments(const QString& table, const QList<long>& codes)
{
    if (codes.isEmpty() || !opener())
        return;
    if (codes.size() == 1) {
        OpenDocument(table, codes.first());
        return;
    }
    CWaitCursor wait;
    opener()(table, 0, CWorkStore::CodeList(codes));
}
