/*
 * Shows a borderless 450 by 310 picture in the middle of the screen, with two white text lines at
 * its foot. The constructor builds the controls and starts a 500 ms timer whose ticks redraw the
 * window, showEvent places it, and SetStatus fills or hides the upper line.
 */
#include "CmLib/ui/menu/ClsSplash.h"

#include "CmLib/core/data/CmTimer.h"
#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/edits/CmLabel.h"

#include <QtGui/QScreen>

TClsSplash::TClsSplash(QWidget *owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ClsSplash"));
    setFixedSize(450, 310);
    CmImage1 = new TCmImage(this);
    CmImage1->setObjectName(QStringLiteral("CmImage1"));
    CmImage1->setGeometry(rect());
    CmImage1->SetStretch(true);
    lblPeriodo = new TCmLabel(this);
    lblPeriodo->setObjectName(QStringLiteral("lblPeriodo"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    lblPeriodo->setFont(font);
    lblPeriodo->SetFontColor(clWhite);
    lblPeriodo->move(8, 295);
    lblStatus = new TCmLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFont(font);
    lblStatus->SetFontColor(clWhite);
    lblStatus->setGeometry(8, 279, 434, 14);
    lblStatus->setVisible(false);
    Timer = new TCmTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(500);
    connect(Timer, &QTimer::timeout, this, &TClsSplash::TimerTimer);
    Timer->start();
}

TClsSplash::~TClsSplash() = default;

void TClsSplash::SetStatus(const QString &status)
{
    lblStatus->SetCaption(status);
    lblStatus->setVisible(!status.isEmpty());
}

void TClsSplash::TimerTimer()
{
    // repaint draws at once, where update would only queue a paint event for a later turn of the
    // event loop.
    repaint();
}

void TClsSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // On a 1920 by 1080 screen at the origin the centres are (959, 539) and (224, 154), so the
    // window moves to (735, 385).
    if (const QScreen *display = screen())
        move(display->geometry().center() - rect().center());
}
