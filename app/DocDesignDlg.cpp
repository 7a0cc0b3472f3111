#include "app/DocDesignDlg.h"

#include "common/MessageDlg.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/WinApp.h"
#include "resources/main/resource.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace {
const QString kExtension = QStringLiteral(".htm");

// The generated letterheads in the templates folder, which are not templates.
bool isGenerated(const QString& name)
{
    return name == QLatin1String("header") || name == QLatin1String("temp");
}

// The picture scaled to fit the area, keeping its proportions, at the top-left corner; the rest of the
// area in the button-face colour.
QPixmap fittedPreview(const QImage& picture, const QSize& area, const QColor& background)
{
    QPixmap canvas(area.isEmpty() ? QSize(1, 1) : area);
    canvas.fill(background);
    if (picture.isNull() || area.isEmpty())
        return canvas;
    const double factor = std::min(double(area.width()) / picture.width(), double(area.height()) / picture.height());
    const QSize fitted(int(picture.width() * factor + 0.5), int(picture.height() * factor + 0.5));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), fitted), picture);
    return canvas;
}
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
        if (m_listTemplates.GetText(i).startsWith(chosen)) {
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
    QImage picture;
    if (index < m_listTemplates.GetCount())
        picture.load(
            QDir(CLetterhead::TemplatesFolder()).filePath(m_listTemplates.GetText(index) + QStringLiteral(".bmp")));
    QWidget* control = m_picturePreview.GetSafeHwnd();
    if (!control)
        return;
    m_picturePreview.SetBitmap(fittedPreview(picture, control->size(), control->palette().color(QPalette::Button)));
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
    if (!FillTemplate(templateFile))
        return false;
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
