/*
 * Shows a prepared report or text document in a modal preview and returns when it is closed. The
 * window lives on the stack, so it is gone by the time the caller continues.
 */
#include "CmLib/ui/report/windows/PreviewWindowPresenter.h"

#include "CmLib/ui/report/windows/ReportPreviewWindow.h"

#include <QtWidgets/QApplication>

namespace orv::report {

namespace {

void showModal(ReportPreviewWindow &window)
{
    // A print runs under the hourglass; the preview is for reading.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // Override cursors form a stack: the arrow is pushed only over an existing one, and the same
    // flag decides the matching restore, which brings the hourglass back.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    window.setWindowModality(Qt::ApplicationModal);
    window.showMaximized();
    window.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
}

} // namespace

void PreviewWindowPresenter::showGraphic(const PreparedReport &report)
{
    ReportPreviewWindow window(report, QApplication::activeWindow());
    showModal(window);
}

void PreviewWindowPresenter::showText(const TextDocument &document)
{
    ReportPreviewWindow window(document, QApplication::activeWindow());
    showModal(window);
}

} // namespace orv::report
