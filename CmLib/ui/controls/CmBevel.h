/*
 * Declares a display widget whose look comes from three independent values: shape, style and
 * border. Painting reads them together, so they may be set in any order. Left alone, it is a
 * lowered box with a single border.
 */
#pragma once

#include "CmLib/ui/common/CmTypes.h"

#include <QtWidgets/QWidget>

class TCommonProperties;

// The four line shapes draw a two-pixel line along one edge, and the spacer adds no lines of its
// own.
enum TBevelShape : std::uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
// Lowered puts the shadow colour first, raised the highlight.
enum TBevelStyle : std::uint8_t { bsLowered, bsRaised };
enum TCtl3DStyle : std::uint8_t { csSingleBorder, csDoubleBorder };

// The bevel: a sunken or raised box, frame or line; the double border adds an inner frame.
class TCmBevel : public QWidget
{
    Q_OBJECT

public:
    explicit TCmBevel(QWidget *parent = nullptr);
    ~TCmBevel() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    TBevelShape Shape() const { return m_shape; }
    void SetShape(TBevelShape shape);
    TBevelStyle Style() const { return m_style; }
    void SetStyle(TBevelStyle style);
    TCtl3DStyle Ctl3DStyle() const { return m_ctl3DStyle; }
    void SetCtl3DStyle(TCtl3DStyle style);

    // Runs after each painting.
    TNotifyEvent OnPaint;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TCommonProperties *m_commonProperties;
    TBevelShape m_shape = bsBox;
    TBevelStyle m_style = bsLowered;
    TCtl3DStyle m_ctl3DStyle = csSingleBorder;
};
