#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>

class TCmDataSet;
class TDataAtual;
Q_MOC_INCLUDE("CmLib/core/data/DataAtual.h")

// Who works and on which day: the logged-in user, the module in use, the supervisor flag,
// the modules the user may open, and the working date. Datasets register here so that the
// connection loop can reopen them after switching databases.
class TCmSQLGlobals : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TDataAtual *DataAtual READ DataAtual)
    Q_PROPERTY(int DataSetCount READ DataSetCount)
    Q_PROPERTY(QString FirstName MEMBER FirstName)
    Q_PROPERTY(QString LastName MEMBER LastName)
    Q_PROPERTY(bool IsSupervisor MEMBER IsSupervisor)
    Q_PROPERTY(QString Usuario MEMBER Usuario)
    Q_PROPERTY(int UsuarioID MEMBER UsuarioID)
    Q_PROPERTY(QString Modulo MEMBER Modulo)
    Q_PROPERTY(int ModuloID MEMBER ModuloID)

public:
    explicit TCmSQLGlobals(QObject *owner = nullptr);
    ~TCmSQLGlobals() override;

    TDataAtual *DataAtual() const { return m_dataAtual; }
    int DataSetCount() const { return int(m_dataSets.size()); }
    TCmDataSet *DataSets(int index) const { return m_dataSets.value(index); }

    QString FirstName;
    QString LastName;
    bool IsSupervisor = false;
    QString Usuario;
    int UsuarioID = 0;
    QString Modulo;
    int ModuloID = 0;
    // One module number per line: the modules the logged-in user holds.
    QStringList UserModules;
    // " - (" + the working date in the mask + ")", or empty for a date on or before 30/12/1899.
    QString CaptionSuffix;

    void RegisterDataSet(TCmDataSet *dataSet);
    void UnregisterDataSet(TCmDataSet *dataSet);

    // Recomputes CaptionSuffix and tells the windows to append it to their captions.
    void Broadcast();

    // The process-wide session globals: the main database module's, once it published them.
    static TCmSQLGlobals *Current();
    static void SetCurrent(TCmSQLGlobals *globals);

    // How the windows hear of a new working date. The window library installs a function
    // that posts message 1125 to every window whose Tag is not 1.
    static void SetCaptionBroadcast(std::function<void()> broadcast);

private:
    TDataAtual *m_dataAtual;
    QList<TCmDataSet *> m_dataSets;
};
