// entry_screenshots <folder>: the data-entry windows over a copy of the demo database, saved
// as pictures to compare with their layouts: the banks window standing on a bank with its
// accounts (bancos.png), the accounts window over it with an item being typed (contas.png),
// and the errors window with an error, a warning and a hint (consistencias.png). Run under
// Xvfb:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/tests/entry_screenshots /tmp
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/framework/OrvStartup.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/entry/ClsErrorsForm.h"
#include "platform/db/Field.h"
#include "platform/rtl/BrazilianLocale.h"
#include "tests/CmLib/ui/entry/AccountWindow.h"
#include "tests/CmLib/ui/entry/BankWindow.h"
#include "tests/support/DemoDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>

#include <cstdio>
#include <memory>

namespace {

// Fills a demo database with two banks and three accounts, shows three windows in turn and grabs
// each one into a picture in the folder given. The order matters: the accounts window opens over
// the banks window, which must already stand on bank 341, and the errors window comes last, shown
// for the banks window. The program returns 2 without a folder, 1 if a picture could not be saved
// and 0 otherwise. This flag starts true and is only ever cleared, so one failure decides the
// result.
bool saved = true;

// Runs the pending events first, so that the window has been laid out and painted before it is
// grabbed. A failed save is reported and remembered, but the remaining pictures are still taken.
void save(QWidget *window, const QDir &folder, const char *name)
{
    QCoreApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "%s could not be saved\n", qPrintable(path));
        saved = false;
    }
}

// Leaves the control and field names unset, since no entry is chosen here to lead back to a field.
TCmError finding(int kind, const char16_t *message)
{
    TCmError error;
    error.Kind = kind;
    error.Message = QString::fromUtf16(message);
    return error;
}

} // namespace

int main(int argc, char **argv)
{
    orv::useBrazilianLocale();
    orv::ui::Application app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: entry_screenshots <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    OrvStartup();
    DemoDatabase demo;
    demo.exec({QStringLiteral("insert into BANCO (ID, BANCO, NOME) values (1, 1, 'Banco do Brasil')"),
               QStringLiteral("insert into BANCO (ID, BANCO, NOME) values (2, 341, 'Itaú Unibanco')"),
               QStringLiteral("insert into CONTA_CORRENTE (ID, BANCO, NUM_AGENCIA, NUM_CONTA, NOME_AGENCIA, GERENTE) "
                              "values (1, 341, '0912', '12345-6', 'Centro', 'Ana Paula Ribeiro')"),
               QStringLiteral("insert into CONTA_CORRENTE (ID, BANCO, NUM_AGENCIA, NUM_CONTA, NOME_AGENCIA, GERENTE) "
                              "values (2, 341, '0912', '22222-2', 'Centro', 'Rui Barbosa')"),
               QStringLiteral("insert into CONTA_CORRENTE (ID, BANCO, NUM_AGENCIA, NUM_CONTA, NOME_AGENCIA, GERENTE) "
                              "values (3, 341, '1450', '00771-9', 'Boa Viagem', 'Lia Souza')")});

    std::unique_ptr<TfrmBancos> banks(TClsForm::Create<TfrmBancos>(nullptr));
    banks->show();
    banks->WaitForDetails();
    banks->cdsBanco->locate(QStringLiteral("BANCO"), 341);
    banks->edtNome->setFocus();
    save(banks.get(), out, "bancos.png");

    std::unique_ptr<TfrmContas> accounts(TClsForm::Create<TfrmContas>(banks.get()));
    accounts->show();
    accounts->WaitForDetails();
    // Leaves whatever edit the window may have opened in, so that the insert below starts afresh.
    accounts->cdsConta->cancel();
    accounts->InsertRecord();
    // The values are set but not posted, so the picture shows the item still being typed.
    accounts->cdsConta->fieldByName(QStringLiteral("NUM_AGENCIA"))->setAsString(QStringLiteral("3301"));
    accounts->cdsConta->fieldByName(QStringLiteral("NUM_CONTA"))->setAsString(QStringLiteral("40404-0"));
    accounts->edtGerente->setFocus();
    save(accounts.get(), out, "contas.png");
    accounts->close();

    TClsErrorsForm *errors = TClsErrorsForm::Program();
    errors->ClearErrors();
    // Added from the mildest to the gravest, so the picture also shows the list putting errors
    // first.
    errors->AddError(finding(TCmError::Hint, u"O gerente pode ser informado depois"));
    errors->AddError(finding(TCmError::Warning, u"Agência sem nome"));
    errors->AddError(finding(TCmError::Error, u"Conta corrente sem dígito verificador"));
    // Started before ShowForForm(), which blocks until the window closes. After 50 ms it takes the
    // picture and cancels the window; without that the program would wait for a user. The locals
    // captured by reference are still alive, as main is inside that call.
    QTimer::singleShot(50, [&] {
        save(errors, out, "consistencias.png");
        errors->SetModalResult(mrCancel);
    });
    errors->ShowForForm(banks.get());
    return saved ? 0 : 1;
}
