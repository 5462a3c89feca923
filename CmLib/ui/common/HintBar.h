#pragma once

class QString;
class QWidget;

namespace orv::ui {

// A bar that shows the hint of the focused control of its window (the status bar); the focus
// controller finds the bar of the window that holds the focus.
class HintBar
{
public:
    virtual ~HintBar() = default;
    virtual QWidget *HintWindow() const = 0;
    virtual void ShowHintOf(const QWidget *activeControl) = 0;
    // A line the whole bar shows while something the user waits for lasts, over its panels;
    // empty: the panels again.
    virtual void ShowStatusLine(const QString &text) = 0;
};

} // namespace orv::ui
