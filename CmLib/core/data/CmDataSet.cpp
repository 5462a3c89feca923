/*
 * Extends the Firebird dataset with select rewriting at opening, counted shared opening, a
 * remembered ID and a check for duplicate keys. Each opening passes through doBeforeOpen, which
 * rewrites the SQL before the base class uses it, and each close through doBeforeClose, which
 * saves the ID that GetCurrentID answers while closed. The dataset and its globals point at each
 * other, so whichever goes first tells the other.
 */
#include "CmLib/core/data/CmDataSet.h"

#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/CountRewrite.h"
#include "CmLib/core/data/OrderByRewrite.h"
#include "CmLib/core/data/SqlLiteral.h"
#include "platform/db/Field.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/rtl/Exception.h"

TCmDataSet::TCmDataSet(QObject *owner)
    : orv::IBDataSet(owner)
{
}

TCmDataSet::~TCmDataSet()
{
    if (m_globals)
        m_globals->UnregisterDataSet(this);
}

TCmSQLGlobals *TCmDataSet::SQLGlobals() const
{
    return m_globals;
}

// Leaves the old globals before joining the new ones, so the dataset is registered with one at a
// time; null just unregisters it.
void TCmDataSet::SetSQLGlobals(TCmSQLGlobals *globals)
{
    if (globals == m_globals)
        return;
    if (m_globals)
        m_globals->UnregisterDataSet(this);
    m_globals = globals;
    if (globals)
        globals->RegisterDataSet(this);
}

void TCmDataSet::GlobalsDestroyed(TCmSQLGlobals *globals)
{
    if (m_globals == globals)
        m_globals = nullptr;
}

void TCmDataSet::SetName(const QString &name)
{
    setObjectName(name);
    if (m_tableName.isEmpty() || m_tableName == name)
        m_tableName = name;
}

// The count rises only after open succeeded, so an opening that throws needs no matching
// CloseShared.
void TCmDataSet::OpenShared()
{
    if (!prepared())
        prepare();
    open();
    ++m_openCount;
}

// After two OpenShared calls the first close only lowers the count to 1; the second reaches 0,
// closes the dataset and releases the prepared statement.
void TCmDataSet::CloseShared()
{
    --m_openCount;
    if (m_openCount <= 0)
        close();
    if (!active() && prepared())
        unprepare();
}

// The saved ID changes only when the row was found; a miss keeps the former one.
bool TCmDataSet::LocateID(int id)
{
    if (!active() || !findField(QStringLiteral("ID")))
        return false;
    const bool found = locate(QStringLiteral("ID"), id);
    if (found)
        m_savedID = id;
    return found;
}

// While closed this is the last saved ID, or -1 if there was none. An open dataset without an ID
// field also answers -1.
int TCmDataSet::GetCurrentID() const
{
    if (!active())
        return m_savedID;
    const orv::Field *id = findField(QStringLiteral("ID"));
    return id ? id->asInteger() : -1;
}

bool TCmDataSet::HasSQLField(const QString &name)
{
    if (!prepared())
        prepare();
    const QString wanted = name.toUpper();
    for (const orv::SqlColumn &column : selectStatement().columns())
        if (column.name.toUpper() == wanted)
            return true;
    return false;
}

QString TCmDataSet::BuildOrderBySQL()
{
    return orv::buildOrderBySql(selectSQL(), m_orderByFields);
}

// The fields of one key are joined by AND, the keys by OR: the lines "CODE;YEAR" and "NAME" give (
// CODE = .. AND YEAR = .. ) OR ( NAME is null ) when NAME is blank. The connection and transaction
// are started if needed and stay open afterwards.
bool TCmDataSet::ExistsUniqueKey()
{
    if (m_uniqueKeys.isEmpty())
        throw orv::Exception(QStringLiteral("UniqueKeys not assigned (ChavesÚnicas não atribuidas)"));
    TCmIBSQL query;
    query.setDatabase(database());
    query.setTransaction(transaction());
    if (database() && !database()->connected())
        database()->open();
    if (transaction() && !transaction()->inTransaction())
        transaction()->startTransaction();
    QString text = QStringLiteral("SELECT COUNT(*) FROM ") + m_tableName + QStringLiteral(" WHERE ( ");
    for (int line = 0; line < m_uniqueKeys.size(); ++line) {
        if (line > 0)
            text += QStringLiteral(" ) OR ( ");
        const QStringList names = m_uniqueKeys[line].split(QLatin1Char(';'));
        for (int k = 0; k < names.size(); ++k) {
            if (k > 0)
                text += QStringLiteral(" AND ");
            orv::Field *field = fieldByName(names[k].trimmed());
            const QString value = field->text().trimmed();
            if (!value.isEmpty())
                text += names[k] + QStringLiteral(" = ") + FormatFieldValueSql(field, value);
            else
                text += names[k] + QStringLiteral(" is null ");
        }
    }
    text += QStringLiteral(" ) ");
    query.ExecText(text);
    return query.value(QStringLiteral("COUNT")).toLongLong() > 0;
}

// The values are saved first because a new text brings a new parameter list. If that list is
// shorter, the surplus values are dropped.
void TCmDataSet::replaceSelect(const QString &text)
{
    orv::IBSQL &select = selectStatement();
    QList<QVariant> saved;
    for (int i = 0; i < select.paramCount(); ++i)
        saved << select.param(i);
    setSelectSQL(text);
    for (int i = 0; i < select.paramCount() && i < saved.size(); ++i)
        select.setParam(i, saved[i]);
}

// The ordering goes in first, so the count check sees the final select. The base call comes last,
// after all texts are in place.
void TCmDataSet::doBeforeOpen()
{
    if (!m_orderByFields.isEmpty())
        replaceSelect(BuildOrderBySQL());
    if (orv::countNeedsCast(selectSQL()))
        replaceSelect(orv::rewriteCountSql(selectSQL()));
    if (orv::countNeedsCast(refreshSQL()))
        setRefreshSQL(orv::rewriteCountSql(refreshSQL()));
    orv::IBDataSet::doBeforeOpen();
}

void TCmDataSet::doBeforeClose()
{
    if (const orv::Field *id = findField(QStringLiteral("ID")))
        m_savedID = id->asInteger();
    orv::IBDataSet::doBeforeClose();
}

void TCmDataSet::internalInsert()
{
    // Asked before the base call, since afterwards the new record would count.
    m_insertedOnEmpty = isEmpty();
    orv::IBDataSet::internalInsert();
}

void TCmDataSet::internalCancel()
{
    // An insert cancelled on an empty dataset leaves no record buffer behind: the dataset
    // keeps no buffer for a record it never stored.
    orv::IBDataSet::internalCancel();
    m_insertedOnEmpty = false;
}

void TCmDataSet::internalPost()
{
    orv::IBDataSet::internalPost();
    // Cleared only after the post succeeded, so a post that throws keeps the flag for another try
    // or a cancel.
    m_insertedOnEmpty = false;
}
