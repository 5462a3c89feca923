/*
 * Declares a plain-text edit that hooks key presses and gives access to the common-properties
 * object created along with it.
 */
#pragma once

#include <QtWidgets/QPlainTextEdit>

class TCommonProperties;

// The memo of the library.
class TCmMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TCmMemo(QWidget *parent = nullptr);
    ~TCmMemo() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TCommonProperties *m_commonProperties;
};
