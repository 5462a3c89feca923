#pragma once

#include <QtWidgets/QMenu>

// The pop-up menu of a control.
class TCmPopupMenu : public QMenu
{
    Q_OBJECT

public:
    using QMenu::QMenu;
};
