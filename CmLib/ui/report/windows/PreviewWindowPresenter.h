#pragma once

#include "CmLib/ui/report/PreviewPresenter.h"

namespace orv::report {

// Shows the preview window, maximized and modal, and returns when the user closes it.
class PreviewWindowPresenter : public PreviewPresenter
{
public:
    void showGraphic(const PreparedReport &report) override;
    void showText(const TextDocument &document) override;
};

} // namespace orv::report
