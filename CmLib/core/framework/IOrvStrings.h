/*
 * Abstract access to a list of strings in which an entry can carry a QObject pointer. Entries are
 * reached by index, by text or by the attached object. Callers that need the underlying list get
 * it by reference, and other lists can be passed in either as orv::Strings or as another
 * IOrvStrings.
 */
#pragma once

#include <QtCore/QString>

#include <memory>

class QObject;

namespace orv {
// Declared only, to keep this header light; code that uses the lists' members must include their
// own headers.
class Strings;
class StringList;
// This declaration fixes the underlying type as int, so the full definition must not choose
// another.
enum class Duplicates;
}

// A reference-counted string list over a list of its own or one the caller gives.
// Indexes are zero-based.
class IOrvStrings
{
public:
    // Lets an implementation be destroyed correctly through a pointer to this interface.
    virtual ~IOrvStrings() = default;

    virtual orv::Strings &GetStrings() = 0;
    virtual orv::StringList &GetStringList() = 0;
    virtual void Put(int index, const QString &text) = 0;
    virtual QString Get(int index) const = 0;
    virtual QString GetText() const = 0;
    virtual void SetText(const QString &text) = 0;
    virtual QObject *GetObject(int index) const = 0;
    virtual void PutObject(int index, QObject *object) = 0;
    virtual QString GetByObject(const QObject *object) const = 0;
    virtual void PutByObject(const QObject *object, const QString &text) = 0;
    virtual int Count() const = 0;
    virtual orv::Duplicates GetDuplicates() const = 0;
    virtual void SetDuplicates(orv::Duplicates rule) = 0;
    virtual bool GetSorted() const = 0;
    virtual void SetSorted(bool sorted) = 0;
    virtual int Add(const QString &text) = 0;
    virtual int IndexOf(const QString &text) const = 0;
    virtual int AddObject(const QString &text, QObject *object) = 0;
    // The result only tells whether the text was found; the position comes back through index.
    virtual bool Find(const QString &text, int &index) const = 0;
    virtual void Clear() = 0;
    virtual void Insert(int index, const QString &text) = 0;
    virtual void Delete(int index) = 0;
    virtual void SaveToFile(const QString &fileName) const = 0;
    virtual void LoadFromFile(const QString &fileName) = 0;
    virtual void Sort() = 0;
    virtual void AddStrings(const orv::Strings &list) = 0;
    virtual void AddStringsFrom(const std::shared_ptr<IOrvStrings> &strings) = 0;
    virtual void Assign(const orv::Strings &source) = 0;
    virtual void AssignFrom(const std::shared_ptr<IOrvStrings> &strings) = 0;
};
