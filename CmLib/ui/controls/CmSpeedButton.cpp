#include "CmSpeedButton.h"

#include "CmMessages.h"
#include "CommonProperties.h"

using namespace orv::ui;

TCmSpeedButton::TCmSpeedButton(QWidget *parent) : QToolButton(parent), m_commonProperties(new TCommonProperties(this))
{
    // A speed button never takes the focus from the edit it serves.
    setFocusPolicy(Qt::NoFocus);
    resize(23, 22);
    // Queued, so the window's own click handlers (wired after this one) run first.
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); }, Qt::QueuedConnection);
}

TCmSpeedButton::~TCmSpeedButton() = default;

void TCmSpeedButton::SetFocusControl(QWidget *control)
{
    m_focusControl = control;
}

void TCmSpeedButton::Click()
{
    if (m_focusControl)
        sendMessage(m_focusControl, WM_CMSPOCKOPEN);
}
