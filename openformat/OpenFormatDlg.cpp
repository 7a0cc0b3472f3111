/*
 * Runs the export dialog: the user picks a period, and a run writes its files into a new folder
 * below OutputRoot. OnRun drives it in a fixed order: fill m_header from the database, the clock
 * and the date pickers, check it, settle interrupted runs, make the folder, then export. The later
 * steps read what the earlier ones left in m_header, and m_madeFolders records what a failed run
 * has to take away again. m_bLastRunOk and m_strLastFolder hold the outcome.
 */
#include "openformat/OpenFormatDlg.h"

#include "common/BusinessNumber.h"
#include "common/CompanionAboutDlg.h"
#include "common/DamagedDatabaseRefusal.h"
#include "common/DbOperation.h"
#include "common/DocumentKinds.h"
#include "common/MessageDlg.h"
#include "common/PathLabel.h"
#include "common/WholeFileSet.h"
#include "openformat/OpenFormatExport.h"
#include "openformat/OpenFormatReport.h"
#include "platform/afx/Clock.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/IsolatedText.h"
#include "platform/afx/Paths.h"
#include "platform/afx/Resources.h"
#include "platform/afx/WinApp.h"
#include "platform/shell/Shell.h"
#include "resources/common/CommonResources.h"
#include "resources/openformat/resource.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace {
const QString kGeneral = QStringLiteral("General");
}

COpenFormatDlg::COpenFormatDlg()
    : CDialog(IDD_OPENFORMAT)
{
}

QString COpenFormatDlg::OutputRoot()
{
    return QDir(AfxProgramFolder()).filePath(QStringLiteral("openfrmt"));
}

// A set put back where there was none leaves its run folder empty: it goes, as a failed run's does, and its year
// folder with it when that holds nothing else.
void COpenFormatDlg::FinishInterruptedRuns()
{
    // Folders lie two deep below the root, a year folder and then a run folder, so two nested
    // listings reach each run.
    const QDir root(OutputRoot());
    for (const QString& year : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir yearFolder(root.filePath(year));
        bool undoneHere = false;
        for (const QString& run : yearFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool undone = false;
            WholeFileSet::FinishInterrupted(yearFolder.filePath(run), &undone);
            // rmdir removes only an empty folder, so a run folder that still holds files stays and
            // does not count towards removing its year.
            if (undone && yearFolder.rmdir(run))
                undoneHere = true;
        }
        if (undoneHere)
            root.rmdir(year);
    }
}

void COpenFormatDlg::DeclareMessageMap()
{
    CDialog::DeclareMessageMap();
    MapClicked(IDC_OPENFORMAT_RUN, &COpenFormatDlg::OnRun);
    // Windows keeps the low four bits of a system command for itself.
    MapRange(AFX_COMMAND, IDM_COMPANION_ABOUT, IDM_COMPANION_ABOUT + 15, &COpenFormatDlg::OnSysCommand);
}

void COpenFormatDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OPENFORMAT_FROM, m_dtpFrom);
    DDX_Control(pDX, IDC_OPENFORMAT_TO, m_dtpTo);
    DDX_Control(pDX, IDC_OPENFORMAT_PROGRESS, m_progress);
}

bool COpenFormatDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    QDialog* window = DialogWidget();
    window->setWindowIcon(QIcon(QStringLiteral(OPENFORMAT_ICON)));
    CCompanionAboutDlg::AddToWindowMenu(*this);
    FinishInterruptedRuns();
    CPathLabel::Show(ControlWidget(IDC_OPENFORMAT_FOLDER), QStringLiteral("הקבצים ישמרו ב- "), OutputRoot());
    // A range of 0 to 1 at position 0 shows an empty bar until a run reports its real total.
    m_progress.SetRange(0, 1);
    m_progress.SetPos(0);
    // Both pickers start at today, so an untouched dialog exports a period of one day.
    const QDateTime today(Clock::Today(), QTime(0, 0));
    m_dtpFrom.SetTime(today);
    m_dtpTo.SetTime(today);
    return true;
}

void COpenFormatDlg::OnSysCommand(const AfxNotify& notify)
{
    CCompanionAboutDlg::RunForCommand(notify.id);
}

void COpenFormatDlg::SetStatus(const QString& text)
{
    SetDlgItemText(IDC_OPENFORMAT_STATUS, text);
}

void COpenFormatDlg::OnRun()
{
    // The outcome is reset before anything can return early, so a refused run does not keep the
    // result of the one before it.
    m_bLastRunOk = false;
    m_strLastFolder.clear();
    if (DamagedDatabaseRefusal::Refuses()) {
        SetStatus(QStringLiteral("התהליך נכשל"));
        return;
    }
    // PrepareHeaderValues must come first: it fills the number and dates that the two checks read.
    // Each of the three shows its own message, and the first to fail ends the run before any
    // folder is made.
    if (!PrepareHeaderValues() || !CheckBusinessNumber() || !CheckDateRange())
        return;
    // This comes before MakeOutputFolder because it may remove a year folder, and that method
    // notes which folders are missing.
    FinishInterruptedRuns();
    const QString folder = MakeOutputFolder();
    if (folder.isEmpty()) {
        // mkpath may have made the outer folders before it failed, so those are removed too.
        RemoveMadeFolders();
        SetStatus(QStringLiteral("התהליך נכשל"));
        ShowMessage(QStringLiteral("לא ניתן ליצור את תיקיית הקבצים ")
            + IsolatedText::Path(QDir::toNativeSeparators(OutputRoot())));
        return;
    }
    m_strLastFolder = folder;
    m_bLastRunOk = RunExport(folder);
}

