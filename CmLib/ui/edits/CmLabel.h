#pragma once

#include "CmColors.h"
#include "CommonProperties.h"
#include "ComponentOwner.h"
#include "ZoomItems.h"
#include "ZoomOptions.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>

#include <memory>

class TCmFieldDataLink;

namespace orv {
class DataSource;
}

namespace orv::ui {
class FocusControlWatch;
class LabelZoomWindow;
} // namespace orv::ui

// The caption label of the windows. Linked to an edit (its FocusControl) it follows the edit
// when it moves and writes its caption in FocusFontColor while the edit has the focus. It can
// show a field's text (DataSource, DataField). A click on it locates a record of the edit's
// dataset by a value the user types (LocateEnabled), or opens a small window that lists chosen
// fields of a data source with their labels (ZoomItems, ZoomOptions).
class TCmLabel : public QLabel, public orv::ui::Loadable
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool LocateEnabled READ LocateEnabled WRITE SetLocateEnabled)

public:
    explicit TCmLabel(QWidget *parent = nullptr);
    ~TCmLabel() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    QString Caption() const { return m_caption; }
    // Ignored while a data source is set: the caption then shows the field's text.
    virtual void SetCaption(const QString &caption);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);

    QWidget *FocusControl() const;
    virtual void SetFocusControl(QWidget *control);
    TColor FocusColor() const { return m_focusColor; }
    virtual void SetFocusColor(TColor color) { m_focusColor = color; }
    TColor FocusFontColor() const { return m_focusFontColor; }
    virtual void SetFocusFontColor(TColor color) { m_focusFontColor = color; }

    // A field's text as the caption.
    TCmFieldDataLink *DataLink() const { return m_dataLink.get(); }
    orv::DataSource *DataSource() const;
    void SetDataSource(orv::DataSource *source);
    QString DataField() const;
    void SetDataField(const QString &name);

    bool LocateEnabled() const { return m_locateEnabled; }
    void SetLocateEnabled(bool on);
    TZoomItems &ZoomItems() { return m_zoomItems; }
    const TZoomItems &ZoomItems() const { return m_zoomItems; }
    TZoomOptions &ZoomOptions() { return *m_zoomOptions; }
    const TZoomOptions &ZoomOptions() const { return *m_zoomOptions; }
    // The open zoom window, or none.
    QWidget *ZoomWindow() const;

    virtual bool CanLocate() const;
    virtual bool CanZoom() const;
    // Opens the zoom window, or closes the open one (sender: the window closing itself).
    virtual void ToggleZoom(QObject *sender);
    // The modal pop-up that asks for a value and locates it in the edit's dataset.
    virtual void ShowLocate();
    // The pop-up's keys: Enter locates (found: the pop-up closes), Escape closes it; true when
    // the key was one of them.
    virtual bool LocateKeyDown(int key);

    // orv::ui::Loadable: a label with a data source starts empty; the edit's field is looked
    // at again once the layout is complete.
    void Loaded() override;

protected:
    virtual void DataChange();
    virtual void ActiveChange();
    // Moves the label where its focus control's move takes it.
    virtual void FollowControl(int left, int top);

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void showCaption(const QString &caption);
    void takeDataFieldFlag();

    TCommonProperties *m_commonProperties;
    QString m_caption;
    bool m_autoSize = true;
    bool m_transparent = true;
    TColor m_color = clBtnFace;
    TColor m_fontColor = clWindowText;
    std::unique_ptr<orv::ui::FocusControlWatch> m_watch;
    TColor m_focusColor = clWindow;
    TColor m_focusFontColor = clRed;
    TColor m_savedColors[2] = {clBtnFace, clWindowText};
    bool m_locateEnabled = true;
    bool m_hasDataField = false;
    std::unique_ptr<TCmFieldDataLink> m_dataLink;
    TZoomItems m_zoomItems;
    std::unique_ptr<TZoomOptions> m_zoomOptions;
    QPointer<orv::ui::LabelZoomWindow> m_zoomWindow;
};
