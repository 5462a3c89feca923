#pragma once

#include "DataArea.h"

#include <QtCore/QPointer>
#include <QtWidgets/QTabWidget>

// The page control whose active page is a group of input controls that follow a dataset's
// state (see orv::ui::DataArea). It gives the window's Enter keys the first and last control
// of the active page to turn pages (AutoChangePages); Ctrl with the keypad's plus and minus
// turns them. A page turned while the area is active has its controls switched and its first
// control focused.
class TCmPageArea : public QTabWidget, public orv::ui::DataArea
{
    Q_OBJECT
    Q_PROPERTY(bool AutoChangePages READ AutoChangePages WRITE SetAutoChangePages)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)

public:
    explicit TCmPageArea(QWidget *parent = nullptr);
    ~TCmPageArea() override;

    bool AutoChangePages() const { return m_autoChangePages; }
    void SetAutoChangePages(bool on) { m_autoChangePages = on; }

    // A new page at the end, named and captioned.
    QWidget *AddPage(const QString &name, const QString &caption);
    int PageCount() const { return count(); }
    QWidget *Page(int index) const { return widget(index); }
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index) { setCurrentIndex(index); }
    // The index of the last page whose tab is visible (−1 when none is).
    int LastVisiblePageIndex() const;
    // The next (previous) page with a visible tab, wrapping around.
    void SelectNextPage(bool forward);

    // The first and last controls of the active page, in its tab order.
    QWidget *FirstControl() const { return m_firstControl; }
    QWidget *LastControl() const { return m_lastControl; }

protected:
    // After the active page changed: its controls switched, and its first and last focusable
    // tab stops.
    virtual void PageChanged();

    QObject *AreaObject() override { return this; }
    QWidget *AreaContainer() override { return currentWidget(); }
    void ActiveStored() override;

private:
    bool m_autoChangePages = false;
    QPointer<QWidget> m_firstControl;
    QPointer<QWidget> m_lastControl;
};
