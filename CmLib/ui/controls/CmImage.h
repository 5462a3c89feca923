/*
 * Declares a widget that shows one pixmap and reports the mouse crossing its edge. The setters
 * change the state that paintEvent reads, and the enter and leave handlers call the two public
 * callbacks.
 */
#pragma once

#include "CmLib/ui/common/CmTypes.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class TCommonProperties;

// The picture control; it tells when the mouse enters and leaves it.
class TCmImage : public QWidget
{
    Q_OBJECT

public:
    explicit TCmImage(QWidget *parent = nullptr);
    ~TCmImage() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    QPixmap Picture() const { return m_picture; }
    void SetPicture(const QPixmap &picture);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool on);
    bool Center() const { return m_center; }
    void SetCenter(bool on);

    // Both may stay unset; they are tested before each call and receive this control as the
    // argument.
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TCommonProperties *m_commonProperties;
    QPixmap m_picture;
    bool m_stretch = false;
    bool m_center = false;
};
