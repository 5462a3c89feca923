#pragma once

#include <QtWidgets/QGroupBox>

// The group box of the library (a plain group box: the areas pass it by and switch the
// controls inside it).
class TCmGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit TCmGroupBox(QWidget *parent = nullptr);
    ~TCmGroupBox() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateClientRect();
};

using TOrvGroupBox = TCmGroupBox;
