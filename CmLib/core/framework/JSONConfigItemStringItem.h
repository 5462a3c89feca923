#pragma once

#include <QtCore/QObject>

// One child item inside its parent's value: which setting, and its value in the member of
// its kind (the other members stay empty, 0 or false).
class TJSONConfigItemStringItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Section MEMBER Section)
    Q_PROPERTY(QString Ident MEMBER Ident)
    Q_PROPERTY(QString ValueString MEMBER ValueString)
    Q_PROPERTY(int ValueInteger MEMBER ValueInteger)
    Q_PROPERTY(bool ValueBoolean MEMBER ValueBoolean)
    Q_PROPERTY(double ValueFloat MEMBER ValueFloat)

public:
    QString Section;
    QString Ident;
    QString ValueString;
    int ValueInteger = 0;
    bool ValueBoolean = false;
    double ValueFloat = 0;
};
