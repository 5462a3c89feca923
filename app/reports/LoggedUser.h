#pragma once

#include <QtCore/QString>

class TClsDBDataModule;

// The logged user's ID in decimal, under which the print dialogs keep their settings.
QString LoggedUserId(const TClsDBDataModule &module);
