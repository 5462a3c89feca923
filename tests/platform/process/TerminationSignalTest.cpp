/*
 * Raises SIGTERM and then SIGINT inside a running Qt main loop and checks that one installed
 * handler makes exec() return for both.
 */
#include "platform/process/TerminationSignal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <csignal>

TEST(TerminationSignal, SigtermAndSigintEndTheMainLoop)
{
    int argc = 1;
    char name[] = "test_orv_process";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    orv::TerminationSignal *handler = orv::TerminationSignal::Install(&app);
    for (int signal : {SIGTERM, SIGINT}) {
        bool limitReached = false;
        // A zero timer fires only once exec() runs, so the signal meets a live loop.
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [&] {
            limitReached = true;
            QCoreApplication::quit();
        });
        // Without this limit an ignored signal would hang the test.
        limit.start(10000);
        QCoreApplication::exec();
        EXPECT_FALSE(limitReached) << signal;
    }
    delete handler;
}
