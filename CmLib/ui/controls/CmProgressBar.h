/*
 * Declares a QProgressBar that also carries a common-properties object and leaves the bar's range,
 * value and painting to Qt.
 */
#pragma once

#include <QtWidgets/QProgressBar>

class TCommonProperties;

// The progress bar of the library.
class TCmProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit TCmProgressBar(QWidget *parent = nullptr);
    ~TCmProgressBar() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

private:
    TCommonProperties *m_commonProperties;
};
