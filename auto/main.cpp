// Auto: brings the programs beside it up to date. No arguments: the window offers what is
// newer; any argument: silent, updating the program the first existing one names, which is
// started again afterwards.
#include "CmLib/ui/common/Application.h"
#include "auto/MainForm.h"
#include "platform/rtl/BrazilianLocale.h"

#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/ui/dialogs/QMessageBoxPresenter.h"
#include "platform/process/ProgramLookup.h"

#include <QtWidgets/QApplication>

int main(int argc, char **argv)
{
    orv::useBrazilianLocale();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Auto"));
    orv::ui::installQtTranslations();
    orv::MessagePresenter::install(std::make_shared<orv::QMessageBoxPresenter>());

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    TFormMain window(orv::runningProgramFolder(), arguments);
    if (!window.startsHidden())
        window.show();
    return QApplication::exec();
}
