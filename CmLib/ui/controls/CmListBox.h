#pragma once

#include <QtWidgets/QListWidget>

class TCommonProperties;

// The list box of the library: the platform's list box with common properties.
class TCmListBox : public QListWidget
{
    Q_OBJECT

public:
    explicit TCmListBox(QWidget *parent = nullptr);
    ~TCmListBox() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

private:
    TCommonProperties *m_commonProperties;
};
