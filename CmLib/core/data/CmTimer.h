#pragma once

#include <QtCore/QTimer>

// The timer component forms and data modules name.
class TCmTimer : public QTimer
{
    Q_OBJECT

public:
    explicit TCmTimer(QObject *owner = nullptr) : QTimer(owner) {}
};
