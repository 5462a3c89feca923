#include "CmLib/ui/dialogs/QMessageBoxPresenter.h"

#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/ui/common/TitleBarHints.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtWidgets/QAbstractButton>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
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

// Room beside a caption in the title bar: the window's icon, its close box and their margins.
constexpr int TitleBarRoom = 100;

// The program's main window: a strip along the top of the screen.
bool isMainWindow(const QWidget *window)
{
    return window && OrvMainFormRef && *OrvMainFormRef == window;
}

// A box centred on the window it belongs to, or on that window's screen when the window is
// the main window or too low to hold it.
class CentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);   // the box takes its size here
        const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
        QRect area = owner ? owner->frameGeometry() : QRect();
        if (isMainWindow(owner) || area.height() < frameGeometry().height()) {
            const QScreen *display = owner ? owner->screen() : screen();
            if (!display)
                return;
            area = display->availableGeometry();
        }
        move(area.center() - rect().center());
    }
};

// A box at least as wide as its caption, so that the title bar never cuts it.
void fitCaption(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + TitleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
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
    // Owned by the window the user is in, else by the main window once there is one.
    QWidget *owner = QApplication::activeWindow();
    if (!owner && OrvMainFormRef)
        owner = *OrvMainFormRef;
    // On the heap: a window closed while the box is open takes the box with it.
    QPointer<QMessageBox> box = new CentredMessageBox(iconOf(request.icon), request.caption, request.text,
                                                      QMessageBox::NoButton, owner);
    const QList<int> answers = request.answers();
    for (int answer : answers) {
        box->addButton(buttonOf(answer));
        box->button(buttonOf(answer))->setText(captionOf(answer));
    }
    box->setDefaultButton(buttonOf(request.defaultAnswer()));
    // A message box has the system menu only: its close box.
    ui::setTitleBarHints(box, bsDialog, {biSystemMenu});
    fitCaption(*box);
    box->exec();        // Escape: Cancel, else No, else the only button (Qt's own choice)
    const auto clicked = box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
    delete box;
    for (int answer : answers)
        if (buttonOf(answer) == clicked)
            return answer;
    return answers.contains(IdCancel) ? int(IdCancel) : request.defaultAnswer();
}

} // namespace orv