bool COpenFormatDlg::PrepareHeaderValues()
{
    m_header = {};
    DbOperation db;
    if (!db.Open(true)) {
        ShowMessage(db.FailureText(LoadString(IDS_OPENFORMAT_DB_ERROR)));
        return false;
    }
    if (!OpenFormatExport::ReadBusinessDetails(db, m_header)) {
        ShowMessage(db.FailureText(LoadString(IDS_OPENFORMAT_RECORD_ERROR)));
        return false;
    }
    // One reading of the clock serves the id, the folder names and the processing time, so they
    // agree. The id is 14 digits of date and time plus one for the weekday: a run on a Wednesday
    // ends in 3.
    const QDateTime now = Clock::Now();
    // Sunday is 0 in the last digit.
    m_header.primaryId = now.toString(QStringLiteral("yyyyMMddHHmmss")) + QString::number(now.date().dayOfWeek() % 7);
    m_header.softwareVersion
        = AfxGetApp()->GetProfileString(kGeneral, QStringLiteral("Version"), QStringLiteral("1.00"));
    m_header.from = m_dtpFrom.GetTime().date();
    m_header.to = m_dtpTo.GetTime().date();
    m_header.processed = now;
    return true;
}

bool COpenFormatDlg::CheckBusinessNumber()
{
    // The year folder is named by the number: only the authority's digits keep it a folder of "openfrmt".
    const QString refusal = BusinessNumber::ExportRefusal(m_header.vatNumber);
    if (!refusal.isEmpty())
        ShowMessage(refusal);
    return refusal.isEmpty();
}

// A period that ends before it starts is refused: the tax authority's layout rejects such a file.
bool COpenFormatDlg::CheckDateRange()
{
    // Equal dates pass, as a period of one day.
    if (m_header.from <= m_header.to)
        return true;
    ShowMessage(QStringLiteral("תאריך הסיום מוקדם מתאריך ההתחלה. יש לבחור טווח תאריכים תקין."));
    return false;
}

QString COpenFormatDlg::MakeOutputFolder()
{
    const QDateTime& now = m_header.processed;
    // The number's first eight digits and a two-digit year: 123456789 in a year ending in 25 gives
    // "12345678.25".
    const QString yearFolder
        = QDir(OutputRoot()).filePath(m_header.vatNumber.left(8) + u'.' + now.toString(QStringLiteral("yy")));
    // Month, day, hour and minute, without seconds: runs within the same minute share a folder,
    // and the later one does not list it as its own.
    const QString runFolder = QDir(yearFolder).filePath(now.toString(QStringLiteral("MMddHHmm")));
    // The folders this run makes, the innermost first: a run that fails leaves none of them behind.
    m_madeFolders.clear();
    // The check has to precede mkpath, after which every folder would exist and none would be
    // listed. Innermost first lets rmdir find each parent already emptied.
    for (const QString& made : { runFolder, yearFolder, OutputRoot() })
        if (!QFileInfo::exists(made))
            m_madeFolders << made;
    if (!QDir().mkpath(runFolder))
        return QString();
    // OpenFormatExport is built from m_header, so the path must be in it before RunExport.
    m_header.dataPath = QDir::toNativeSeparators(runFolder);
    return runFolder;
}

// Only folders still empty go: whatever else came into them meanwhile stays.
void COpenFormatDlg::RemoveMadeFolders()
{
    for (const QString& folder : std::as_const(m_madeFolders))
        QDir().rmdir(folder);
    m_madeFolders.clear();
}

bool COpenFormatDlg::RunExport(const QString& folder)
{
    CWaitCursor wait;
    const DocumentKinds::Switches kinds = DocumentKinds::Current();
    OpenFormatExport run(m_header, kinds.proformaAsInvoice, kinds.secondDoc);
    run.SetProgress([this](const QString& status, int done, int total) {
        SetStatus(status);
        m_progress.SetRange(0, total);
        m_progress.SetPos(done);
        // Repaint the status line; the user's clicks wait until the run ends.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Declared outside the run so that its failure text can still be read after Run returns.
    DbOperation db;
    if (!run.Run(db, folder)) {
        QString reason;
        switch (run.LastFailure()) {
        case OpenFormatExport::Failure::Database:
            reason = db.FailureText(LoadString(IDS_OPENFORMAT_DB_ERROR));
            break;
        case OpenFormatExport::Failure::Statement:
            reason = db.FailureText(LoadString(IDS_OPENFORMAT_RECORD_ERROR));
            break;
        default:
            // A file the run names takes precedence, even when the archive step failed; the
            // general texts serve only when no path is known.
            if (!run.FailedPath().isEmpty())
                reason = WholeFile::FailureMessage(run.FailedPath(), run.FileCause());
            else if (run.LastFailure() == OpenFormatExport::Failure::Archive)
                reason = QStringLiteral("שגיאה בדחיסת קובץ הנתונים");
            else
                reason = QStringLiteral("שגיאה בכתיבת הקבצים");
            break;
        }
        // The folders go before the message appears, since the message waits for the user.
        RemoveMadeFolders();
        SetStatus(QStringLiteral("התהליך נכשל"));
        m_progress.SetPos(0);
        ShowMessage(reason + QStringLiteral("\nהקבצים במבנה אחיד לא נוצרו."));
        return false;
    }
    // The range is reset so that position 1 fills the bar, whatever total the run last reported.
    m_progress.SetRange(0, 1);
    m_progress.SetPos(1);
    SetStatus(QStringLiteral("התהליך הסתיים"));
    Shell::OpenDocument(QDir(folder).filePath(OpenFormatReport::FileName()));
    return true;
}
