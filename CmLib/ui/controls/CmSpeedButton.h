#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QToolButton>

class TCommonProperties;

// The small button to the left of a data-aware edit: a click opens the edit's list or lookup
// (message 1526 to its FocusControl). Its icons, its shortcut and following the edit come
// with the next window-library controls.
class TCmSpeedButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)

public:
    explicit TCmSpeedButton(QWidget *parent = nullptr);
    ~TCmSpeedButton() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    QWidget *FocusControl() const { return m_focusControl; }
    virtual void SetFocusControl(QWidget *control);

protected:
    // The click: the button's own handlers, then the focus control's list or lookup.
    virtual void Click();

private:
    TCommonProperties *m_commonProperties;
    QPointer<QWidget> m_focusControl;
};
