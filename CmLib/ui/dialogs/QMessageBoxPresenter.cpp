#include "QMessageBoxPresenter.h"

#include "OrvVars.h"

#include <QtCore/QThread>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace orv {

namespace {

QMessageBox::Icon iconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton buttonOf(int answer)
{
    switch (answer) {
    case IdOk: return QMessageBox::Ok;
    case IdCancel: return QMessageBox::Cancel;
    case IdAbort: return QMessageBox::Abort;
    case IdRetry: return QMessageBox::Retry;
    case IdIgnore: return QMessageBox::Ignore;
    case IdYes: return QMessageBox::Yes;
    case IdNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

// Portuguese captions, whatever translations Qt finds.
QString captionOf(int answer)
{
    switch (answer) {
    case IdOk: return QStringLiteral("OK");
    case IdCancel: return QStringLiteral("Cancelar");
    case IdAbort: return QStringLiteral("Anular");
    case IdRetry: return QStringLiteral("Repetir");
    case IdIgnore: return QStringLiteral("Ignorar");
    case IdYes: return QStringLiteral("&Sim");
    case IdNo: return QStringLiteral("&Não");
    default: return {};
    }
}

} // namespace

int QMessageBoxPresenter::present(const MessageRequest &request)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return request.defaultAnswer();
    if (QThread::currentThread() == app->thread())
        return showOnThisThread(request);
    int answer = request.defaultAnswer();
    QMetaObject::invokeMethod(app, [&] { answer = showOnThisThread(request); }, Qt::BlockingQueuedConnection);
    return answer;
}

int QMessageBoxPresenter::showOnThisThread(const MessageRequest &request)
{
    // Owned by the main window once there is one, as the system box is owned by its handle.
    QWidget *owner = OrvMainFormRef && *OrvMainFormRef ? *OrvMainFormRef : QApplication::activeWindow();
    QMessageBox box(iconOf(request.icon), request.caption, request.text, QMessageBox::NoButton, owner);
    const QList<int> answers = request.answers();
    for (int answer : answers) {
        box.addButton(buttonOf(answer));
        box.button(buttonOf(answer))->setText(captionOf(answer));
    }
    box.setDefaultButton(buttonOf(request.defaultAnswer()));
    box.exec();        // Escape: Cancel, else No, else the only button (Qt's own choice)
    const auto clicked = box.standardButton(box.clickedButton());
    for (int answer : answers)
        if (buttonOf(answer) == clicked)
            return answer;
    return answers.contains(IdCancel) ? int(IdCancel) : request.defaultAnswer();
}

} // namespace orv
