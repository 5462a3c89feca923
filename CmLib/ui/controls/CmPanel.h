#pragma once

#include "CmColors.h"
#include "CmTypes.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class TCommonProperties;

// The panel: a container with raised or lowered bevels around a border, a caption drawn in
// its middle, and its own colour. It is also the description panel beside a data-aware edit,
// which follows the edit it is linked to (FocusControl).
class TCmPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TCmPanel(QWidget *parent = nullptr);
    ~TCmPanel() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut cut);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    void SetFontColor(TColor color);

    // The edit the panel describes (the next window-library controls make it follow the edit).
    QWidget *FocusControl() const { return m_focusControl; }
    virtual void SetFocusControl(QWidget *control);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateClientRect();

    TCommonProperties *m_commonProperties;
    QString m_caption;
    TAlignment m_alignment = taCenter;
    TBevelCut m_bevelInner = bvNone;
    TBevelCut m_bevelOuter = bvRaised;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    TColor m_color = clBtnFace;
    QPointer<QWidget> m_focusControl;
};
