#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace orv {
class DataSet;
}

// A window class as the controls hand it on (the lookup dialogs): what makes a window of it.
using TFormClass = std::function<QWidget *(QWidget *owner)>;
// The lookup dialog: dataset, fields shown (";" between them), caption, dialog class and
// record-registration class; true when the user chose a record (the dataset stands on it).
using TLookUpFunction = std::function<bool(orv::DataSet *dataSet, const QString &showFields, const QString &caption,
                                           const TFormClass &formClass, const TFormClass &registerFormClass)>;
