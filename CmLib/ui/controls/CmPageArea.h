#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QTabWidget>

// The page control whose active page is a group of input controls. The window's Enter keys
// read its first and last control to turn pages (AutoChangePages), and Ctrl with the keypad's
// plus and minus turns them. (Switching its controls with a dataset's state comes with the
// next window-library controls.)
class TCmPageArea : public QTabWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoChangePages READ AutoChangePages WRITE SetAutoChangePages)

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

    // The first and last focusable tab stops of the active page, in its tab order.
    QWidget *FirstControl() const { return m_firstControl; }
    QWidget *LastControl() const { return m_lastControl; }

protected:
    // After the active page changed: the first and last control of the new page.
    virtual void PageChanged();

private:
    bool m_autoChangePages = false;
    QPointer<QWidget> m_firstControl;
    QPointer<QWidget> m_lastControl;
};
