#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <typeindex>

// The base of every data module: it binds the datasets it owns to the program's one
// connection. A module is made in two steps, as a stored layout would make it: the
// constructor builds its components, Construct() then runs Loaded (binding what has no
// connection), DoCreate (the create handler, then CreateObjects) and AfterConstruction
// (BindDataSets when Bind is set). Create<T>() does both.
class TClsDataModule : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)

public:
    explicit TClsDataModule(QObject *owner = nullptr, bool bind = true);
    ~TClsDataModule() override;

    template <class T>
    static T *Create(QObject *owner, bool bind = true)
    {
        auto *module = new T(owner, bind);
        try {
            module->Construct();
        } catch (...) {
            delete module;
            throw;
        }
        return module;
    }

    // The one instance of a class, made with the application object as owner on the first
    // request. Instances are kept by their C++ type: a module class without a Q_OBJECT of its
    // own shares its base's Qt class name, never its instance.
    template <class T>
    static T *GetInstance()
    {
        const std::type_index type(typeid(T));
        if (QObject *existing = findInstance(type))
            return static_cast<T *>(existing);
        T *module = Create<T>(applicationObject());
        registerInstance(type, module);
        return module;
    }

    void Construct();
    bool Bind() const { return m_bind; }
    int Tag = 0;

    // The layout's create handler.
    std::function<void(TClsDataModule *)> OnCreate;

    virtual void CreateObjects() {}
    // Gives every owned TCmDataSet the main connection and the session globals.
    virtual void BindDataSets();

protected:
    virtual void Loaded();
    virtual void DoCreate();
    virtual void AfterConstruction();

private:
    static QObject *findInstance(std::type_index type);
    static void registerInstance(std::type_index type, QObject *instance);
    static QObject *applicationObject();

    bool m_bind;
};
