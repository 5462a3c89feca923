#pragma once

#include "CmLib/core/framework/EnumSet.h"

#include <QtCore/QString>

#include <cstdint>

// The enumerations the controls and windows share; window layouts set them by name.
enum TOrvGender : std::uint8_t { gnMale, gnFemale };
enum TOrvDateDisplayFormat : std::uint8_t { dfDDMMAAAA, dfMMAAAA, dfDDMM };
enum TOrvDateStorageFormat : std::uint8_t { sfAAAAMMDD, sfAAAAMM, sfMMDD };
enum TOrvOwnerCommand : std::uint8_t { ocDoControl, ocVerticalArrow, ocInsertOnly, ocInverseBehave };
using TOrvOwnerCommands = orv::EnumSet<TOrvOwnerCommand>;
enum TOrvIconColor : std::uint8_t { bcRed, bcYellow, bcBlue, bcBlack, bcGreen, bcCustom };
enum TOrvListDataType : std::uint8_t { stString, stInteger };
enum TOrvEditKind : std::uint8_t { ekEdit, ekList, ekLookup };

// One row of the product table: what the user sees and the program's file (without folder,
// as the Windows name; orv::platformFileName gives the file here).
struct TOrvModuleData
{
    QString DisplayName;
    QString ExeName;
};
