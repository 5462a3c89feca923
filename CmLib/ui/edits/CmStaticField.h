#pragma once

#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/CmTypes.h"

#include <QtCore/QObject>

class TCmLabel;
class TCmSpockCustom;

namespace orv {
class DataSource;
}

// The title line drawn inside the top of a data-aware edit: a label the edit owns, shown
// when Visible (the edit then grows by the label's height and types below it).
class TCmStaticField : public QObject
{
    Q_OBJECT

public:
    explicit TCmStaticField(TCmSpockCustom *edit);
    ~TCmStaticField() override;

    TCmLabel *Label() const { return m_label; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool on);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);
    TColor NormalColor() const;
    void SetNormalColor(TColor color);
    TColor NormalFontColor() const;
    void SetNormalFontColor(TColor color);
    TColor FocusColor() const;
    void SetFocusColor(TColor color);
    TColor FocusFontColor() const;
    void SetFocusFontColor(TColor color);
    // The title can show a field's text.
    QString DataField() const;
    void SetDataField(const QString &name);
    orv::DataSource *DataSource() const;
    void SetDataSource(orv::DataSource *source);

    // The height the title takes inside the edit (0 while hidden).
    int TitleHeight() const;
    // Names, places and shows (or hides) the title, then the edit lays out its text again.
    virtual void Update();

private:
    TCmSpockCustom *m_edit;
    TCmLabel *m_label;
    bool m_visible = false;
    TAlignment m_alignment = taLeftJustify;
};
