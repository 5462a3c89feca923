#include "tests/support/ModalWatchdog.h"


#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace orv::test {

namespace {

int limitMs()
{
    const int seconds = qEnvironmentVariableIntValue("ORV_TEST_MODAL_SECONDS");
    return (seconds > 0 ? seconds : 30) * 1000;
}

class ModalWatchdog : public QObject
{
public:
    static constexpr int kLookMs = 250;

    explicit ModalWatchdog(std::function<bool(QWidget *)> close)
        : QObject(QCoreApplication::instance()), m_close(std::move(close)), m_limitMs(limitMs())
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &ModalWatchdog::look);
        timer->start(kLookMs);
    }

private:
    // Counts the looks that find the same window up: only the time the event loop runs
    // counts, the time a test spends elsewhere between two loops does not.
    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != m_window) {
            m_window = modal;
            m_looks = 0;
            return;
        }
        if (!modal || ++m_looks * kLookMs < m_limitMs)
            return;
        ADD_FAILURE() << "the modal window " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << "\" (" << modal->objectName().toStdString()
                      << ") was not answered in " << m_limitMs / 1000 << " s; it is closed";
        m_looks = 0;   // a window that will not close is told again
        if (m_close && m_close(modal))
            return;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    std::function<bool(QWidget *)> m_close;
    const int m_limitMs;
    QPointer<QWidget> m_window;
    int m_looks = 0;
};

} // namespace

void watchModalWindows(std::function<bool(QWidget *window)> close)
{
    new ModalWatchdog(std::move(close));
}

} // namespace orv::test
