#pragma once

namespace orv::report {

// The report scaling switch of the logged-in user (connection.ini, section AJUSTE_ESCALA):
// while it is on, the pictures of graphic pages are made larger by the screen's logical
// vertical resolution over its physical one, to the nearest whole number. Off at start.
void setPageImageScaling(bool on);
bool pageImageScaling();

// The factor page pictures are sized by: 1 with the switch off or without a screen, and never
// less than 1 (a screen reporting a larger physical than logical resolution would give 0, a
// page without pixels).
int pageImageScale();

} // namespace orv::report
