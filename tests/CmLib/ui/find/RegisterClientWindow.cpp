/*
 * Registers one fixed client without a user. Creating the window prepares a dataset limited to
 * NewId; showing it inserts and posts the record, then queues the close with mrOk. The opener
 * reads the result through ActiveDataSet.
 */
#include "tests/CmLib/ui/find/RegisterClientWindow.h"

#include "CmLib/core/data/CmDataSet.h"
#include "platform/db/Field.h"

#include <QtCore/QTimer>

orv::DataSet *RegisterClientWindow::ActiveDataSet() const
{
    return cdsCliente;
}

void RegisterClientWindow::CreateLayout()
{
    setObjectName(QStringLiteral("frmCliente"));
    cdsCliente = AddComponent<TCmDataSet>(QStringLiteral("cdsCliente"));
    // Limited to NewId, the dataset holds just the new record after post.
    cdsCliente->setSelectSQL(QStringLiteral("select ID, CODIGO, NOME, CIDADE from CLIENTE where ID = %1").arg(NewId));
    cdsCliente->setInsertSQL(
        QStringLiteral("insert into CLIENTE (ID, CODIGO, NOME, CIDADE) values (:ID, :CODIGO, :NOME, :CIDADE)"));
}

void RegisterClientWindow::DoShow()
{
    TClsForm::DoShow();
    cdsCliente->open();
    cdsCliente->append();
    cdsCliente->fieldByName(QStringLiteral("ID"))->setAsInteger(NewId);
    cdsCliente->fieldByName(QStringLiteral("CODIGO"))->setAsString(QStringLiteral("00000100"));
    cdsCliente->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Zélia Nogueira Ltda"));
    cdsCliente->fieldByName(QStringLiteral("CIDADE"))->setAsString(QStringLiteral("Santos"));
    cdsCliente->post();
    // Put off to the next turn of the event loop, since DoShow runs while the window is still
    // being shown.
    QTimer::singleShot(0, this, [this] { SetModalResult(mrOk); });
}
