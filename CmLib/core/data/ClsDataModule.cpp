#include "ClsDataModule.h"

#include "ClsDBDataModule.h"
#include "CmDataSet.h"
#include "CmSQLGlobals.h"
#include "OrvIBDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QPointer>

namespace {

// Instances by class name. An instance its owner has freed counts as absent.
QHash<QString, QPointer<QObject>> &instances()
{
    static QHash<QString, QPointer<QObject>> registry;
    return registry;
}

} // namespace

TClsDataModule::TClsDataModule(QObject *owner, bool bind)
    : QObject(owner)
    , m_bind(bind)
{
}

TClsDataModule::~TClsDataModule() = default;

void TClsDataModule::Construct()
{
    Loaded();
    DoCreate();
    AfterConstruction();
}

void TClsDataModule::Loaded()
{
    if (TClsDBDataModule *main = TClsDBDataModule::Current())
        main->BindComponents(this, true);
}

void TClsDataModule::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
    CreateObjects();
}

void TClsDataModule::AfterConstruction()
{
    if (m_bind)
        BindDataSets();
}

void TClsDataModule::BindDataSets()
{
    TClsDBDataModule *main = TClsDBDataModule::Current();
    if (!main)
        return;
    const auto dataSets = findChildren<TCmDataSet *>(Qt::FindDirectChildrenOnly);
    for (TCmDataSet *dataSet : dataSets) {
        dataSet->setDatabase(main->dbMain);
        dataSet->SetSQLGlobals(main->CmSQLGlobals);
    }
}

QObject *TClsDataModule::findInstance(const QString &className)
{
    return instances().value(className);
}

void TClsDataModule::registerInstance(const QString &className, QObject *instance)
{
    instances().insert(className, instance);
}

QObject *TClsDataModule::applicationObject()
{
    return QCoreApplication::instance();
}
