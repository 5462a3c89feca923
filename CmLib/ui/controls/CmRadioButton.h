/*
 * Declares a QRadioButton that also carries a common-properties object and leaves checking,
 * exclusivity and painting to Qt.
 */
#pragma once

#include <QtWidgets/QRadioButton>

class TCommonProperties;

// The radio button of the library.
class TCmRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit TCmRadioButton(QWidget *parent = nullptr);
    ~TCmRadioButton() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

private:
    TCommonProperties *m_commonProperties;
};
