/*
 * Declares a QTextEdit with its own key handling and common-properties object, and gives the same
 * type a second name, TOrvRichEdit.
 */
#pragma once

#include <QtWidgets/QTextEdit>

class TCommonProperties;

// The rich-text edit of the library.
class TCmRichEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit TCmRichEdit(QWidget *parent = nullptr);
    ~TCmRichEdit() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TCommonProperties *m_commonProperties;
};

using TOrvRichEdit = TCmRichEdit;
