#pragma once

#include "platform/rtl/Exception.h"

#include <QtCore/QObject>

// A second instance of a singleton class.
class EpfgSingletonError : public orv::Exception
{
public:
    using orv::Exception::Exception;
};

// A component with at most one live instance per class. The class registers itself under
// its own class name when constructed (a second instance fails) and leaves the registry
// when destroyed; a subclass is found under its own name only, not under its parent's.
class TpfgSingletonComponent : public QObject
{
    Q_OBJECT
public:
    ~TpfgSingletonComponent() override;

protected:
    // The most derived class passes its meta-object, so that the registry knows it by the
    // name it will have once constructed.
    TpfgSingletonComponent(const QMetaObject &cls, QObject *owner);
};

// The live instance registered under exactly that class, or none.
TpfgSingletonComponent *FindSingletonComponent(const QMetaObject &cls);
