#include "QMessageBoxPresenter.h"

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Seen
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

class QMessageBoxPresenterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test";
        static char *argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }

    // Waits for the box, notes what it shows and clicks the button with the given caption.
    void clickWhenShown(const QString &caption)
    {
        auto *timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, timer, caption] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                timer->stop();
                timer->deleteLater();
                seen.title = box->windowTitle();
                seen.text = box->text();
                seen.icon = box->icon();
                for (QAbstractButton *b : box->buttons())
                    seen.buttons << b->text();
                seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == caption)
                        b->click();
                return;
            }
        });
        timer->start();
    }

    Seen seen;
};

} // namespace

TEST_F(QMessageBoxPresenterTest, ShowsTheRequestAndAnswersTheButtonId)
{
    clickWhenShown(QStringLiteral("&Não"));
    orv::QMessageBoxPresenter presenter;
    const int answer = presenter.present({QStringLiteral("Tentar novamente?"), QStringLiteral("Orv Solutions"),
                                          orv::MessageIcon::Question, orv::MessageButtons::YesNoCancel, 1});
    EXPECT_EQ(answer, orv::IdNo);
    EXPECT_EQ(seen.title, QStringLiteral("Orv Solutions"));
    EXPECT_EQ(seen.text, QStringLiteral("Tentar novamente?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons.size(), 3);
    EXPECT_TRUE(seen.buttons.contains(QStringLiteral("&Sim")));
    EXPECT_TRUE(seen.buttons.contains(QStringLiteral("Cancelar")));
    EXPECT_EQ(seen.defaultButton, QStringLiteral("&Não"));
}

TEST_F(QMessageBoxPresenterTest, AWorkerThreadGetsItsAnswerFromTheMainThread)
{
    clickWhenShown(QStringLiteral("Repetir"));
    orv::QMessageBoxPresenter presenter;
    int answer = 0;
    // A box made on the worker would abort the test: widgets live on the main thread only.
    std::thread worker([&] {
        answer = presenter.present({QStringLiteral("Falhou"), QStringLiteral("Orv Solutions"),
                                    orv::MessageIcon::Error, orv::MessageButtons::RetryCancel, 0});
        QMetaObject::invokeMethod(qApp, [] { QApplication::quit(); });
    });
    QApplication::exec();
    worker.join();
    EXPECT_EQ(answer, orv::IdRetry);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.defaultButton, QStringLiteral("Repetir"));
}
