#pragma once

#include <functional>

class QWidget;

namespace orv::test {

// Bounds every modal window of a widget test program: one still open after the limit
// (ORV_TEST_MODAL_SECONDS, 30 by default) fails the test it is in, named by its class and
// caption, and is closed, so the flow that opened it goes on and the test ends instead of
// waiting for an answer that never comes. Installed once by the test program's application
// environment; `close`, when given, ends a window of a kind it knows and answers true (a
// dialog is rejected, any other window closed).
void watchModalWindows(std::function<bool(QWidget *window)> close = {});

} // namespace orv::test
