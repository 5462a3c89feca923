/*
 * Runs a label that belongs to another control: it follows that control's moves, changes colour
 * with its focus and can open a locate or a zoom window for it. The caption comes either from
 * SetCaption or, once a data source is set, from the field through DataChange; both end in
 * showCaption. FocusControlWatch holds the focus control and reports its events, so FocusControl()
 * always asks the watch. A left click goes to ToggleZoom or ShowLocate, and LocateKeyDown handles
 * the keys for an open locate window.
 */
#include "CmLib/ui/edits/CmLabel.h"

#include "CmLib/core/framework/OrvMessage.h"
#include "CmLib/ui/common/CmFieldDataLink.h"
#include "CmLib/ui/common/CompanionHolder.h"
#include "CmLib/ui/common/FocusControlWatch.h"
#include "CmLib/ui/common/VirtualKeys.h"
#include "CmLib/ui/edits/CmSpockCustom.h"
#include "CmLib/ui/edits/LabelLocateWindow.h"
#include "CmLib/ui/edits/LabelZoomWindow.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QtGui/QMouseEvent>

using namespace orv::ui;

TCmLabel::TCmLabel(QWidget *parent)
    : QLabel(parent)
    , m_commonProperties(new TCommonProperties(this))
    , m_dataLink(std::make_unique<TCmFieldDataLink>())
    , m_zoomOptions(std::make_unique<TZoomOptions>(this))
{
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_dataLink->SetControl(this);
    m_dataLink->OnDataChange = [this] { DataChange(); };
    m_dataLink->OnActiveChange = [this] { ActiveChange(); };
    m_watch = std::make_unique<FocusControlWatch>(FocusControlWatch::Handlers{
        .focusIn =
            [this] {
                // The caption turns FocusFontColor; the background stays.
                m_savedColors[0] = m_color;
                // m_fontColor itself stays unchanged during focus, since only the widget's colour
                // is set below; the saved pair is put back at focusOut.
                m_savedColors[1] = m_fontColor;
                setControlFontColor(this, m_focusFontColor);
            },
        .focusOut =
            [this] {
                SetColor(m_savedColors[0]);
                SetFontColor(m_savedColors[1]);
            },
        .moved = [this](QPoint distance) { FollowControl(x() + distance.x(), y() + distance.y()); },
        .enabledChanged = {},
        .event = {},
    });
}

TCmLabel::~TCmLabel()
{
    // Must run while m_watch still exists, because it detaches the label from its control and then
    // asks the watch again through showCaption.
    SetFocusControl(nullptr);
    delete m_zoomWindow.data();
    m_dataLink.reset();
}

// The caption ------------------------------------------------------------------------------

void TCmLabel::SetCaption(const QString &caption)
{
    // With a data source the field decides the caption, and a text set here is dropped.
    if (!DataSource())
        showCaption(caption);
}

void TCmLabel::showCaption(const QString &caption)
{
    // Kept with its marks, so that SetFocusControl can show it again in the other form.
    m_caption = caption;
    // The accelerator mark shows as an underline only with a control to focus.
    QString shown = caption;
    if (!FocusControl()) {
        shown.clear();
        // Removes the marks as the accelerator rule reads them: "&Name" becomes "Name", "A&&B"
        // becomes "A&B", and a single mark at the very end stays.
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == u'&' && i + 1 < caption.size())
                ++i;
            shown.append(caption[i]);
        }
    }
    setText(shown);
    if (m_autoSize)
        adjustSize();
}

void TCmLabel::SetAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        adjustSize();
}

void TCmLabel::SetTransparent(bool on)
{
    m_transparent = on;
    setAutoFillBackground(!on);
}

void TCmLabel::SetColor(TColor color)
{
    m_color = color;
    setControlColor(this, color);
}

void TCmLabel::SetFontColor(TColor color)
{
    m_fontColor = color;
    setControlFontColor(this, color);
}

void TCmLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
}

// The focus control ------------------------------------------------------------------------

QWidget *TCmLabel::FocusControl() const
{
    return m_watch->control();
}

void TCmLabel::SetFocusControl(QWidget *control)
{
    QWidget *previous = m_watch->control();
    // The previous control has to be read and released before the watch takes the new one.
    // showCaption comes last because it asks the watch whether there is a control.
    orv::ui::ReleaseFromPrevious(previous, control, this);
    m_watch->setControl(control);
    takeDataFieldFlag();
    setBuddy(control);
    showCaption(m_caption);
}

// Locating needs an edit bound to a field when the label is linked to it (or once the layout
// is complete, when the edit's field comes later in it).
void TCmLabel::takeDataFieldFlag()
{
    const auto *edit = qobject_cast<const TCmSpockCustom *>(FocusControl());
    // Taken only when the focus control is set and in Loaded; a field given to the edit at another
    // time does not change the flag, and CanLocate then still refuses.
    m_hasDataField = edit && !edit->DataField().isEmpty();
}

void TCmLabel::FollowControl(int left, int top)
{
    // The watch's moved handler passes the label's position plus the control's distance, so the
    // offset between the two stays the same.
    move(left, top);
}

// Data ----------------------------------------------------------------------------------------

