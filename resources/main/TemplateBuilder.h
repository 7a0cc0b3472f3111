#pragma once

#include "platform/afx/AfxConst.h"
#include "platform/afx/Resources.h"

// What the main program's dialog templates are written with: the control kinds, the usual styles,
// and a template made from its id, caption, size and controls.
namespace TemplateBuilder {
using K = CtlKind;
constexpr unsigned kTab = WS_TABSTOP;
constexpr unsigned kList = LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
constexpr unsigned kMultiList = LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
constexpr unsigned kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

inline DlgTemplate dialog(int id, const QString& caption, int cx, int cy, QList<DlgItemTemplate> items)
{
    DlgTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = cx;
    t.cy = cy;
    t.items = std::move(items);
    return t;
}
}
