/*
 * Runs the second step of building a data module and keeps the registry behind GetInstance.
 * Construct calls Loaded, which fills missing connections, then DoCreate, which makes the
 * components, then AfterConstruction, which binds the datasets. The binding steps do nothing while
 * there is no main module.
 */
#include "CmLib/core/data/ClsDataModule.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include <unordered_map>

namespace {

// Instances by class. An instance its owner has freed counts as absent.
std::unordered_map<std::type_index, QPointer<QObject>> &instances()
{
    static std::unordered_map<std::type_index, QPointer<QObject>> registry;
    return registry;
}

} // namespace

TClsDataModule::TClsDataModule(QObject *owner, bool bind)
    : QObject(owner)
    , m_bind(bind)
{
}

TClsDataModule::~TClsDataModule() = default;

// Kept apart from the constructor because virtual calls made there would not reach the overrides
// of the derived class.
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
    // Also covers datasets made in CreateObjects, which Loaded came too early to see. Their
    // connection is replaced even when one was set.
    const auto dataSets = findChildren<TCmDataSet *>(Qt::FindDirectChildrenOnly);
    for (TCmDataSet *dataSet : dataSets) {
        dataSet->setDatabase(main->dbMain);
        dataSet->SetSQLGlobals(main->CmSQLGlobals);
    }
}

QObject *TClsDataModule::findInstance(std::type_index type)
{
    // A freed instance leaves a null pointer in its entry, so GetInstance makes a new one and
    // overwrites it.
    const auto found = instances().find(type);
    return found == instances().end() ? nullptr : found->second.data();
}

void TClsDataModule::registerInstance(std::type_index type, QObject *instance)
{
    instances()[type] = instance;
}

QObject *TClsDataModule::applicationObject()
{
    return QCoreApplication::instance();
}
