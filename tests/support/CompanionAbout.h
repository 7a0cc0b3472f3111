#pragma once

#include "platform/afx/AfxConst.h"
#include "platform/afx/ModalDriver.h"

#include <QString>
#include <QStringList>

class CDialog;

// What an export program's window offers of its About box, as its user meets it: the items of the window's
// menu, and what the About box they open shows.
struct AboutSeen {
    QStringList menu; // the window menu's items
    bool windowIcon = false; // the window shows the program's icon
    QString caption; // of the About box; empty while it did not open
    QString program; // the program's name in the box
    bool iconShown = false; // the box shows the program's icon
};

// Answers the next About box: notes what it shows and closes it.
void AnswerCompanionAbout(ModalDriver& driver, AboutSeen& seen);
// Notes the items of a running dialog's window menu and chooses each in turn.
void ChooseEveryWindowMenuItem(CDialog& dialog, AboutSeen& seen);
// The window offers the program's About item alone, with its icon, and the item opened the program's About box.
void ExpectAboutOffered(const AboutSeen& seen, const QString& program);

// Runs a program's dialog T, chooses every item of its window menu and closes it: what the user met.
template <class T> AboutSeen WindowMenuOf(ModalDriver& driver)
{
    AboutSeen seen;
    AnswerCompanionAbout(driver, seen);
    driver.Answer<T>([&seen](T& d) {
        ChooseEveryWindowMenuItem(d, seen);
        return d.Click(IDCANCEL);
    });
    T dialog;
    dialog.DoModal();
    return seen;
}
