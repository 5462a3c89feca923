#pragma once

#include "CmColors.h"
#include "CommonProperties.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>

// The caption label of the windows. Linked to an edit (its FocusControl) it shows its caption
// in FocusFontColor while the edit holds the focus and moves with the edit. (Locate, zoom and
// the label's own data binding come with the next window-library controls.)
class TCmLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TCmLabel(QWidget *parent = nullptr);
    ~TCmLabel() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    QString Caption() const { return m_caption; }
    virtual void SetCaption(const QString &caption);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);

    QWidget *FocusControl() const { return m_focusControl; }
    virtual void SetFocusControl(QWidget *control);
    TColor FocusColor() const { return m_focusColor; }
    void SetFocusColor(TColor color) { m_focusColor = color; }
    TColor FocusFontColor() const { return m_focusFontColor; }
    void SetFocusFontColor(TColor color) { m_focusFontColor = color; }

protected:
    // The listener on the focus control: colours while it holds the focus, and its moves.
    virtual bool FocusControlMessage(QEvent *event);
    // Moves the label by the distance its focus control moved.
    virtual void FollowControl(int left, int top);

private:
    void showCaption();

    TCommonProperties *m_commonProperties;
    QString m_caption;
    bool m_autoSize = true;
    bool m_transparent = true;
    TColor m_color = clBtnFace;
    TColor m_fontColor = clWindowText;
    QPointer<QWidget> m_focusControl;
    TCommonProperties::TListenerRegistration *m_listener = nullptr;
    TColor m_focusColor = clWindow;
    TColor m_focusFontColor = clRed;
    TColor m_savedFontColor = clWindowText;
};
