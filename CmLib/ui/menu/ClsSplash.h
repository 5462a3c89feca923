#pragma once

#include <QtWidgets/QWidget>

class TCmImage;
class TCmLabel;
class TCmTimer;

// The base of a program's splash window: a borderless picture in the middle of the screen,
// repainted every half second so that it stays drawn while the program starts (the start
// keeps the event loop busy), with a line for what the start is waiting for. OrvShowSplash and
// OrvCloseSplash show and close it; a program's splash sets its picture and the period's text.
class TClsSplash : public QWidget
{
    Q_OBJECT

public:
    explicit TClsSplash(QWidget *owner = nullptr);
    ~TClsSplash() override;

    TCmImage *CmImage1 = nullptr;
    TCmLabel *lblPeriodo = nullptr;
    TCmLabel *lblStatus = nullptr;
    TCmTimer *Timer = nullptr;

    // A line above the period's text saying what the start is doing; none hides it.
    void SetStatus(const QString &status);

protected:
    void TimerTimer();
    void showEvent(QShowEvent *event) override;
};
