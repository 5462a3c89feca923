#pragma once

#include "CmLib/ui/common/CmTypes.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QPushButton>

class TCommonProperties;

// The push button of every window and dialog: a button with a glyph and a caption, drawn in
// one of three looks (the classic 3D look, a flat look, and the flat look with a rounded frame
// and a navy highlight, which almost every layout uses), with hover tracking, optional focus
// on mouse-over, and a choice of whether Enter or only Ctrl+Enter clicks it.
class TCmButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool DefaultDraw READ DefaultDraw WRITE SetDefaultDraw)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool XPEffect READ XPEffect WRITE SetXPEffect)
    Q_PROPERTY(bool MouseEnterFocus READ MouseEnterFocus WRITE SetMouseEnterFocus)
    Q_PROPERTY(bool CtrlEnterToClick READ CtrlEnterToClick WRITE SetCtrlEnterToClick)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(QString Caption READ text WRITE setText)

public:
    explicit TCmButton(QWidget *parent = nullptr);
    ~TCmButton() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    bool DefaultDraw() const { return m_defaultDraw; }
    void SetDefaultDraw(bool on);
    bool Flat() const { return m_flat; }
    void SetFlat(bool on);
    bool XPEffect() const { return m_xpEffect; }
    void SetXPEffect(bool on);
    bool MouseEnterFocus() const { return m_mouseEnterFocus; }
    void SetMouseEnterFocus(bool on) { m_mouseEnterFocus = on; }
    bool CtrlEnterToClick() const { return m_ctrlEnterToClick; }
    void SetCtrlEnterToClick(bool on) { m_ctrlEnterToClick = on; }
    // The answer a click gives the button's window (mrNone: none).
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult result) { m_modalResult = result; }
    // Enter clicks the default button, Escape the cancel button, from anywhere in the window.
    bool Default() const { return m_default; }
    void SetDefault(bool on);
    bool Cancel() const { return m_cancel; }
    void SetCancel(bool on) { m_cancel = on; }

    // The glyph: NumGlyphs images side by side (up, disabled, down); the colour of its
    // bottom-left pixel is transparent.
    QPixmap Glyph() const { return m_glyph; }
    void SetGlyph(const QPixmap &glyph);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int count);
    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return m_margin; }
    void SetMargin(int margin);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int spacing);

    bool MouseInside() const { return m_hover; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool dialogKey(int key, TShiftState shift);
    bool hasDefaultLook() const;
    bool isActiveControl() const;
    QPixmap glyphImage(int state) const;
    void drawFrame(QPainter &painter, QRect &r, bool emphasised, bool pressed) const;
    void drawGlyphAndCaption(QPainter &painter, const QRect &r, bool emphasised, bool pressed) const;

    TCommonProperties *m_commonProperties;
    bool m_defaultDraw = false;
    bool m_flat = false;
    bool m_xpEffect = false;
    bool m_mouseEnterFocus = false;
    bool m_hover = false;
    bool m_ctrlEnterToClick = false;
    bool m_default = false;
    bool m_cancel = false;
    TModalResult m_modalResult = mrNone;
    QPixmap m_glyph;
    int m_numGlyphs = 1;
    TButtonLayout m_layout = blGlyphLeft;
    int m_margin = -1;
    int m_spacing = 4;
};
