/*
 * A dataset that reads its whole select into memory when opened. Each row is packed into large
 * shared blocks and the cursor is closed at once; values are decoded from the packed bytes when
 * asked for. Inserts, changes and deletions run their own SQL texts, whose parameters are matched
 * to columns by name, and a refresh text reads the row back. A master dataset may feed the
 * select's parameters, and its moves reopen this one. The transaction is started when needed, and
 * its end closes the dataset.
 */
#include "platform/firebird/IBDataSet.h"

#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/firebird/SqlDescriptor.h"

namespace orv {

// Follows the master dataset: its changes of record reopen the detail.
class MasterLink : public DataLink
{
public:
    explicit MasterLink(IBDataSet *detail) : m_detail(detail) {}

protected:
    void activeChanged() override { m_detail->masterChanged(); }
    void recordChanged(Field *field) override
    {
        // A null field means the whole record changed; a change of one field does not reopen the
        // detail.
        if (!field)
            m_detail->masterChanged();
    }
    void dataSetChanged() override { m_detail->masterChanged(); }
    void dataSetScrolled() override { m_detail->masterChanged(); }

private:
    IBDataSet *m_detail;
};

namespace {

// Exact numbers with decimals are told as Float: a NUMERIC(9,2), a Long of scale -2, is not an
// Integer. A blob of subtype 1 is text, so a Memo.
FieldType fieldTypeOf(const SqlColumn &column)
{
    switch (column.type) {
    case SqlType::Text: return FieldType::FixedChar;
    case SqlType::Varying: return FieldType::String;
    case SqlType::Short: return column.scale == 0 ? FieldType::SmallInt : FieldType::Float;
    case SqlType::Long: return column.scale == 0 ? FieldType::Integer : FieldType::Float;
    case SqlType::Int64: return column.scale == 0 ? FieldType::LargeInt : FieldType::Float;
    case SqlType::Float:
    case SqlType::Double:
    case SqlType::DFloat: return FieldType::Float;
    case SqlType::Timestamp: return FieldType::DateTime;
    case SqlType::Date: return FieldType::Date;
    case SqlType::Time: return FieldType::Time;
    case SqlType::Blob: return column.subType == 1 ? FieldType::Memo : FieldType::Blob;
    case SqlType::Boolean: return FieldType::Boolean;
    default: return FieldType::Unknown;
    }
}

} // namespace

IBDataSet::IBDataSet(QObject *owner)
    : DataSet(owner)
    , m_select(std::make_unique<IBSQL>())
{
}

IBDataSet::~IBDataSet()
{
    try {
        // Closed before the unprepare, which gives the transaction back only when the dataset is
        // not active.
        closeWhileDestroying();
        unprepare();
    } catch (...) {
        // Nothing to report to on the way out.
    }
}

IBDatabase *IBDataSet::database() const
{
    return m_database;
}

IBTransaction *IBDataSet::transaction() const
{
    return m_transaction;
}

void IBDataSet::setDatabase(IBDatabase *database)
{
    if (database == m_database)
        return;
    // The rows and the prepared statement belong to the old database, so both go before the
    // pointer changes.
    close();
    unprepare();
    m_database = database;
    // As the components this layer replaces: a statement given a database and no
    // transaction takes the database's default one.
    if (m_database && !m_transaction)
        setTransaction(m_database->defaultTransaction());
}

void IBDataSet::setTransaction(IBTransaction *transaction)
{
    if (transaction == m_transaction)
        return;
    close();
    // Must run while m_transaction is still the old one, as that is the one to give back. close()
    // alone does not cover a statement that was prepared, and so started the transaction, but
    // never opened.
    releaseTransaction();
    m_transaction = transaction;
}

QString IBDataSet::selectSQL() const
{
    return m_select->sql();
}

void IBDataSet::setSelectSQL(const QString &text)
{
    // The same text again leaves the dataset open and its rows in place.
    if (text == m_select->sql())
        return;
    close();
    m_select->setSql(text);
}

DataSource *IBDataSet::dataSource() const
{
    return m_master;
}

void IBDataSet::setDataSource(DataSource *master)
{
    if (master == m_master)
        return;
    m_master = master;
    m_masterLink.reset();
    if (master) {
        m_masterLink = std::make_unique<MasterLink>(this);
        m_masterLink->setDataSource(master);
    }
}

int IBDataSet::paramCount() const { return m_select->paramCount(); }
QString IBDataSet::paramName(int index) const { return m_select->paramName(index); }
QVariant IBDataSet::param(const QString &name) const { return m_select->param(name); }
void IBDataSet::setParam(const QString &name, const QVariant &value) { m_select->setParam(name, value); }
void IBDataSet::setParam(int index, const QVariant &value) { m_select->setParam(index, value); }

// Gets the connection and the transaction ready and hands both to the select; prepare() and
// internalOpen() begin here.
void IBDataSet::activateConnection()
{
    if (!m_database)
        databaseError(QStringLiteral("%1: Banco de dados não atribuído").arg(objectName()));
    if (!m_transaction)
        databaseError(QStringLiteral("%1: Transação não atribuída").arg(objectName()));
    if (!m_database->connected())
        m_database->open();
    // A transaction already running is left to whoever started it. Only one started here sets the
    // flag that makes releaseTransaction() give it back.
    if (!m_transaction->inTransaction()) {
        m_transaction->startTransaction();
        m_transaction->autoStarted();
        m_startedTransaction = true;
    }
    m_select->setDatabase(m_database);
    m_select->setTransaction(m_transaction);
}

void IBDataSet::releaseTransaction()
{
    if (!m_startedTransaction)
        return;
    // Cleared before the call, so that coming back here during it does nothing and the transaction
    // is given back once.
    m_startedTransaction = false;
    if (m_transaction)
        m_transaction->autoStartReleased();
}

void IBDataSet::prepare()
{
    activateConnection();
    m_select->prepare();
}

void IBDataSet::unprepare()
{
    m_select->unprepare();
    // An open dataset still needs its transaction; internalClose() gives it back later.
    if (!active())
        releaseTransaction();
}

bool IBDataSet::prepared() const
{
    return m_select->prepared();
}

QString IBDataSet::plan()
{
    // This may open the database and start the transaction, which is then held until a close or an
    // unprepare.
    prepare();
    return m_select->plan();
}

// The values the select would run with now, one for each parameter name. A parameter without a
// field of that name in the master counts with its own value, so the list keeps the parameters'
// order. Empty without an active master.
QVariantList IBDataSet::masterValues() const
{
    QVariantList values;
    DataSet *master = m_master ? m_master->dataSet() : nullptr;
    if (!master || !master->active())
        return values;
    for (const QString &name : m_select->paramNames()) {
        const Field *field = master->findField(name);
        values << (field ? field->value() : m_select->param(name));
    }
    return values;
}

void IBDataSet::applyMasterParams()
{
    DataSet *master = m_master ? m_master->dataSet() : nullptr;
    if (!master || !master->active())
        return;
    // Remembered so that masterChanged() can tell a real change from a repeated notice.
    m_lastMasterValues = masterValues();
    for (int i = 0; i < m_select->paramCount(); ++i)
        if (master->findField(m_select->paramName(i)))
            m_select->setParam(i, m_lastMasterValues.value(i));
}

void IBDataSet::masterChanged()
{
    // A detail in the middle of an edit or an insert is not reopened, which would lose what was
    // typed.
    if (!active() || state() != DataSetState::Browse)
        return;
    // One move of the master may send several notices; when the values are the same as at the last
    // opening, the query is not run again.
    if (masterValues() == m_lastMasterValues)
        return;
    // A master closed with its transaction's end: reopened, the list would start the ending
    // transaction again.
    if (m_transaction && !m_transaction->inTransaction()) {
        close();
        return;
    }
    disableControls();
    try {
        close();
        open();
    } catch (...) {
        // Each disableControls() needs its enableControls(), also when the reopening fails.
        enableControls();
        throw;
    }
    enableControls();
}

void IBDataSet::internalOpen()
{
    activateConnection();
    applyMasterParams();
    m_select->execQuery();
    m_sqlColumns = m_select->columns();
    for (const SqlColumn &sqlColumn : std::as_const(m_sqlColumns)) {
        Column column;
        column.name = sqlColumn.name;
        column.type = fieldTypeOf(sqlColumn);
        column.size = (column.type == FieldType::String || column.type == FieldType::FixedChar) ? sqlColumn.length : 0;
        // A computed column has no table or field behind it and gets no origin; otherwise it reads
        // "TABLE"."FIELD", with the quotes.
        if (!sqlColumn.relation.isEmpty() && !sqlColumn.field.isEmpty())
            column.origin = QLatin1Char('"') + sqlColumn.relation + QStringLiteral("\".\"") + sqlColumn.field + QLatin1Char('"');
        column.required = !sqlColumn.nullable;
        columns().append(column);
    }
    std::vector<Row> &all = rows();
    const qsizetype maxRowSize = m_select->maxPackedRowSize();
    while (!m_select->eof()) {
        // A negative maximum means no fixed bound is known, so the size is asked for each row.
        const qsizetype room = maxRowSize >= 0 ? maxRowSize : m_select->packedRowSize();
        Row row;
        row.id = newRowId();
        row.packed = reserveRow(std::size_t(room));
        // The row is packed straight into the reserved room, and only the bytes it really used are
        // then counted.
        commitRow(std::size_t(m_select->packRow(const_cast<char *>(row.packed))));
        all.push_back(std::move(row));
        m_select->next();
    }
    // All the rows are in memory now, so the cursor need not stay open while the user browses.
    m_select->close();
    // Closes the dataset when the transaction ends, whoever ends it. The number is kept for
    // internalClose() to take the listener off.
    m_endListener = m_transaction->addEndListener([this] { close(); });
}

// Gives room for a row without counting it as used: until commitRow() runs, a second call may
// return the same address. Blocks are added but never resized, since the rows hold pointers into
// them.
char *IBDataSet::reserveRow(std::size_t size)
{
    constexpr std::size_t blockSize = 1 << 20;
    if (m_blocks.empty() || m_blockUsed + size > m_blockSize) {
        // A row larger than 1 MiB gets a block of its own size.
        m_blockSize = std::max(blockSize, size);
        m_blocks.push_back(std::unique_ptr<char[]>(new char[m_blockSize]));  // no zeroing: rows fill it
        m_blockUsed = 0;
    }
    return m_blocks.back().get() + m_blockUsed;
}

void IBDataSet::commitRow(std::size_t used)
{
    // Rounded up to a multiple of 8, so that the next row starts aligned: a row of 83 bytes takes
    // 88.
    m_blockUsed += (used + 7) & ~std::size_t(7);
}

void IBDataSet::internalClose()
{
    // Frees the bytes the rows' packed pointers lead to: no packed row may be decoded after this.
    m_blocks.clear();
    m_blockUsed = m_blockSize = 0;
    m_select->close();
    // Taken off before the transaction is given back, so that an end caused by that does not call
    // close() again.
    if (m_transaction && m_endListener) {
        m_transaction->removeEndListener(m_endListener);
        m_endListener = 0;
    }
    releaseTransaction();
}

QVariant IBDataSet::decodeValue(const Row &row, int column) const
{
    // A row with its own list of values, as refreshRecord() leaves it, is read from that list and
    // not from the packed bytes.
    if (row.values || !row.packed)
        return DataSet::decodeValue(row, column);
    return SqlDescriptor::unpack(row.packed, column, m_sqlColumns[column]);
}

QList<QVariant> IBDataSet::rowValues(const Row &row) const
{
    QList<QVariant> values;
    values.reserve(m_sqlColumns.size());
    for (int i = 0; i < m_sqlColumns.size(); ++i)
        values << decodeValue(row, i);
    return values;
}

// Ignores case and takes the first match when two columns share a name; -1 when there is none.
int IBDataSet::columnIndex(const QString &name) const
{
    for (int i = 0; i < m_sqlColumns.size(); ++i)
        if (m_sqlColumns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Runs a text with its parameters filled from a row's values, by column name. The statement is the
// caller's, so that it can still read the result.
void IBDataSet::runStatement(IBSQL &statement, const QString &text, const QList<QVariant> *newValues,
                             const QList<QVariant> *oldValues)
{
    statement.setDatabase(m_database);
    statement.setTransaction(m_transaction);
    statement.setSql(text);
    for (int i = 0; i < statement.paramCount(); ++i) {
        QString name = statement.paramName(i);
        const QList<QVariant> *source = newValues;
        // OLD_ID takes the column ID from the values before the change, while ID takes the new
        // one. A parameter that matches no column is not set.
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            name = name.mid(4);
            source = oldValues;
        }
        const int column = columnIndex(name);
        if (column >= 0 && source)
            statement.setParam(i, source->value(column));
    }
    statement.execQuery();
}

// Changes the row when oldRow is given and inserts one otherwise. newValues goes both ways: after
// the write it takes what the refresh text reads back, such as values a trigger filled in.
void IBDataSet::writeRow(const Row *oldRow, QList<QVariant> &newValues)
{
    const QString &text = oldRow ? m_modifySQL : m_insertSQL;
    if (text.trimmed().isEmpty())
        databaseError(QStringLiteral("%1: Não é possível gravar: comando SQL de %2 não definido")
                          .arg(objectName(), oldRow ? QStringLiteral("alteração") : QStringLiteral("inclusão")));
    const QList<QVariant> oldValues = oldRow ? rowValues(*oldRow) : QList<QVariant>();
    IBSQL statement;
    // An insert has no earlier values, so its OLD_ parameters take the new ones.
    runStatement(statement, text, &newValues, oldRow ? &oldValues : &newValues);
    readAgain(newValues);
}

// Runs the refresh text and copies its columns over those of the same name; the others keep their
// values. False, with the values untouched, when there is no text or no row came back.
bool IBDataSet::readAgain(QList<QVariant> &values)
{
    if (m_refreshSQL.trimmed().isEmpty())
        return false;
    IBSQL refresh;
    runStatement(refresh, m_refreshSQL, &values, &values);
    if (refresh.eof())
        return false;
    for (int i = 0; i < refresh.fieldCount(); ++i) {
        const int column = columnIndex(refresh.columns()[i].name);
        if (column >= 0)
            values[column] = refresh.value(i);
    }
    return true;
}

void IBDataSet::removeRow(const Row &row)
{
    if (m_deleteSQL.trimmed().isEmpty())
        databaseError(QStringLiteral("%1: Não é possível excluir: comando SQL de exclusão não definido").arg(objectName()));
    const QList<QVariant> values = rowValues(row);
    IBSQL statement;
    // Both lists are the same row, so a deletion text may say ID or OLD_ID alike.
    runStatement(statement, m_deleteSQL, &values, &values);
}

void IBDataSet::refreshRecord()
{
    if (!active() || isEmpty() || m_refreshSQL.trimmed().isEmpty())
        return;
    checkBrowseMode();
    Row &row = rows()[std::size_t(currentRow())];
    QList<QVariant> values = rowValues(row);
    // When the record cannot be found again, the row stays as it was.
    if (!readAgain(values))
        return;
    // The fresh values take the place of the packed ones, whose bytes stay in their block until
    // the close. The calculated values go too, as they came from the old ones.
    row.values = std::make_unique<QList<QVariant>>(values);
    row.packed = nullptr;
    row.calc.reset();
    dataEvent(DataEvent::RecordChange);
}

} // namespace orv
