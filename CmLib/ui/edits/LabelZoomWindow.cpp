/*
 * Builds a tool window with one row for each zoom item of a label, a description panel on the left
 * and a data-bound value panel on the right. The constructor creates the rows while collecting the
 * widest description and value, then sets the final widths in a second pass and places the window
 * by the label. When the window is hidden, it reports back to the label.
 */
#include "CmLib/ui/edits/LabelZoomWindow.h"

#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace orv::ui {

namespace {

// A row is one pixel higher than its panel, which leaves a one-pixel gap between rows.
constexpr int RowHeight = 20;
constexpr int PanelHeight = 19;

// The width is still the panel's initial one; the constructor sets the final width once all rows
// are known.
TCmPanel *rowPanel(QWidget *window, const QString &name, int top, TAlignment alignment)
{
    auto *panel = new TCmPanel(window);
    panel->setObjectName(name);
    panel->SetAlignment(alignment);
    panel->SetBevelOuter(bvLowered);
    panel->SetBorderWidth(2);
    panel->setGeometry(0, top, panel->width(), PanelHeight);
    return panel;
}

} // namespace

LabelZoomWindow::LabelZoomWindow(TCmLabel *label)
    : QWidget(label, Qt::Tool | Qt::WindowStaysOnTopHint), m_label(label)
{
    setFont(label->font());
    setWindowTitle(label->Caption());
    const TZoomItems &items = label->ZoomItems();
    orv::DataSource *source = label->ZoomOptions().DataSource();
    orv::DataSet *dataSet = source ? source->dataSet() : nullptr;
    // Checked before any row is built, since each row looks up its field in the dataset.
    if (!dataSet)
        throw std::runtime_error("zoom without a dataset");
    QList<TCmPanel *> values;
    QList<TCmPanel *> descriptions;
    int valueWidth = 0;
    int descriptionWidth = 0;
    for (int i = 0; i < items.Count(); ++i) {
        // Three rows start at 1, 21 and 41, and the window becomes 61 high.
        const int top = 1 + RowHeight * i;
        const orv::Field *field = dataSet->fieldByName(items.Item(i).DataField());
        TCmPanel *value = rowPanel(this, QStringLiteral("pnlValue") + QString::number(i), top, taLeftJustify);
        value->SetDataSource(source);
        value->SetDataField(items.Item(i).DataField());
        // Twelve pixels are reserved for each character of the field's display width, so a width
        // of 10 asks for 120.
        valueWidth = std::max(valueWidth, field->displayWidth() * 12);
        TCmPanel *description = rowPanel(this, QStringLiteral("pnlDescr") + QString::number(i), top, taRightJustify);
        description->SetFontColor(clNavy);
        description->move(1, top);
        description->SetCaption(field->displayLabel() + u':');
        // Measured with the label's font, which the window took over above, plus 8 pixels of room.
        descriptionWidth = std::max(descriptionWidth, label->fontMetrics().horizontalAdvance(description->Caption()) + 8);
        values << value;
        descriptions << description;
    }
    for (TCmPanel *description : std::as_const(descriptions))
        description->resize(descriptionWidth, PanelHeight);
    for (TCmPanel *value : std::as_const(values))
        value->setGeometry(descriptionWidth + 2, value->y(), valueWidth + 2, PanelHeight);
    // With descriptions of 80 and values of 120, descriptions fill 1 to 81, values start at 82 and
    // are 122 wide, and the window is 205 wide, one pixel past their end.
    resize(valueWidth + descriptionWidth + 5, 1 + RowHeight * int(items.Count()));
    placeUnder(label);
}

LabelZoomWindow::~LabelZoomWindow() = default;

// Under the label; moved left when it passes the screen's right edge, above the label when it
// passes the bottom.
void LabelZoomWindow::placeUnder(const QWidget *label)
{
    const QPoint origin = label->mapToGlobal(QPoint(0, 0));
    const QRect screen = (label->screen() ? label->screen() : QGuiApplication::primaryScreen())->geometry();
    int left = origin.x();
    int top = origin.y() + label->height();
    // Shifts left by exactly the overhang: on a 1920-pixel screen, left 1800 and width 205 reach
    // 2005, so left becomes 1715.
    if (left + width() > screen.width())
        left -= left + width() - screen.width();
    if (top + height() > screen.height())
        top = origin.y() - height();
    move(left, top);
}

void LabelZoomWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Toggles only while the label still holds this window, so hiding one it has already let go
    // does not toggle the zoom again.
    if (m_label->ZoomWindow() == this)
        m_label->ToggleZoom(this);
}

} // namespace orv::ui
