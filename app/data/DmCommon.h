#pragma once

#include "CmLib/core/data/ClsDataModule.h"

#include <functional>

namespace orv {
class DataSet;
class DataSource;
class Field;
class IBDatabase;
class IBTransaction;
}
class TCmDataSet;

// The data module the family's programs share for their common records: clients, units,
// banks and accounts, products, suppliers, their lookup lists and the company's own row.
// This program reads the company row (DADOS_EMPRESA) and the CNPJ/CPF rule of the client
// datasets. At creation the client lookup list drops the columns of the family's other
// programs that this database lacks, so it opens on any of them.
class TdmCommon : public TClsDataModule
{
    Q_OBJECT

public:
    explicit TdmCommon(QObject *owner = nullptr, bool bind = true);
    ~TdmCommon() override;

    // The program's shared instance (the last one made), or null while there is none.
    static TdmCommon *Instance();

    TCmDataSet *CLIENTE = nullptr;
    TCmDataSet *UNIDADE = nullptr;
    TCmDataSet *BANCO = nullptr;
    TCmDataSet *CONTA_CORRENTE = nullptr;
    TCmDataSet *DADOS_EMPRESA = nullptr;
    TCmDataSet *PRODUTO = nullptr;
    TCmDataSet *FORNECEDOR = nullptr;
    TCmDataSet *CLIENTE_LKP = nullptr;
    TCmDataSet *FORNECEDOR_LKP = nullptr;
    orv::DataSource *dsCLIENTE = nullptr;
    orv::DataSource *dsUNIDADE = nullptr;
    orv::DataSource *dsBANCO = nullptr;
    orv::DataSource *dsCONTA_CORRENTE = nullptr;
    orv::DataSource *dsDADOS_EMPRESA = nullptr;
    orv::DataSource *dsPRODUTO = nullptr;
    orv::DataSource *dsFORNECEDOR = nullptr;
    orv::DataSource *dsCLIENTE_LKP = nullptr;

    // Whether VERSAO holds row 8 (the family's program that adds the client's quota columns
    // has run its scripts on this database).
    static bool HasVersaoRow8(orv::IBDatabase *database, orv::IBTransaction *transaction);

    // The lookup list's filter of deactivated clients: with it on, a deactivated client is
    // listed only when it is the kept one. Off after creation; this program never turns it on.
    void SetClientFilter(bool on, int keptClientId);

    // Told when the client kind's text is read or written (unset in this program).
    std::function<void(orv::Field *)> OnTipoPessoaText;

private:
    void PlaceComponents();
    void DataModuleCreate();
    void DropMissingClientColumns(bool hasVersaoRow8);
    void BindClientHandlers();
    void ClienteBeforePost(orv::DataSet *dataSet);
    void ClienteLkpFilterRecord(orv::DataSet *dataSet, bool &accept);

    bool m_filterDeactivated = false;
    int m_keptClientId = 0;
};
