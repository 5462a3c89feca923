#pragma once

#include <QtWidgets/QWidget>

class TCmLabel;

namespace orv::ui {

// A label's zoom window: a small tool window, always on top, just under the label, listing
// the label's zoom fields as rows of a description panel ("Label:") and a value panel bound to
// the field. Closing it tells the label. Building raises when a data source or field is
// missing.
class LabelZoomWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LabelZoomWindow(TCmLabel *label);
    ~LabelZoomWindow() override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void placeUnder(const QWidget *label);

    TCmLabel *m_label;
};

} // namespace orv::ui
