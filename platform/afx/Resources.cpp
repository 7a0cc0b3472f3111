/*
 * Keeps dialogs, strings, menus and accelerators in one process-wide table of hashes keyed by id,
 * filled by the Add methods and read through the lookups and LoadString. It also holds the handler
 * that hears of missing resources.
 */
#include "platform/afx/Resources.h"

#include <algorithm>

ResourceTable& ResourceTable::Instance()
{
    static ResourceTable table;
    return table;
}

void ResourceTable::AddDialog(const DlgTemplate& dialog)
{
    // An id registered again replaces the earlier entry, as in the other Add methods.
    m_dialogs.insert(dialog.id, dialog);
}

void ResourceTable::AddString(int id, const QString& text)
{
    m_strings.insert(id, text);
}

void ResourceTable::AddMenu(const MenuTemplate& menu)
{
    m_menus.insert(menu.id, menu);
}

void ResourceTable::AddAccelerators(int id, const QList<AccelTemplate>& table)
{
    m_accels.insert(id, table);
}

const DlgTemplate* ResourceTable::FindDialog(int id) const
{
    auto it = m_dialogs.constFind(id);
    // The pointer leads into the hash; do not keep it across another AddDialog, which may move or
    // replace the entry.
    return it == m_dialogs.constEnd() ? nullptr : &it.value();
}

QList<int> ResourceTable::DialogIds() const
{
    QList<int> ids = m_dialogs.keys();
    // QHash returns its keys in no set order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

const MenuTemplate* ResourceTable::FindMenu(int id) const
{
    auto it = m_menus.constFind(id);
    return it == m_menus.constEnd() ? nullptr : &it.value();
}

QList<AccelTemplate> ResourceTable::FindAccelerators(int id) const
{
    return m_accels.value(id);
}

QString LoadString(int id)
{
    return ResourceTable::Instance().String(id);
}

namespace {
std::function<void(const QString&)>& missingResourceHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}
}

void AfxReportMissingResource(const QString& what)
{
    if (missingResourceHandler())
        missingResourceHandler()(what);
    else
        qWarning("missing resource: %s", qPrintable(what));
}

void AfxSetMissingResourceHandler(std::function<void(const QString&)> handler)
{
    // An empty function removes the handler and brings the warning back.
    missingResourceHandler() = std::move(handler);
}
