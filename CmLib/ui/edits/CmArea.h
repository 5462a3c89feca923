#pragma once

#include "CustomPanel.h"
#include "DataArea.h"

class TCommonProperties;

// A panel whose controls follow a dataset's state (see orv::ui::DataArea): enabled while the
// record is edited or inserted, disabled and greyed while it browses. It paints a picture
// like the panel.
class TCmArea : public orv::ui::CustomPanel, public orv::ui::DataArea
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)

public:
    explicit TCmArea(QWidget *parent = nullptr);
    ~TCmArea() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

protected:
    QObject *AreaObject() override { return this; }
    QWidget *AreaContainer() override { return this; }

private:
    TCommonProperties *m_commonProperties;
};
