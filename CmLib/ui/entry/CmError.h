#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>

// One finding of a field evaluation. Kind: 0 hint, 1 warning, 2 error.
struct TCmError
{
    static constexpr int Hint = 0;
    static constexpr int Warning = 1;
    static constexpr int Error = 2;

    QString Message;
    int Kind = Hint;
    QString FieldName;    // the dataset field concerned
    QString ControlName;  // the control concerned
    // What an evaluation class adds of its own; copied along, never read by the library.
    QVariantMap Extra;
};
