/*
 * Forwards list operations to one orv::Strings pointer, m_list, which points either at an owned
 * StringList or at the caller's list. Plain operations work on both; sorting, duplicates and Find
 * go through sortable(), which checks the actual class at each call. Saving converts the joined
 * text to Windows-1252, while loading is left to TOrvTextFile, which gets this object as its
 * target.
 */
#include "CmLib/core/framework/OrvStrings.h"

#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvTextFile.h"
#include "CmLib/core/framework/StringList.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SaveFile.h"
#include "platform/rtl/Windows1252.h"

// m_list is initialised from m_ownList, so m_ownList must stay declared first in the class. A list
// passed in must outlive this object, as only its address is kept.
TOrvStrings::TOrvStrings(orv::Strings *list)
    : m_ownList(list ? nullptr : std::make_unique<orv::StringList>())
    , m_list(list ? list : m_ownList.get())
{
}

TOrvStrings::~TOrvStrings() = default;

// A caller's list passes too if it is an orv::StringList. Otherwise the operation goes into the
// error text, as in "does not support Sort method".
orv::StringList &TOrvStrings::sortable(const char *operation) const
{
    auto *list = dynamic_cast<orv::StringList *>(m_list);
    if (!list)
        OrvRaiseFmt(u"TStrings class used at construction does not support %s method",
                    {QString::fromLatin1(operation)});
    return *list;
}

orv::StringList &TOrvStrings::GetStringList()
{
    // The same cast as in sortable(), but a failure here throws a plain orv::Exception with a
    // fixed text.
    auto *list = dynamic_cast<orv::StringList *>(m_list);
    if (!list)
        throw orv::Exception(QStringLiteral("Invalid class typecast"));
    return *list;
}

void TOrvStrings::Put(int index, const QString &text) { m_list->put(index, text); }
QString TOrvStrings::Get(int index) const { return m_list->get(index); }
QString TOrvStrings::GetText() const { return m_list->text(); }
void TOrvStrings::SetText(const QString &text) { m_list->setText(text); }
QObject *TOrvStrings::GetObject(int index) const { return m_list->object(index); }
void TOrvStrings::PutObject(int index, QObject *object) { m_list->putObject(index, object); }

// An object no entry holds gives the list's index error for index -1.
QString TOrvStrings::GetByObject(const QObject *object) const
{
    return m_list->get(m_list->indexOfObject(object));
}

void TOrvStrings::PutByObject(const QObject *object, const QString &text)
{
    m_list->put(m_list->indexOfObject(object), text);
}

int TOrvStrings::Count() const { return m_list->count(); }
// Even reading these properties needs a sortable list, so the getters raise just as the setters
// do.
orv::Duplicates TOrvStrings::GetDuplicates() const { return sortable("Duplicates").duplicates(); }
void TOrvStrings::SetDuplicates(orv::Duplicates rule) { sortable("Duplicates").setDuplicates(rule); }
bool TOrvStrings::GetSorted() const { return sortable("Sorted").sorted(); }
void TOrvStrings::SetSorted(bool sorted) { sortable("Sorted").setSorted(sorted); }
int TOrvStrings::Add(const QString &text) { return m_list->add(text); }
int TOrvStrings::IndexOf(const QString &text) const { return m_list->indexOf(text); }
int TOrvStrings::AddObject(const QString &text, QObject *object) { return m_list->add(text, object); }
bool TOrvStrings::Find(const QString &text, int &index) const { return sortable("Find").find(text, index); }
void TOrvStrings::Clear() { m_list->clear(); }
void TOrvStrings::Insert(int index, const QString &text) { m_list->insert(index, text); }
void TOrvStrings::Delete(int index) { m_list->remove(index); }
void TOrvStrings::Sort() { sortable("Sort").sort(); }
void TOrvStrings::AddStrings(const orv::Strings &list) { m_list->addStrings(list); }
// The pointer must hold an object, since it is dereferenced at once.
void TOrvStrings::AddStringsFrom(const std::shared_ptr<IOrvStrings> &strings) { m_list->addStrings(strings->GetStrings()); }
void TOrvStrings::Assign(const orv::Strings &source) { m_list->assign(source); }
void TOrvStrings::AssignFrom(const std::shared_ptr<IOrvStrings> &strings) { m_list->assign(strings->GetStrings()); }

void TOrvStrings::SaveToFile(const QString &fileName) const
{
    QString error;
    // The two-argument arg() fills both places in one pass, so a "%2" inside the file name stays
    // as it is.
    if (!orv::saveFile(fileName, orv::toWindows1252(GetText()), &error))
        OrvRaise(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(fileName, error));
}

void TOrvStrings::LoadFromFile(const QString &fileName)
{
    // A list that no shared pointer holds is lent to the loader without being owned by it.
    std::shared_ptr<IOrvStrings> self = weak_from_this().lock();
    // The aliasing constructor with an empty owner gives a pointer to this object without a
    // reference count, so its end deletes nothing. It is valid only while this object lives.
    if (!self)
        self = std::shared_ptr<IOrvStrings>(std::shared_ptr<IOrvStrings>(), this);
    TOrvTextFile(self).LoadFromFile(fileName);
}
