#include "platform/web/PrintTarget.h"

#include <QPrinter>
#include <gtest/gtest.h>

// The print dialog shows a target on a printer of its own and reads back what the user left there: a
// file with its copies, paper and title comes back as it went in.
TEST(PrintTargetTest, APrinterSetUpForAFileReadsBackAsThatFile)
{
    PrintTarget target;
    target.pdfFile = QStringLiteral("/tmp/חשבונית מס 1003.pdf");
    target.copies = 2;
    target.layout = PagePdf::Layout(QPageSize(QPageSize::A5), QPageLayout::Landscape, { 15, 16, 17, 18 });
    target.title = QStringLiteral("חשבונית מס 1003");
    QPrinter printer;
    target.SetUp(printer);
    const PrintTarget read = PrintTarget::Of(printer);
    EXPECT_EQ(read.printerName, QString());
    EXPECT_EQ(read.pdfFile, target.pdfFile);
    EXPECT_EQ(read.copies, 2);
    EXPECT_TRUE(read.layout.pageSize().isEquivalentTo(target.layout.pageSize()));
    EXPECT_EQ(read.layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(read.layout.margins(QPageLayout::Millimeter), QMarginsF(15, 16, 17, 18));
    EXPECT_EQ(read.title, target.title);
}