orv::DataSource *TCmLabel::DataSource() const
{
    return m_dataLink->dataSource();
}

void TCmLabel::SetDataSource(orv::DataSource *source)
{
    m_dataLink->setDataSource(source);
}

QString TCmLabel::DataField() const
{
    return m_dataLink->FieldName();
}

void TCmLabel::SetDataField(const QString &name)
{
    m_dataLink->SetFieldName(name.toUpper());
}

void TCmLabel::DataChange()
{
    // Without a source the caption from SetCaption must stay; with a source but no field, the
    // label goes empty.
    if (!DataSource())
        return;
    const orv::Field *field = m_dataLink->Field();
    showCaption(field ? field->displayText() : QString());
}

void TCmLabel::ActiveChange()
{
    if (DataSource())
        update();
}

void TCmLabel::Loaded()
{
    // A label linked to a closed dataset starts empty and does not show the caption it was given
    // before.
    if (DataSource() && !m_dataLink->active())
        showCaption(QString());
    takeDataFieldFlag();
}

// Locate and zoom -------------------------------------------------------------------------------

void TCmLabel::SetLocateEnabled(bool on)
{
    m_locateEnabled = on;
    // Locate and zoom share the left click, so turning locate on turns zoom off. Turning locate
    // off does not bring zoom back.
    if (on)
        m_zoomOptions->SetEnabled(false);
}

bool TCmLabel::CanLocate() const
{
    const auto *edit = qobject_cast<const TCmSpockCustom *>(FocusControl());
    const orv::DataSet *dataSet = edit && edit->DataSource() ? edit->DataSource()->dataSet() : nullptr;
    // Locating moves the dataset's current record, so it is offered only in Browse, not during an
    // edit or insert.
    return dataSet && dataSet->state() == orv::DataSetState::Browse && !edit->DataField().isEmpty() && m_locateEnabled
           && m_hasDataField;
}

bool TCmLabel::CanZoom() const
{
    const orv::DataSource *source = m_zoomOptions->DataSource();
    return source && source->dataSet() && m_zoomItems.Count() > 0 && m_zoomOptions->Enabled();
}

QWidget *TCmLabel::ZoomWindow() const
{
    return m_zoomWindow;
}

void TCmLabel::ToggleZoom(QObject *sender)
{
    if (m_zoomWindow) {
        LabelZoomWindow *window = m_zoomWindow;
        // Cleared before the window goes, so that the label already counts as having no zoom
        // window. A window that is itself the sender may still be running its own code and is
        // deleted later, from the event loop.
        m_zoomWindow = nullptr;
        if (sender == window)
            window->deleteLater();
        else
            delete window;
        return;
    }
    try {
        // If show() throws, the member already holds the window and the handler deletes it; if the
        // constructor throws, the member is still null and the delete does nothing.
        m_zoomWindow = new LabelZoomWindow(this);
        m_zoomWindow->show();
    } catch (const std::exception &) {
        // A window that cannot be built (a data source or a field missing) does not appear.
        delete m_zoomWindow.data();
    }
}

void TCmLabel::ShowLocate()
{
    auto *edit = qobject_cast<TCmSpockCustom *>(FocusControl());
    if (!edit || !LabelLocateWindow::TakesKindOf(edit))
        return;
    // Lives on the stack for the length of Exec; meanwhile LocateKeyDown finds it among the
    // label's direct children.
    LabelLocateWindow window(this, edit);
    window.Exec();
}

// Returns true when the key was used up. Without an open locate window or a suitable edit, and for
// keys other than Escape and Return, it returns false.
bool TCmLabel::LocateKeyDown(int key)
{
    auto *window = findChild<LabelLocateWindow *>(QString(), Qt::FindDirectChildrenOnly);
    auto *edit = qobject_cast<TCmSpockCustom *>(FocusControl());
    if (!window || !edit)
        return false;
    if (key == VK_ESCAPE) {
        window->Close(mrCancel);
        return true;
    }
    if (key != VK_RETURN)
        return false;
    orv::DataSet *dataSet = edit->DataSource() ? edit->DataSource()->dataSet() : nullptr;
    const QString value = window->ValueEdit()->Text();
    // A partial match without regard to case is enough: "sil" can find "Silva". A missing dataset
    // is treated like a failed search, and in both cases the window stays open for another try.
    if (dataSet && dataSet->locate(edit->DataField(), value,
                                   orv::LocateOption::CaseInsensitive | orv::LocateOption::PartialKey))
        window->Close(mrOk);
    else
        OrvMessage(QStringLiteral("Não encontrado"), TOrvDlgType::dtInformation, {TOrvDlgButton::dbOK},
                   TOrvDlgButton::dbOK);
    return true;
}

// The pointer -------------------------------------------------------------------------------------

void TCmLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    // Checked only as the pointer enters, so a change of state under a resting pointer shows at
    // the next entry.
    if (CanLocate() || CanZoom())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TCmLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    unsetCursor();
}

void TCmLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // An enabled zoom takes the click before locate is considered. The null sender tells
    // ToggleZoom that the call does not come from the window, so an open one is deleted at once.
    if (m_zoomOptions->Enabled())
        ToggleZoom(nullptr);
    else if (CanLocate())
        ShowLocate();
}
