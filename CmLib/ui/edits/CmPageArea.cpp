/*
 * Tracks the first and last control of a tab widget's current page. A tab change runs PageChanged,
 * which reapplies the area's active state and then scans the new page's tab order, while
 * ActiveStored sets the same two pointers from the unfiltered order.
 */
#include "CmPageArea.h"

#include "ControlProps.h"
#include "TabOrder.h"

using namespace orv::ui;

TCmPageArea::TCmPageArea(QWidget *parent) : QTabWidget(parent)
{
    resize(289, 193);
    connect(this, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
}

TCmPageArea::~TCmPageArea() = default;

QWidget *TCmPageArea::AddPage(const QString &name, const QString &caption)
{
    auto *page = new QWidget;
    // Named before addTab, because adding the first page makes it current and runs PageChanged.
    page->setObjectName(name);
    addTab(page, caption);
    return page;
}

int TCmPageArea::LastVisiblePageIndex() const
{
    for (int i = count() - 1; i >= 0; --i)
        if (isTabVisible(i))
            return i;
    return -1;
}

void TCmPageArea::SelectNextPage(bool forward)
{
    const int n = count();
    if (n == 0)
        return;
    int index = currentIndex();
    for (int step = 0; step < n; ++step) {
        // Adding n - 1 steps back without going negative: from page 0 of 3, (0 + 2) % 3 is 2.
        index = (index + (forward ? 1 : n - 1)) % n;
        if (isTabVisible(index)) {
            setCurrentIndex(index);
            return;
        }
    }
}

void TCmPageArea::PageChanged()
{
    // Cleared first, so that without a current page no control of the old one stays.
    m_firstControl = nullptr;
    m_lastControl = nullptr;
    SetActive(Active());
    QWidget *page = currentWidget();
    if (!page)
        return;
    for (QWidget *control : tabOrderList(page)) {
        if (!tabStopOf(control) || !canFocus(control))
            continue;
        if (!m_firstControl)
            m_firstControl = control;
        m_lastControl = control;
    }
}

// Once switched, the page's first and last controls are its tab order's first and last.
void TCmPageArea::ActiveStored()
{
    const QList<QWidget *> controls = currentWidget() ? tabOrderList(currentWidget()) : QList<QWidget *>();
    m_firstControl = controls.isEmpty() ? nullptr : controls.first();
    m_lastControl = controls.isEmpty() ? nullptr : controls.last();
}
