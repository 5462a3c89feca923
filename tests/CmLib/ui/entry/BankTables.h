#pragma once

#include <QtCore/QString>

class TCmDataSet;

// The statements and field labels of the bank and account datasets the test windows share.
void SetUpBankDataSet(TCmDataSet *dataSet);
void SetUpAccountDataSet(TCmDataSet *dataSet);
