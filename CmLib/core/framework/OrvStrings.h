#pragma once

#include "CmLib/core/framework/IOrvStrings.h"

#include <memory>

// A string list used through IOrvStrings. Made without a list it owns a sortable list of its
// own; made over a caller's list (a memo's lines) it works on that list and leaves it to the
// caller. Sorting, duplicates and searching need a sortable list; on any other list they fail.
class TOrvStrings : public IOrvStrings, public std::enable_shared_from_this<TOrvStrings>
{
public:
    explicit TOrvStrings(orv::Strings *list = nullptr);
    ~TOrvStrings() override;

    orv::Strings &GetStrings() override { return *m_list; }
    orv::StringList &GetStringList() override;
    void Put(int index, const QString &text) override;
    QString Get(int index) const override;
    QString GetText() const override;
    void SetText(const QString &text) override;
    QObject *GetObject(int index) const override;
    void PutObject(int index, QObject *object) override;
    QString GetByObject(const QObject *object) const override;
    void PutByObject(const QObject *object, const QString &text) override;
    int Count() const override;
    orv::Duplicates GetDuplicates() const override;
    void SetDuplicates(orv::Duplicates rule) override;
    bool GetSorted() const override;
    void SetSorted(bool sorted) override;
    int Add(const QString &text) override;
    int IndexOf(const QString &text) const override;
    int AddObject(const QString &text, QObject *object) override;
    bool Find(const QString &text, int &index) const override;
    void Clear() override;
    void Insert(int index, const QString &text) override;
    void Delete(int index) override;
    void SaveToFile(const QString &fileName) const override;
    void LoadFromFile(const QString &fileName) override;
    void Sort() override;
    void AddStrings(const orv::Strings &list) override;
    void AddStringsFrom(const std::shared_ptr<IOrvStrings> &strings) override;
    void Assign(const orv::Strings &source) override;
    void AssignFrom(const std::shared_ptr<IOrvStrings> &strings) override;

private:
    // The sortable list, or EOrvException naming the operation.
    orv::StringList &sortable(const char *operation) const;

    std::unique_ptr<orv::Strings> m_ownList;
    orv::Strings *m_list;
};
