#pragma once

#include <QtWidgets/QMenuBar>

// The main menu of a window.
class TCmMenu : public QMenuBar
{
    Q_OBJECT

public:
    using QMenuBar::QMenuBar;
};
