/*
 * Enables or disables the controls inside a container according to an active flag and a dataset
 * state. SetActive takes the state from the data link, raises the before and after events and lets
 * ApplyState walk the tree of controls; applyToChild then decides for one control from its owner
 * commands. ApplyState changes nothing in the area itself, so it can also be called directly with
 * another container or state. The flag is stored only after the walk and both events.
 */
#include "CmLib/ui/edits/DataArea.h"

#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/TabOrder.h"
#include "CmLib/ui/controls/CustomPanel.h"
#include "CmLib/ui/edits/AreaDataLink.h"
#include "CmLib/ui/edits/CmSpockCustom.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace orv::ui {

namespace {

bool isEditControl(const QWidget *control)
{
    return qobject_cast<const TCmSpockCustom *>(control) || qobject_cast<const QLineEdit *>(control)
           || qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QTextEdit *>(control);
}

// The text colour goes to edits only; the others keep their own.
void setTextColor(QWidget *control, TColor color)
{
    // The library's own edits come first because they have their own colour setter; plain Qt edits
    // go through the general helper, and for anything else the call does nothing.
    if (auto *edit = qobject_cast<TCmSpockCustom *>(control))
        edit->SetFontColor(color);
    else if (isEditControl(control))
        setControlFontColor(control, color);
}

void setBackground(QWidget *control, TColor color)
{
    if (auto *edit = qobject_cast<TCmSpockCustom *>(control))
        edit->SetColor(color);
    else if (auto *panel = qobject_cast<CustomPanel *>(control))
        panel->SetColor(color);
    else
        setControlColor(control, color);
}

// The controls of a container, in child order (its parts that are windows of their own, such as
// a drop-down list, are none of them).
QList<QWidget *> childControls(QWidget *container)
{
    QList<QWidget *> controls;
    // The isWidgetType test has to come first: it is what makes the static_cast valid for a plain
    // QObject child.
    for (QObject *child : container->children())
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            controls << static_cast<QWidget *>(child);
    return controls;
}

} // namespace

DataArea::DataArea() : m_dataLink(std::make_unique<TAreaDataLink>(this))
{
}

// Defaulted here, where TAreaDataLink is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
DataArea::~DataArea() = default;

orv::DataSource *DataArea::DataSource() const
{
    return m_dataLink->dataSource();
}

void DataArea::SetDataSource(orv::DataSource *source)
{
    m_dataLink->setDataSource(source);
}

orv::DataSetState DataArea::AreaDataSetState() const
{
    return m_dataLink->State();
}

// Activating again re-applies the state (and the focus goes to the first control);
// deactivating an inactive area does nothing. An area without controls stays as it was.
void DataArea::SetActive(bool on)
{
    QWidget *container = AreaContainer();
    // The flag starts as true, so a first SetActive(false) does run. Only a repeated deactivation
    // is dropped; a repeated activation goes through the events and the walk again.
    if ((!on && on == m_active) || !container || childControls(container).isEmpty())
        return;
    QObject *sender = AreaObject();
    if (const TNotifyEvent &before = on ? BeforeActivate : BeforeDeactivate)
        before(sender);
    ApplyState(container, on, AreaDataSetState(), true);
    if (const TNotifyEvent &after = on ? AfterActivate : AfterDeactivate)
        after(sender);
    // Handlers of both events still read the old value from Active(); ActiveStored is the first
    // hook that sees the new one.
    m_active = on;
    ActiveStored();
}

void DataArea::ApplyState(QWidget *container, bool active, orv::DataSetState state, bool focusFirst) const
{
    for (QWidget *child : childControls(container)) {
        // An area without a lookup function leaves the edits their own.
        if (auto *edit = qobject_cast<TCmSpockCustom *>(child); edit && edit->EditKind() == ekLookup && LookUpFunction) {
            edit->LookUpFunction = LookUpFunction;
            edit->LookUpFormClass = LookUpFormClass;
        }
        // Children are switched before their parent, and also when the parent is not managed
        // itself. The nested call passes false for the focus, so only the outermost call picks a
        // control, after everything has been enabled or disabled.
        if (!childControls(child).isEmpty())
            ApplyState(child, active, state, false);
        applyToChild(child, active, state);
    }
    QWidget *window = container->window();
    // While the window is not visible, the focus is left where it is.
    if (!active || !focusFirst || !window->isVisible())
        return;
    for (QWidget *control : tabOrderList(container)) {
        if (canFocus(control) && tabStopOf(control)) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void DataArea::applyToChild(QWidget *child, bool active, orv::DataSetState state) const
{
    const TCommonProperties *properties = GetCommonProperties(child);
    // Controls without common properties or without ocDoControl keep their enabled state and
    // colours.
    if (!properties || !properties->OwnerCommands().contains(ocDoControl))
        return;
    const TOrvOwnerCommands commands = properties->OwnerCommands();
    const bool insertOnly = commands.contains(ocInsertOnly);
    const bool editable = active
                          && (state == orv::DataSetState::Insert || (state == orv::DataSetState::Edit && !insertOnly));
    // Equal flags mean disabled. An insert-only control in Edit state has editable false: without
    // ocInverseBehave false equals false and it is disabled, with it false differs from true and
    // it is enabled.
    if (editable == commands.contains(ocInverseBehave)) {
        child->setEnabled(false);
        setTextColor(child, clGrayText);
        if (insertOnly)
            setBackground(child, active ? clBtnFace : clWindow);
    } else {
        child->setEnabled(true);
        setTextColor(child, clWindowText);
    }
}

} // namespace orv::ui
