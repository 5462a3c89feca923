#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>

namespace orv {
class DataSet;
class IBTransaction;
}

namespace orv::ui {

// Datasets opened together on one transaction: each remembers the transaction it had when it
// joined, and gets it back when the group closes. A data-entry window's master and details
// are one; TCmControllerDataSets keeps one for other windows.
class DataSetGroup
{
public:
    void Add(orv::DataSet *dataSet);
    int Count() const { return int(m_members.size()); }
    QList<orv::DataSet *> DataSets() const;

    // Every dataset from the first given on stops (or resumes) updating its controls.
    void DisableControls(int from = 0) const;
    void EnableControls(int from = 0) const;

    // A dataset of the program (TCmDataSet) closed if open, put on the transaction and opened
    // through its shared opening; other datasets are left alone.
    static void OpenOn(orv::DataSet *dataSet, orv::IBTransaction *transaction);
    // Each dataset closed through its shared closing and given back its own transaction; one
    // another window still holds open is opened again on that transaction.
    void Close() const;

private:
    struct Member
    {
        QPointer<orv::DataSet> dataSet;
        QPointer<orv::IBTransaction> transaction;
    };
    QList<Member> m_members;
};

} // namespace orv::ui
