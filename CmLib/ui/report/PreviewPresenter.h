#pragma once

#include <QtCore/QString>

namespace orv::report {

struct PreparedReport;
struct TextDocument;

// Shows a report on the screen: the graphic pages, or a text report as text. The window
// library installs its preview window; tests install a recording presenter. Modal: the call
// returns when the user closes the preview.
class PreviewPresenter
{
public:
    virtual ~PreviewPresenter() = default;
    virtual void showGraphic(const PreparedReport &report) = 0;
    virtual void showText(const TextDocument &document) = 0;
};

// The process's presenter; none until one is installed.
PreviewPresenter *previewPresenter();
// Installs a presenter (none to remove it); the caller keeps it alive.
void setPreviewPresenter(PreviewPresenter *presenter);

} // namespace orv::report
