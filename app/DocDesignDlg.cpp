#include "app/DocDesignDlg.h"

#include "common/MessageDlg.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"

#include <QDir>

namespace {
const QString kExtension = QStringLiteral(".htm");

// The generated letterheads in the templates folder, which are not templates.
bool isGenerated(const QString& name)
{
    return name == QLatin1String("header") || name == QLatin1String("temp");
}

// The largest preview bitmap kept, in pixels.
constexpr int kPreviewWidth = 177;
constexpr int kPreviewHeight = 150;
}

CDocDesignDlg::CDocDesignDlg()
    : CSettingsDlg(IDD_DOC_DESIGN)
{
}

void CDocDesignDlg::DeclareMessageMap()
{
    CSettingsDlg::DeclareMessageMap();
    Map(LBN_SELCHANGE, IDC_DESIGN_TEMPLATES, &CDocDesignDlg::OnSelChange);
}

void CDocDesignDlg::DoDataExchange(CDataExchange* pDX)
{
    CSettingsDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DESIGN_TEMPLATES, m_listTemplates);
    DDX_Control(pDX, IDC_DESIGN_PREVIEW, m_picturePreview);
}

bool CDocDesignDlg::OnInitDialog()
{
    CSettingsDlg::OnInitDialog();
    FillTemplates();
    return true;
}

void CDocDesignDlg::FillTemplates()
{
    const QDir folder(CLetterhead::TemplatesFolder());
    const QStringList files = folder.entryList({ QStringLiteral("*") + kExtension }, QDir::Files, QDir::Name);
    bool matched = false;
    for (const QString& file : files) {
        if (!file.endsWith(kExtension))
            continue;
        matched = true;
        QString name = file;
        name.remove(kExtension);
        if (!isGenerated(name))
            m_listTemplates.AddString(name);
    }
    if (!matched)
        return;
    QString chosen = CLetterhead::ChosenTemplate();
    chosen.remove(kExtension);
    for (int i = 0; i < m_listTemplates.GetCount(); ++i) {
        if (m_listTemplates.GetText(i).startsWith(chosen, Qt::CaseInsensitive)) {
            m_listTemplates.SetCurSel(i);
            break;
        }
    }
    ShowPreview();
}

void CDocDesignDlg::ShowPreview()
{
    CWaitCursor wait;
    int index = m_listTemplates.GetCurSel();
    if (index < 0)
        index = 0;
    // A template without a picture leaves the preview empty.
    const QString name = index < m_listTemplates.GetCount() ? m_listTemplates.GetText(index) : QString();
    m_picturePreview.LoadBitmapFile(QDir(CLetterhead::TemplatesFolder()).filePath(name + QStringLiteral(".bmp")));
    m_picturePreview.ShrinkTo(kPreviewWidth, kPreviewHeight);
}

void CDocDesignDlg::OnSelChange()
{
    ShowPreview();
}

// With no template selected (the stored one is gone, or there is none) nothing is stored and the
// letterhead stays as it is.
bool CDocDesignDlg::Save()
{
    const int index = m_listTemplates.GetCurSel();
    if (index < 0)
        return true;
    const QString templateFile = m_listTemplates.GetText(index) + kExtension;
    // The letterhead first: a template that gives none on this PC never becomes the office's choice.
    if (!FillTemplate(templateFile) || !CLetterhead::StoreChosenTemplate(templateFile))
        return false;
    // This PC's own last choice too, which it carries into a database that holds none.
    AfxGetApp()->WriteProfileString(QStringLiteral("General"), QStringLiteral("Template"), templateFile);
    return true;
}

bool CDocDesignDlg::FillTemplate(const QString& templateFile)
{
    CLetterhead::Details details;
    if (!ReadBusinessSetup(details))
        return false;
    if (CLetterhead::WriteHeader(templateFile, details))
        return true;
    ShowMessage(CLetterhead::WriteFailedMessage(templateFile));
    return false;
}

bool CDocDesignDlg::ReadBusinessSetup(CLetterhead::Details& details)
{
    return CLetterhead::ReadBusinessSetup(details);
}
