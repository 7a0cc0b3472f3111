#pragma once

#include "platform/afx/Wnd.h"

class QProgressBar;

// A progress bar. Setting a new position redraws the bar at once, so a long operation that runs
// without returning to the event loop still shows its progress.
class CProgressCtrl : public CWnd {
public:
    void SetRange(int lower, int upper);
    // Returns the previous position.
    int SetPos(int position);
    int GetPos() const;

private:
    QProgressBar* bar() const;
};
