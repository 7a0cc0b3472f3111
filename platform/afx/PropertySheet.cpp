/*
 * Composes a wizard window from its pages' templates and moves between them. The button handlers
 * ask the active page, go() turns its answer into an index, SetActivePage lets the current page
 * refuse, and showPage creates the target on first use and activates it. m_nActive changes only
 * after the target is shown, so a refusal at any step leaves the earlier page in view.
 */
#include "platform/afx/PropertySheet.h"

#include "platform/afx/PropertyPage.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <algorithm>

namespace {
// The child window that holds the pages.
constexpr int kPageArea = 0x3020;
// Sizes of the button row, in dialog units.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

// The captions Qt's own wizard gives its buttons, in the interface's language once its translations are
// installed; a program may set its own.
QString button(const char* caption)
{
    return QCoreApplication::translate("QWizard", caption);
}
}

// The template id is 0 because GetDialogTemplate is overridden to lay the sheet out itself.
CPropertySheet::CPropertySheet(int captionId)
    : CDialog(0)
    , m_nIDCaption(captionId)
{
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Only the pointer is kept, so a page must not be null and must outlive the sheet's runs.
    page->m_pSheet = this;
    m_pages.append(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    // An index outside the list, such as the -1 m_nActive holds before a run, gives null, which
    // the callers take as "no page".
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

void CPropertySheet::DeclareMessageMap()
{
    CDialog::DeclareMessageMap();
    MapClicked(ID_WIZBACK, &CPropertySheet::OnWizBack);
    MapClicked(ID_WIZNEXT, &CPropertySheet::OnWizNext);
    MapClicked(ID_WIZFINISH, &CPropertySheet::OnWizFinish);
}

// The pages stand at the top, as large as the largest of them; the buttons in a row below them, from
// the right edge: Help, Cancel, then Next (or Finish) with Back against it.
const DlgTemplate* CPropertySheet::GetDialogTemplate() const
{
    DlgTemplate t;
    t.caption = LoadString(m_nIDCaption);
    int pageWidth = 0;
    int pageHeight = 0;
    for (int i = 0; i < m_pages.size(); ++i) {
        const DlgTemplate* page = m_pages[i]->GetDialogTemplate();
        if (!page)
            continue;
        // Dialog units scale with the font, so the sheet takes the first page's; if that page has
        // no template, the defaults stay.
        if (i == 0) {
            t.fontName = page->fontName;
            t.fontSize = page->fontSize;
        }
        pageWidth = std::max(pageWidth, page->cx);
        pageHeight = std::max(pageHeight, page->cy);
    }
    const bool help = m_psh.dwFlags & PSH_HASHELP;
    // Next and Back touch, so only Help and Cancel add a gap: 4 * 50 + 2 * 7 = 214 with Help, 3 *
    // 50 + 7 = 157 without.
    const int buttonsWidth = (help ? 4 : 3) * kButtonWidth + (help ? 2 : 1) * kMargin;
    t.cx = std::max(pageWidth, buttonsWidth + 2 * kMargin);
    // For pages 140 high the line stands at 144, the buttons at 150, and the sheet is 171 high.
    const int y = pageHeight + 10;
    t.cy = y + kButtonHeight + kMargin;

    t.items.append({ kPageArea, CtlKind::Custom, QString(), 0, 0, t.cx, pageHeight });
    t.items.append({ IDC_STATIC, CtlKind::Static, QString(), 0, pageHeight + 4, t.cx, 1, SS_SUNKEN });
    // right is the right edge of the next button to place. In a sheet 228 wide with Help it goes
    // 221, 164, 107, which puts Help at 171, Cancel at 114, Next at 57 and Back at 7.
    int right = t.cx - kMargin;
    if (help) {
        t.items.append({ IDHELP, CtlKind::PushButton, button("&Help"), right - kButtonWidth, y, kButtonWidth,
            kButtonHeight, WS_TABSTOP });
        right -= kButtonWidth + kMargin;
    }
    t.items.append({ IDCANCEL, CtlKind::PushButton, button("Cancel"), right - kButtonWidth, y, kButtonWidth,
        kButtonHeight, WS_TABSTOP });
    right -= kButtonWidth + kMargin;
    t.items.append({ ID_WIZBACK, CtlKind::PushButton, button("< &Back"), right - 2 * kButtonWidth, y, kButtonWidth,
        kButtonHeight, WS_TABSTOP });
    t.items.append({ ID_WIZNEXT, CtlKind::PushButton, button("&Next >"), right - kButtonWidth, y, kButtonWidth,
        kButtonHeight, WS_TABSTOP | BS_DEFPUSHBUTTON });
    // Shares Next's rectangle and starts hidden; SetWizardButtons shows one of the two.
    t.items.append({ ID_WIZFINISH, CtlKind::PushButton, button("&Finish"), right - kButtonWidth, y, kButtonWidth,
        kButtonHeight, WS_TABSTOP | AFX_HIDDEN });
    // Held in a member because the caller receives a pointer; the next call overwrites what it
    // points to.
    m_template = t;
    return &m_template;
}

// The focus goes to the first page's own controls, not to the sheet's buttons.
bool CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Set before showPage, so that the first page's OnSetActive can still choose other buttons.
    SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    showPage(0);
    return false;
}

void CPropertySheet::OnDestroy()
{
    // Only pages that were visited have a window to destroy, but each gets its first-activation
    // flag back, so the same sheet can run again.
    for (CPropertyPage* page : std::as_const(m_pages)) {
        if (page->IsRunning())
            page->DestroyWindow();
        page->m_bFirstSetActive = true;
    }
    m_nActive = -1;
}

void CPropertySheet::SetWizardButtons(unsigned flags)
{
    // Either finish flag swaps Finish in for Next, but only PSWIZB_FINISH enables it. The flags
    // give the whole state: a Back or Next flag left out disables that button.
    const bool finish = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    GetDlgItem(ID_WIZBACK)->EnableWindow(flags & PSWIZB_BACK);
    GetDlgItem(ID_WIZNEXT)->EnableWindow(flags & PSWIZB_NEXT);
    GetDlgItem(ID_WIZNEXT)->ShowWindow(finish ? SW_HIDE : SW_SHOW);
    GetDlgItem(ID_WIZFINISH)->EnableWindow(flags & PSWIZB_FINISH);
    GetDlgItem(ID_WIZFINISH)->ShowWindow(finish ? SW_SHOW : SW_HIDE);
    // The default mark follows the visible button, so Enter does not press the hidden one.
    if (auto* next = qobject_cast<QPushButton*>(ControlWidget(ID_WIZNEXT)))
        next->setDefault(!finish);
    if (auto* finishButton = qobject_cast<QPushButton*>(ControlWidget(ID_WIZFINISH)))
        finishButton->setDefault(finish);
}

bool CPropertySheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return false;
    if (index == m_nActive)
        return true;
    // Asked only after a bad index and the current page are ruled out. If the target then refuses,
    // the old page stays active although its OnKillActive has already run.
    if (CPropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return false;
    return showPage(index);
}

bool CPropertySheet::showPage(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return false;
    if (!page->IsRunning()) {
        if (!page->Create(ControlWidget(kPageArea)))
            return false;
        // Kept hidden until OnSetActive agrees.
        page->DialogWidget()->hide();
    }
    // A refusal here comes before anything is hidden or m_nActive changes; the page keeps its
    // window for a later try.
    if (!page->OnSetActive())
        return false;
    for (CPropertyPage* other : std::as_const(m_pages))
        if (other != page && other->IsRunning())
            other->DialogWidget()->hide();
    page->DialogWidget()->show();
    m_nActive = index;
    SetWindowText(page->Caption());
    return true;
}

void CPropertySheet::go(int answer, int step)
{
    if (answer == -1)
        return;
    // From page 2, Next with answer 0 gives 3, while answer 130 gives the index of the page with
    // template id 130. An unknown id, Back on the first page and Next on the last give an index
    // outside the list, which SetActivePage turns down.
    int target = m_nActive + step;
    if (answer != 0) {
        const auto it = std::find_if(
            m_pages.cbegin(), m_pages.cend(), [answer](CPropertyPage* page) { return page->TemplateId() == answer; });
        target = it == m_pages.cend() ? -1 : int(it - m_pages.cbegin());
    }
    SetActivePage(target);
}

void CPropertySheet::OnWizBack()
{
    if (CPropertyPage* page = GetActivePage())
        go(page->OnWizardBack(), -1);
}

void CPropertySheet::OnWizNext()
{
    if (CPropertyPage* page = GetActivePage())
        go(page->OnWizardNext(), +1);
}

void CPropertySheet::OnWizFinish()
{
    CPropertyPage* page = GetActivePage();
    // OnKillActive is not called on this path, so a page that needs its controls' values has to
    // take them in OnWizardFinish.
    if (page && !page->OnWizardFinish())
        return;
    EndDialog(ID_WIZFINISH);
}
