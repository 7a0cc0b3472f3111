/*
 * Answers modal dialogs with installed scripts, so that they end without a user. Drivers form a
 * chain: each remembers the one active before it and restores it when destroyed, so they must be
 * destroyed in reverse order of creation. Run picks a script by the dialog's exact class and
 * optional match, and makes sure the dialog has been ended by the time it returns.
 */
#include "platform/afx/ModalDriver.h"

#include "platform/afx/AfxConst.h"
#include "platform/afx/Dialog.h"

#include <QtDebug>

namespace {
// Returned by reference so that the constructor and destructor can replace the pointer.
ModalDriver*& activeDriver()
{
    static ModalDriver* driver = nullptr;
    return driver;
}
}

ModalDriver::ModalDriver()
    : m_previous(activeDriver())
{
    activeDriver() = this;
}

ModalDriver::~ModalDriver()
{
    activeDriver() = m_previous;
}

ModalDriver* ModalDriver::Active()
{
    return activeDriver();
}

void ModalDriver::add(std::type_index type, std::function<bool(CDialog&)> match, std::function<int(CDialog&)> run,
    bool always)
{
    m_scripts.append({ type, std::move(match), std::move(run), always });
}

void ModalDriver::fail(const QString& message)
{
    m_failures.append(message);
    if (m_onFailure)
        m_onFailure(message);
    else
        qCritical("modal driver: %s", qPrintable(message));
}

void ModalDriver::Run(CDialog& dialog)
{
    // On a reference typeid gives the dialog's actual class, so a script for a base class does not
    // match.
    const std::type_index type(typeid(dialog));
    m_log.append(dialog.DescribeForLog());
    // One-shot scripts first, in the order installed; then the standing ones.
    for (bool always : { false, true }) {
        for (qsizetype i = 0; i < m_scripts.size(); ++i) {
            const Script& candidate = m_scripts[i];
            if (candidate.always != always || candidate.type != type)
                continue;
            // A script whose match refuses stays installed for a later dialog.
            if (candidate.match && !candidate.match(dialog))
                continue;
            // Copied and removed before it runs: the script may install others or open a dialog
            // that enters Run again, which could invalidate the reference or use this script
            // twice.
            const auto run = candidate.run;
            if (!always)
                m_scripts.removeAt(i);
            run(dialog);
            // The script's return value is not read; only a dialog that has ended counts as
            // answered.
            if (!dialog.HasEnded()) {
                fail(QStringLiteral("the script for %1 left the dialog open").arg(dialog.DescribeForLog()));
                dialog.EndDialog(IDCANCEL);
            }
            return;
        }
    }
    fail(QStringLiteral("no script answers %1").arg(dialog.DescribeForLog()));
    dialog.EndDialog(IDCANCEL);
}

// Standing scripts are never used up, so they do not count as pending.
int ModalDriver::PendingScripts() const
{
    int count = 0;
    for (const Script& script : m_scripts)
        if (!script.always)
            ++count;
    return count;
}

QStringList ModalDriver::PendingDescriptions() const
{
    QStringList names;
    for (const Script& script : m_scripts)
        if (!script.always)
            names << QString::fromLatin1(script.type.name());
    return names;
}
