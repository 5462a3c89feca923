#pragma once

#include <QtCore/QMutex>
#include <QtCore/QObject>

#include <functional>
#include <future>
#include <memory>
#include <optional>

class QCoreApplication;

namespace orv {

// How a worker thread has the main thread do something (show a message box, read a stored
// parameter) and waits for it. On the main thread the work runs at once; from another thread
// it is posted to the main thread and the caller waits for it. A blocking queued call would
// wait for ever when the main loop has already ended, so once the application is about to
// quit every pending and later request is answered "cancel" instead of being run.
class MainThreadBridge : public QObject
{
    Q_OBJECT

public:
    // Made on the main thread; it listens for the application's end.
    explicit MainThreadBridge(QCoreApplication *application);
    ~MainThreadBridge() override;

    // Runs the work on the main thread. False when it was cancelled; an exception of the
    // work reaches the caller.
    bool run(const std::function<void()> &work);

    template <class F>
    auto call(F work) -> std::optional<decltype(work())>
    {
        std::optional<decltype(work())> result;
        if (!run([&] { result = work(); }))
            return std::nullopt;
        return result;
    }

    // Answers every pending and later request "cancel" (the application's end does this).
    void close();
    bool closed() const;

private:
    struct Request
    {
        std::function<void()> work;
        std::promise<bool> done;
        bool settled = false;
    };

    void execute(const std::shared_ptr<Request> &request);

    mutable QMutex m_mutex;
    bool m_closed = false;
    QList<std::shared_ptr<Request>> m_pending;
};

} // namespace orv
