#pragma once

#include "CmLib/ui/common/LookUpFunction.h"

// The sample's lookup dialog (the program's find windows stand in this place): the records
// of the lookup dataset by their shown fields, in a list to choose from.
bool SampleLookUp(orv::DataSet *dataSet, const QString &showFields, const QString &caption, const TFormClass &formClass,
                  const TFormClass &registerFormClass);
extern const TFormClass SampleLookUpForm;
