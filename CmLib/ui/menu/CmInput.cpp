/*
 * Holds the controls built for one input and frees them. TakeControls receives an already linked
 * set and ReleaseControls unlinks and deletes it, which also happens when the input is destroyed
 * or takes a new set.
 */
#include "CmLib/ui/menu/CmInput.h"

#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockCustom.h"

TCmInput::TCmInput() = default;

TCmInput::~TCmInput()
{
    ReleaseControls();
}

TCmSpockCustom *TCmInput::Edit() const
{
    return m_edit;
}

TCmLabel *TCmInput::Label() const
{
    return m_label;
}

TCmPanel *TCmInput::Panel() const
{
    return m_panel;
}

TCmSpeedButton *TCmInput::SpeedButton() const
{
    return m_speedButton;
}

void TCmInput::TakeControls(TCmSpockCustom *edit, TCmLabel *label, TCmPanel *panel, TCmSpeedButton *speedButton)
{
    // Frees an earlier set first, as its pointers are about to be overwritten.
    ReleaseControls();
    m_edit = edit;
    m_label = label;
    m_panel = panel;
    m_speedButton = speedButton;
}

void TCmInput::ReleaseControls()
{
    if (m_edit) {
        m_edit->SetCmLabel(nullptr);
        m_edit->SetCmPanel(nullptr);
        m_edit->SetCmSpeedButton(nullptr);
    }
    if (m_label)
        m_label->SetFocusControl(nullptr);
    if (m_panel)
        m_panel->SetFocusControl(nullptr);
    if (m_speedButton)
        m_speedButton->SetFocusControl(nullptr);
    // Freeing a control takes it out of its container.
    delete m_panel.data();
    // The pointers are guarded: each reads null once its control is gone, so deleting again, or
    // after the container deleted the control, does nothing.
    delete m_speedButton.data();
    delete m_label.data();
    delete m_edit.data();
}
