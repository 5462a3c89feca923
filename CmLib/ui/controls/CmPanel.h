#pragma once

#include "CmLib/ui/common/ComponentOwner.h"
#include "CmLib/ui/controls/CustomPanel.h"

#include <memory>

class TCmFieldDataLink;
class TCommonProperties;

namespace orv {
class DataSource;
class Field;
} // namespace orv

namespace orv::ui {
class FocusControlWatch;
}

enum TCmPanelKind : std::uint8_t { pkExternal, pkInternal };

// The panel of the windows: a container with an optional picture, the description panel to
// the right of a data-aware edit (the description of a list item or of a lookup record), a
// panel that shows a field's text, and the building block of a label's zoom window. Linked to
// an edit (its FocusControl) it moves with the edit, is enabled and disabled with it, and takes
// FocusColor and FocusFontColor while the edit holds the focus.
class TCmPanel : public orv::ui::CustomPanel, public orv::ui::Loadable
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    explicit TCmPanel(QWidget *parent = nullptr);
    ~TCmPanel() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    QWidget *FocusControl() const;
    virtual void SetFocusControl(QWidget *control);
    TColor FocusColor() const { return m_focusColor; }
    void SetFocusColor(TColor color) { m_focusColor = color; }
    TColor FocusFontColor() const { return m_focusFontColor; }
    void SetFocusFontColor(TColor color) { m_focusFontColor = color; }
    // Kept in layouts; no behaviour.
    TCmPanelKind PanelKind() const { return m_panelKind; }
    void SetPanelKind(TCmPanelKind kind) { m_panelKind = kind; }

    // A field's text as the caption.
    TCmFieldDataLink *DataLink() const { return m_dataLink.get(); }
    orv::DataSource *DataSource() const;
    void SetDataSource(orv::DataSource *source);
    QString DataField() const;
    void SetDataField(const QString &name);
    orv::Field *Field() const;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // orv::ui::Loadable: a panel with a data source starts empty (the data link fills it).
    void Loaded() override;

protected:
    virtual void DataChange();
    virtual void ActiveChange();

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TCommonProperties *m_commonProperties;
    std::unique_ptr<TCmFieldDataLink> m_dataLink;
    std::unique_ptr<orv::ui::FocusControlWatch> m_watch;
    TColor m_focusColor = cl3DLight;
    TColor m_focusFontColor = clWindowText;
    TColor m_savedColors[2] = {clBtnFace, clWindowText};
    TCmPanelKind m_panelKind = pkExternal;
};
