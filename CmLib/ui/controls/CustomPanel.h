#pragma once

#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/CmTypes.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

namespace orv::ui {

// The platform's panel, on which the library's panels and areas stand: a container with
// raised or lowered bevels around a border, a caption drawn in its middle, its own colour, and
// an optional picture drawn at its top-left corner inside a light frame.
class CustomPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit CustomPanel(QWidget *parent = nullptr);
    ~CustomPanel() override;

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
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);
    QPixmap Picture() const { return m_picture; }
    void SetPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateClientRect();

    QString m_caption;
    TAlignment m_alignment = taCenter;
    TBevelCut m_bevelInner = bvNone;
    TBevelCut m_bevelOuter = bvRaised;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    TColor m_color = clBtnFace;
    TColor m_fontColor = clWindowText;
    QPixmap m_picture;
};

} // namespace orv::ui
