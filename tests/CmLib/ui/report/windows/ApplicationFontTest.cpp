#include "CmLib/ui/forms/OrvXPTheme.h"
#include "tests/support/QtPrinters.h"

#include <QtGui/QFontInfo>
#include <QtGui/QImage>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

// The programs' font has a size in points, which Qt's own dialogs can scale (the page preview
// of the print dialog's "Propriedades" draws at a quarter of it), and it is still the layouts'
// 11 pixels.
TEST(ApplicationFontTest, QtsPagePreviewScalesIt)
{
    TOrvXPThemeSingleton::GetInstance();
    EXPECT_GT(QApplication::font().pointSizeF(), 0);
    EXPECT_EQ(QFontInfo(QApplication::font()).pixelSize(), 11);

    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        warnings << text;
    });
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPageSetupDialog dialog(&printer);
    dialog.show();
    const QImage picture = dialog.grab().toImage();
    dialog.hide();
    qInstallMessageHandler(previous);
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(warnings.filter(QStringLiteral("Point size")), QStringList());
}
