/*
 * Runs a caption panel that can follow two sources. A data link calls DataChange and ActiveChange
 * to show a field's text, and a FocusControlWatch copies another control's moves, enabled state
 * and focus onto the panel. The callbacks of both capture the panel's pointer, so the panel owns
 * both helpers.
 */
#include "CmLib/ui/controls/CmPanel.h"

#include "CmLib/ui/common/CmFieldDataLink.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/common/CompanionHolder.h"
#include "CmLib/ui/common/FocusControlWatch.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

using namespace orv::ui;

TCmPanel::TCmPanel(QWidget *parent)
    : CustomPanel(parent)
    , m_commonProperties(new TCommonProperties(this))
    , m_dataLink(std::make_unique<TCmFieldDataLink>())
{
    m_dataLink->SetControl(this);
    m_dataLink->OnDataChange = [this] { DataChange(); };
    m_dataLink->OnActiveChange = [this] { ActiveChange(); };
    m_watch = std::make_unique<FocusControlWatch>(FocusControlWatch::Handlers{
        .focusIn =
            [this] {
                // The colours are read when the focus arrives, not when the control is linked, so
                // focus out restores what was in effect just before.
                m_savedColors[0] = Color();
                m_savedColors[1] = FontColor();
                SetColor(m_focusColor);
                SetFontColor(m_focusFontColor);
            },
        .focusOut =
            [this] {
                SetColor(m_savedColors[0]);
                SetFontColor(m_savedColors[1]);
            },
        .moved = [this](QPoint distance) { move(pos() + distance); },
        .enabledChanged = [this](bool enabled) { setEnabled(enabled); },
        .event = {},
    });
}

TCmPanel::~TCmPanel()
{
    // Must run while m_watch still exists, because SetFocusControl reads the previous control from
    // it. Inside a destructor the virtual call stays with this class's version.
    SetFocusControl(nullptr);
    m_dataLink.reset();
}

QWidget *TCmPanel::FocusControl() const
{
    return m_watch->control();
}

// An edit that named this panel as its description panel lets it go when the panel serves
// another control from now on.
void TCmPanel::SetFocusControl(QWidget *control)
{
    QWidget *previous = m_watch->control();
    orv::ui::ReleaseFromPrevious(previous, control, this);
    m_watch->setControl(control);
}

orv::DataSource *TCmPanel::DataSource() const
{
    return m_dataLink->dataSource();
}

void TCmPanel::SetDataSource(orv::DataSource *source)
{
    m_dataLink->setDataSource(source);
}

QString TCmPanel::DataField() const
{
    return m_dataLink->FieldName();
}

void TCmPanel::SetDataField(const QString &name)
{
    m_dataLink->SetFieldName(name.toUpper());
}

orv::Field *TCmPanel::Field() const
{
    return m_dataLink->Field();
}

void TCmPanel::DataChange()
{
    // Without a data source a caption set by hand stays; with a source but no field the caption is
    // emptied.
    if (!DataSource())
        return;
    orv::Field *field = Field();
    SetCaption(field ? field->displayText() : QString());
}

void TCmPanel::ActiveChange()
{
    if (DataSource())
        update();
}

void TCmPanel::Loaded()
{
    if (DataSource() && !m_dataLink->active())
        SetCaption(QString());
}

void TCmPanel::enterEvent(QEnterEvent *event)
{
    CustomPanel::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TCmPanel::leaveEvent(QEvent *event)
{
    CustomPanel::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}
