/*
 * Builds a small client window and runs its statements through one dataset. rename() rests on
 * run(): it opens a single client, posts the new name, logs the change and commits. The object
 * name and the "Nome" text set here are what the history tests later look for.
 */
#include "tests/CmLib/ui/monitor/ClientForm.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/controls/CmButton.h"
#include "platform/db/Field.h"

void ClientForm::CreateLayout()
{
    setObjectName(QStringLiteral("frmCliente"));
    SetCaption(QStringLiteral("Cadastro de Clientes"));
    cdsCliente = AddComponent<TCmDataSet>(QStringLiteral("cdsCliente"));
    cdsCliente->setModifySQL(QStringLiteral("update CLIENTE set NOME = :NOME where ID = :OLD_ID"));
    btnAbrir = Add<TCmButton>(this, QStringLiteral("btnAbrir"), QRect(8, 8, 80, 24));
}

void ClientForm::run(const QString &select)
{
    cdsCliente->close();
    cdsCliente->setSelectSQL(select);
    cdsCliente->open();
}

void ClientForm::rename(int id, const QString &name)
{
    run(QStringLiteral("select ID, NOME, CIDADE\nfrom CLIENTE\nwhere ID = %1").arg(id));
    cdsCliente->edit();
    orv::Field *field = cdsCliente->fieldByName(QStringLiteral("NOME"));
    // Read before the field is set, because the log text quotes both names.
    const QString old = field->asString();
    field->setAsString(name);
    cdsCliente->post();
    TClsDBDataModule *module = TClsDBDataModule::Current();
    module->WriteUserLog(module->trMain, Caption(), objectName(),
                         QStringLiteral("Modificado: | \"Nome\": \"%1\" >> \"%2\".").arg(old, name), id);
    // Comes last, so that the commit covers the posted name and its log row together.
    module->trMain->commitRetaining();
}
