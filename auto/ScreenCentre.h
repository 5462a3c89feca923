#pragma once

class QWidget;

// Places a top-level window in the middle of its screen (the layouts' screen-centred position).
void centreOnScreen(QWidget *window);
