/*
 * Records what a dialog's window menu and its About box show, then checks that against a program's
 * name. One AboutSeen passes through the steps. The answer must be registered before the menu
 * items are triggered, and the expectations come last.
 */
#include "tests/support/CompanionAbout.h"

#include "common/CompanionAboutDlg.h"
#include "platform/afx/ModalDriver.h"
#include "resources/common/CommonResources.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

void AnswerCompanionAbout(ModalDriver& driver, AboutSeen& seen)
{
    // The handler keeps a reference to seen, so seen must outlive the answer.
    driver.Answer<CCompanionAboutDlg>([&seen](CCompanionAboutDlg& d) {
        seen.caption = d.DialogWidget()->windowTitle();
        seen.program = d.Text(IDC_COMPANION_ABOUT_PROGRAM);
        auto* icon = qobject_cast<QLabel*>(d.ControlWidget(IDC_COMPANION_ABOUT_ICON));
        seen.iconShown = icon && !icon->pixmap().isNull();
        return d.Click(IDOK);
    });
}

void ChooseEveryWindowMenuItem(CDialog& dialog, AboutSeen& seen)
{
    seen.windowIcon = !dialog.DialogWidget()->windowIcon().isNull();
    for (QAction* action : dialog.DialogWidget()->actions()) {
        seen.menu << action->text();
        action->trigger();
    }
}

void ExpectAboutOffered(const AboutSeen& seen, const QString& program)
{
    // Compares the whole list, so an extra item fails just as a missing one does.
    EXPECT_EQ(seen.menu, QStringList { QStringLiteral("&אודות ") + program + QStringLiteral("...") });
    EXPECT_TRUE(seen.windowIcon);
    EXPECT_EQ(seen.caption, QStringLiteral("אודות ") + program);
    EXPECT_EQ(seen.program, program);
    EXPECT_TRUE(seen.iconShown);
}
