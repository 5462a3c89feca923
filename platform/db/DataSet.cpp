/*
 * Runs a cursor over rows kept in storage order, with an optional filter view of storage indexes
 * between the two. Opening fills rows and columns, binds fields to value slots and enters Browse.
 * Edits gather in a separate buffer until post stores them or cancel drops them, and cursor moves
 * first settle a pending edit through checkBrowseMode. Field reads go through fieldValue, which
 * picks a stored row, the edit buffer or a calculation buffer from the state and m_peekRow.
 * Controls are told through dataEvent, which holds some events back while they are disabled.
 */
#include "platform/db/DataSet.h"

#include "platform/db/DataSource.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

namespace orv {

namespace {

bool isEditing(DataSetState state)
{
    return state == DataSetState::Edit || state == DataSetState::Insert;
}

} // namespace

DataSet::DataSet(QObject *owner)
    : QObject(owner)
{
}

DataSet::~DataSet()
{
    // Subclasses close themselves (their storage is gone by now); what is left is ours.
    m_state = DataSetState::Inactive;
    // Iterates a copy, since a source may unregister itself while it is being told. The fields are
    // deleted only after the sources have heard.
    const auto sources = m_dataSources;
    for (DataSource *source : sources)
        source->dataSetDestroyed();
    qDeleteAll(m_fields);
}

// ---- fields -------------------------------------------------------------------------

Field *DataSet::findField(const QString &name) const
{
    for (Field *field : m_fields)
        if (field->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field;
    return nullptr;
}

Field *DataSet::fieldByName(const QString &name) const
{
    Field *field = findField(name);
    if (!field)
        databaseError(QStringLiteral("%1: Campo '%2' não encontrado").arg(objectName(), name));
    return field;
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const Field *field : m_fields)
        names << field->fieldName();
    return names;
}

Field *DataSet::addField(const QString &name, FieldType type, int size, FieldKind kind)
{
    // Slots are handed out by bindFields during opening, so the set of fields has to stay fixed
    // until the dataset closes.
    if (active())
        databaseError(QStringLiteral("%1: Não é possível incluir campos com o conjunto de dados aberto").arg(objectName()));
    if (findField(name))
        databaseError(QStringLiteral("%1: Campo '%2' duplicado").arg(objectName(), name));
    auto *field = new Field(this, name, type, size, kind);
    m_fields.append(field);
    return field;
}

void DataSet::removeField(Field *field)
{
    if (active())
        databaseError(QStringLiteral("%1: Não é possível remover campos com o conjunto de dados aberto").arg(objectName()));
    // removeAll returns how many entries it dropped, so a field that is not in this dataset is not
    // deleted.
    if (m_fields.removeAll(field))
        delete field;
}

// Gives each field the slot it reads from: a column index for data fields, an index into the
// calculated values for calculated ones. With columns ID and NAME and the fields NAME, a
// calculated TOTAL, and ID, the slots become 1, 0 and 0.
void DataSet::bindFields()
{
    bool hasDataFields = false;
    for (const Field *field : std::as_const(m_fields))
        hasDataFields = hasDataFields || !field->calculated();
    // Calculated fields alone do not count as a field list, so the columns still get default
    // fields. closeCursor reads this flag to know whether the data fields are its to delete.
    m_defaultFields = !hasDataFields;
    if (m_defaultFields) {
        QList<Field *> created;
        for (int i = 0; i < m_columns.size(); ++i) {
            const Column &column = m_columns[i];
            auto *field = new Field(this, column.name, column.type, column.size, FieldKind::Data);
            field->setOrigin(column.origin);
            field->setRequired(column.required);
            field->setSlot(i);
            created.append(field);
        }
        // Generated fields go in front, so calculated fields added beforehand follow the columns.
        m_fields = created + m_fields;
    }
    int calcSlot = 0;
    for (Field *field : std::as_const(m_fields)) {
        if (field->calculated()) {
            field->setSlot(calcSlot++);
            continue;
        }
        if (m_defaultFields)
            continue;
        int slot = -1;
        for (int i = 0; i < m_columns.size() && slot < 0; ++i)
            if (m_columns[i].name.compare(field->fieldName(), Qt::CaseInsensitive) == 0)
                slot = i;
        // A persistent field without a matching column fails the whole opening; openCursor then
        // cleans up.
        if (slot < 0)
            databaseError(QStringLiteral("%1: Campo '%2' não encontrado").arg(objectName(), field->fieldName()));
        field->setSlot(slot);
        if (field->origin().isEmpty())
            field->setOrigin(m_columns[slot].origin);
    }
}

// ---- opening and closing --------------------------------------------------------------

void DataSet::setActive(bool on)
{
    if (on == active())
        return;
    if (on) {
        doBeforeOpen();
        openCursor();
        m_pos = viewCount() > 0 ? 0 : -1;
        m_bof = true;
        m_eof = viewCount() == 0;
        // Position, Bof and Eof are set before this, because links react to the state change at
        // once and may read the current row.
        setState(DataSetState::Browse);
        dataEvent(DataEvent::LayoutChange);
        doAfterOpen();
        if (!isEmpty() && AfterScroll)
            AfterScroll(this);
    } else {
        doBeforeClose();
        // The state changes while fields and rows still exist, so links can let go of them before
        // closeCursor deletes them.
        setState(DataSetState::Inactive);
        closeCursor();
        doAfterClose();
    }
}

void DataSet::openCursor()
{
    m_rows.clear();
    m_columns.clear();
    try {
        internalOpen();
        bindFields();
        rebuildView();
    } catch (...) {
        // This also undoes a half-finished opening, so internalClose has to cope with an
        // internalOpen that did not complete. The state is still Inactive here.
        closeCursor();
        throw;
    }
}

void DataSet::closeCursor()
{
    internalClose();
    m_rows.clear();
    m_view.clear();
    m_editValues.clear();
    m_oldValues.clear();
    m_editCalc.clear();
    m_editCalcValid = false;
    m_pos = -1;
    m_eof = m_bof = true;
    // Only generated data fields are deleted; persistent and calculated ones stay for the next
    // opening. The loop runs over a copy because it removes from m_fields.
    if (m_defaultFields) {
        const auto fields = m_fields;
        for (Field *field : fields) {
            if (!field->calculated()) {
                m_fields.removeAll(field);
                delete field;
            }
        }
        m_defaultFields = false;
    }
}

void DataSet::doBeforeOpen() { if (BeforeOpen) BeforeOpen(this); }
void DataSet::doAfterOpen() { if (AfterOpen) AfterOpen(this); }
void DataSet::doBeforeClose() { if (BeforeClose && !m_destroying) BeforeClose(this); }
void DataSet::doAfterClose() { if (AfterClose && !m_destroying) AfterClose(this); }

void DataSet::closeWhileDestroying()
{
    // Has to be called from a destructor in which the subclass's internalClose still exists: once
    // ~DataSet runs, virtual calls no longer reach the override. On a closed dataset, close() does
    // nothing.
    m_destroying = true;
    close();
}

void DataSet::setState(DataSetState state)
{
    if (state == m_state)
        return;
    m_state = state;
    // Changes are counted from the moment a state is entered. beginInsert and edit fill their
    // buffers before calling setState, because UpdateState goes out even while controls are
    // disabled.
    m_modified = false;
    dataEvent(DataEvent::UpdateState);
}

void DataSet::checkActive() const
{
    if (!active())
        databaseError(QStringLiteral("%1: Não é possível executar esta operação com o conjunto de dados fechado").arg(objectName()));
}

void DataSet::checkEditing() const
{
    if (!isEditing(m_state))
        databaseError(QStringLiteral("%1: O conjunto de dados não está em modo de edição ou inserção").arg(objectName()));
}

// ---- rows and the view ------------------------------------------------------------------

QVariant DataSet::decodeValue(const Row &row, int column) const
{
    return row.values ? row.values->value(column) : QVariant();
}

bool DataSet::acceptRow(int storageIndex)
{
    if (!OnFilterRecord)
        return true;
    // Fields of an open dataset read the candidate row through m_peekRow, so the handler can test
    // it without the cursor moving. The old value comes back on a throw too, or later reads would
    // stay on that row. A handler that leaves accept alone keeps the row.
    const int saved = m_peekRow;
    m_peekRow = storageIndex;
    bool accept = true;
    try {
        OnFilterRecord(this, accept);
    } catch (...) {
        m_peekRow = saved;
        throw;
    }
    m_peekRow = saved;
    return accept;
}

void DataSet::rebuildView()
{
    // Without a filter the view stays empty and view positions equal storage indexes, which
    // viewCount and storageIndexAt rely on.
    m_view.clear();
    if (!m_filtered)
        return;
    m_view.reserve(m_rows.size());
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (acceptRow(i))
            m_view.push_back(i);
}

int DataSet::viewCount() const
{
    return m_filtered ? int(m_view.size()) : int(m_rows.size());
}

int DataSet::storageIndexAt(int viewPos) const
{
    // With m_view [0, 2, 5], position 1 is storage row 2. The caller keeps viewPos between 0 and
    // viewCount() - 1.
    return m_filtered ? m_view[std::size_t(viewPos)] : viewPos;
}

int DataSet::currentRow() const
{
    if (m_pos < 0 || m_pos >= viewCount())
        return -1;
    return storageIndexAt(m_pos);
}

void DataSet::setCurrentRowIndex(int storageIndex)
{
    if (!m_filtered) {
        m_pos = storageIndex;
        return;
    }
    const auto it = std::find(m_view.begin(), m_view.end(), storageIndex);
    // A row hidden by the filter has no view position. The cursor then keeps its own, pulled back
    // to the last visible row if needed, or to -1 when the view is empty.
    m_pos = it == m_view.end() ? qMin(m_pos, viewCount() - 1) : int(it - m_view.begin());
}

void DataSet::rowsReset()
{
    // Cached calculations go first, since the filter run by rebuildView may read calculated
    // fields.
    invalidateCalc();
    rebuildView();
    m_pos = viewCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = viewCount() == 0;
    dataEvent(DataEvent::DataSetChange);
}

void DataSet::invalidateCalc()
{
    for (Row &row : m_rows)
        row.calc.reset();
    m_editCalcValid = false;
}

int DataSet::recordCount() const
{
    return active() ? viewCount() : 0;
}

int DataSet::recNo() const
{
    if (m_state == DataSetState::Insert)
        return 0;
    return m_pos >= 0 ? m_pos + 1 : 0;
}

// ---- navigation ---------------------------------------------------------------------------

void DataSet::scrollTo(int viewPos, bool eofAfter, bool bofAfter)
{
    // Controls hear only of a real move, while AfterScroll runs on each call, so first() on the
    // first row still fires it. Bof and Eof are already set when either one runs.
    const bool moved = viewPos != m_pos;
    m_pos = viewPos;
    m_eof = eofAfter;
    m_bof = bofAfter;
    if (moved)
        dataEvent(DataEvent::DataSetScroll);
    if (AfterScroll)
        AfterScroll(this);
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    if (BeforeScroll)
        BeforeScroll(this);
    const int count = viewCount();
    scrollTo(count > 0 ? 0 : -1, count == 0, true);
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    if (BeforeScroll)
        BeforeScroll(this);
    const int count = viewCount();
    scrollTo(count - 1, true, count == 0);
}

void DataSet::next() { moveBy(1); }
void DataSet::prior() { moveBy(-1); }

int DataSet::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    if (BeforeScroll)
        BeforeScroll(this);
    const int count = viewCount();
    if (count == 0) {
        scrollTo(-1, true, true);
        return 0;
    }
    // Read after checkBrowseMode, which may post or cancel and so change the position.
    const int from = m_pos;
    int to = from + distance;
    bool eofAfter = false;
    bool bofAfter = false;
    // Eof comes from trying to pass the last row, not from landing on it. With 5 rows and m_pos 3,
    // moveBy(1) gives position 4 without Eof; moveBy(4) also gives 4, but with Eof, and returns 1.
    // A loop of next() until eof() therefore still visits the last row.
    if (distance > 0 && to > count - 1) {
        to = count - 1;
        eofAfter = true;
    } else if (distance < 0 && to < 0) {
        to = 0;
        bofAfter = true;
    } else if (distance == 0) {
        eofAfter = m_eof;
        bofAfter = m_bof;
    }
    scrollTo(to, eofAfter, bofAfter);
    return to - from;
}

void DataSet::setRecNo(int recNo)
{
    checkActive();
    const int count = viewCount();
    if (count == 0)
        return;
    // Out-of-range numbers are clamped: with 10 rows, recNo 0 gives target 0 and recNo 25 gives
    // target 9.
    const int target = qBound(1, recNo, count) - 1;
    moveBy(target - qMax(m_pos, 0));
}

Bookmark DataSet::bookmark() const
{
    const int row = currentRow();
    // 0 can mean "no row" because newRowId counts up before returning, so its first id is 1.
    return row < 0 ? 0 : m_rows[std::size_t(row)].id;
}

bool DataSet::bookmarkValid(Bookmark bookmark) const
{
    if (bookmark == 0)
        return false;
    // Only visible rows are searched, so the bookmark of a row hidden by the filter counts as not
    // valid.
    for (int i = 0; i < viewCount(); ++i)
        if (m_rows[std::size_t(storageIndexAt(i))].id == bookmark)
            return true;
    return false;
}

void DataSet::gotoBookmark(Bookmark bookmark)
{
    checkActive();
    checkBrowseMode();
    for (int i = 0; i < viewCount(); ++i) {
        if (m_rows[std::size_t(storageIndexAt(i))].id == bookmark) {
            if (BeforeScroll)
                BeforeScroll(this);
            scrollTo(i, false, false);
            return;
        }
    }
    databaseError(QStringLiteral("%1: Registro não encontrado").arg(objectName()));
}

bool DataSet::locate(const QString &names, const QVariantList &values, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    const int found = findRecord(names, values, options);
    if (found == 0)
        return false;
    if (BeforeScroll)
        BeforeScroll(this);
    // findRecord counts from 1 and scrollTo from 0. A found row clears both Bof and Eof, even when
    // it is the first or the last.
    scrollTo(found - 1, false, false);
    return true;
}

int DataSet::findRecord(const QString &names, const QVariantList &values, LocateOptions options)
{
    checkActive();
    QList<Field *> keys;
    for (const QString &name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys << fieldByName(name.trimmed());
    if (keys.size() != values.size())
        databaseError(QStringLiteral("%1: Número de valores diferente do número de campos").arg(objectName()));
    const Qt::CaseSensitivity cs = options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Search values once converted to each field's type; a value the field cannot hold
    // matches nothing.
    QVariantList wanted;
    for (int k = 0; k < keys.size(); ++k) {
        // Text keys are compared as strings further down and need no conversion; a null is kept as
        // null so that it can match null.
        if (keys[k]->isText() || values[k].isNull()) {
            wanted << values[k];
            continue;
        }
        try {
            wanted << keys[k]->convert(values[k]);
        } catch (const EDatabaseError &) {
            return 0;
        }
    }
    for (int pos = 0; pos < viewCount(); ++pos) {
        bool match = true;
        // The scope makes value() read the row under test and ends with each pass, so the cursor
        // stays where it is.
        RecordScope scope(this, pos + 1);
        for (int k = 0; k < keys.size() && match; ++k) {
            const QVariant have = keys[k]->value();
            const QVariant &want = wanted[k];
            // Null matches null and nothing else. Testing this first keeps a null from being
            // compared as empty text or zero.
            if (want.isNull() || have.isNull()) {
                match = want.isNull() && have.isNull();
            } else if (keys[k]->isText()) {
                const QString text = have.toString();
                const QString key = want.toString();
                match = options.testFlag(LocateOption::PartialKey) ? text.startsWith(key, cs)
                                                                    : text.compare(key, cs) == 0;
            } else {
                // Values that cannot be ordered against each other give Unordered, which counts as
                // no match.
                match = QVariant::compare(have, want) == QPartialOrdering::Equivalent;
            }
        }
        if (match)
            return pos + 1;
    }
    return 0;
}

QVariant DataSet::valueAtStorageRow(const Field *field, int storageIndex) const
{
    const int saved = m_peekRow;
    // Going through fieldValue rather than decodeValue lets this serve calculated fields as well.
    m_peekRow = storageIndex;
    QVariant value;
    try {
        value = fieldValue(field);
    } catch (...) {
        m_peekRow = saved;
        throw;
    }
    m_peekRow = saved;
    return value;
}

int DataSet::displayCount() const
{
    return recordCount() + (m_state == DataSetState::Insert ? 1 : 0);
}

int DataSet::displayRecNo() const
{
    return m_state == DataSetState::Insert ? m_insertPos + 1 : recNo();
}

int DataSet::peekRowAt(int displayRecNo) const
{
    if (displayRecNo < 1 || displayRecNo > displayCount())
        return PeekNothing;
    int viewPos = displayRecNo - 1;
    // The new record takes one place among the stored ones. With 3 stored rows and m_insertPos 1,
    // place 2 reads the edit buffer, while place 3 starts as viewPos 2 and drops to 1, the second
    // stored row.
    if (m_state == DataSetState::Insert) {
        if (viewPos == m_insertPos)
            return PeekEditBuffer;
        if (viewPos > m_insertPos)
            --viewPos;
    }
    const int storageIndex = storageIndexAt(viewPos);
    // The edited record reads its buffer, so a list shows the pending values instead of the stored
    // ones.
    if (m_state == DataSetState::Edit && storageIndex == currentRow())
        return PeekEditBuffer;
    return storageIndex;
}

DataSet::RecordScope::RecordScope(DataSet *dataSet, int recNo)
    : m_dataSet(dataSet)
    , m_savedRow(dataSet->m_peekRow)
{
    dataSet->m_peekRow = dataSet->peekRowAt(recNo);
}

DataSet::RecordScope::~RecordScope()
{
    // Puts back the earlier value rather than NoPeek, so scopes can nest as long as they end in
    // reverse order.
    m_dataSet->m_peekRow = m_savedRow;
}

// ---- editing --------------------------------------------------------------------------------

void DataSet::internalInsert() {}
void DataSet::internalCancel() {}

void DataSet::internalEdit()
{
    // Needs a current row; edit() turns to insert() when there are no visible rows.
    const Row &row = m_rows[std::size_t(currentRow())];
    m_oldValues.clear();
    for (int i = 0; i < m_columns.size(); ++i)
        m_oldValues << decodeValue(row, i);
    // Both lists start equal. setFieldValue changes only m_editValues, so m_oldValues keeps what
    // oldFieldValue returns.
    m_editValues = m_oldValues;
}

void DataSet::append()
{
    beginInsert(true);
}

void DataSet::insert()
{
    beginInsert(false);
}

void DataSet::beginInsert(bool atEnd)
{
    checkActive();
    checkBrowseMode();
    if (m_readOnly)
        databaseError(QStringLiteral("%1: Não é possível modificar um conjunto de dados somente leitura").arg(objectName()));
    if (BeforeInsert)
        BeforeInsert(this);
    m_posBeforeInsert = m_pos;
    // An append takes the place after the last visible row. An insert takes the current row's
    // place, and with no current row m_pos is -1, which qMax lifts to 0.
    m_insertPos = atEnd ? viewCount() : qMax(m_pos, 0);
    internalInsert();
    // Sized to the columns with null values, because setFieldValue writes into the buffer by slot.
    m_oldValues = QList<QVariant>(m_columns.size());
    m_editValues = m_oldValues;
    m_editCalcValid = false;
    setState(DataSetState::Insert);
    if (OnNewRecord)
        OnNewRecord(this);
    // As a result checkBrowseMode cancels a new record the user has not touched, even when
    // OnNewRecord filled in defaults.
    m_modified = false;  // values of a new record are not the user's changes
    dataEvent(DataEvent::DataSetChange);
    if (AfterInsert)
        AfterInsert(this);
}

void DataSet::edit()
{
    checkActive();
    if (isEditing(m_state))
        return;
    // Tested before m_readOnly, since beginInsert makes that check itself.
    if (viewCount() == 0) {
        insert();
        return;
    }
    if (m_readOnly)
        databaseError(QStringLiteral("%1: Não é possível modificar um conjunto de dados somente leitura").arg(objectName()));
    if (BeforeEdit)
        BeforeEdit(this);
    internalEdit();
    m_editCalcValid = false;
    setState(DataSetState::Edit);
    dataEvent(DataEvent::RecordChange);
    if (AfterEdit)
        AfterEdit(this);
}

void DataSet::internalPost()
{
    if (m_state == DataSetState::Insert) {
        // writeRow gets the buffer by reference and may complete it, so the row's values are
        // copied only afterwards.
        writeRow(nullptr, m_editValues);
        Row row;
        row.id = newRowId();
        row.values = std::make_unique<QList<QVariant>>(m_editValues);
        const int storageIndex = m_insertPos < viewCount() ? storageIndexAt(m_insertPos) : int(m_rows.size());
        m_rows.insert(m_rows.begin() + storageIndex, std::move(row));
        // With m_view [0, 2, 5] and m_insertPos 1, storageIndex is 2. Indexes from 2 up shift,
        // giving [0, 3, 6], and then 2 goes in at place 1, giving [0, 2, 3, 6].
        if (m_filtered) {
            // The new row stays visible until the filter is applied again.
            for (int &index : m_view)
                if (index >= storageIndex)
                    ++index;
            m_view.insert(m_view.begin() + qMin<int>(m_insertPos, int(m_view.size())), storageIndex);
        }
        m_pos = m_insertPos;
    } else {
        Row &row = m_rows[std::size_t(currentRow())];
        writeRow(&row, m_editValues);
        row.values = std::make_unique<QList<QVariant>>(m_editValues);
        // The values replace the packed form, and the calculated values belonged to the old data.
        row.packed = nullptr;
        row.calc.reset();
    }
}

void DataSet::post()
{
    checkActive();
    // Pending control edits are collected before BeforePost, so that handler sees the values about
    // to be stored.
    updateRecord();
    if (!isEditing(m_state))
        return;
    // Controls and details that hold their own pending work finish it first.
    dataEvent(DataEvent::CheckBrowseMode);
    if (BeforePost)
        BeforePost(this);
    // If writeRow throws in here, the rows, the edit buffer and the state are as before, so the
    // record can be corrected and posted again.
    internalPost();
    m_eof = m_bof = false;
    m_editValues.clear();
    m_oldValues.clear();
    setState(DataSetState::Browse);
    dataEvent(DataEvent::DataSetChange);
    if (AfterPost)
        AfterPost(this);
}

void DataSet::cancel()
{
    checkActive();
    if (!isEditing(m_state))
        return;
    dataEvent(DataEvent::CheckBrowseMode);
    if (BeforeCancel)
        BeforeCancel(this);
    internalCancel();
    // This test needs the old state, so it comes before setState. With no visible rows the limit
    // gives -1.
    if (m_state == DataSetState::Insert)
        m_pos = qMin(m_posBeforeInsert, viewCount() - 1);
    m_editValues.clear();
    m_oldValues.clear();
    setState(DataSetState::Browse);
    m_eof = viewCount() == 0;
    dataEvent(DataEvent::DataSetChange);
    if (AfterCancel)
        AfterCancel(this);
}

void DataSet::deleteRecord()
{
    checkActive();
    // A record being inserted has no stored row yet, so deleting it means cancelling it.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (viewCount() == 0)
        databaseError(QStringLiteral("%1: Não é possível executar esta operação em um conjunto de dados vazio").arg(objectName()));
    if (m_readOnly)
        databaseError(QStringLiteral("%1: Não é possível modificar um conjunto de dados somente leitura").arg(objectName()));
    dataEvent(DataEvent::CheckBrowseMode);
    if (BeforeDelete)
        BeforeDelete(this);
    if (BeforeScroll)
        BeforeScroll(this);
    const int storageIndex = currentRow();
    // removeRow needs the row, so it runs before the erase; if it throws, the row stays in the
    // dataset.
    removeRow(m_rows[std::size_t(storageIndex)]);
    m_rows.erase(m_rows.begin() + storageIndex);
    // m_pos is still the deleted row's view position. With m_view [0, 2, 5] and m_pos 1, storage
    // row 2 goes, leaving [0, 5], which becomes [0, 4].
    if (m_filtered) {
        m_view.erase(m_view.begin() + m_pos);
        for (int &index : m_view)
            if (index > storageIndex)
                --index;
    }
    m_editValues.clear();
    m_oldValues.clear();
    // The following row slides into the same position. After the last row is deleted the cursor
    // steps back one, to -1 when nothing is left.
    m_pos = qMin(m_pos, viewCount() - 1);
    m_eof = viewCount() == 0;
    m_bof = viewCount() == 0;
    setState(DataSetState::Browse);
    dataEvent(DataEvent::DataSetChange);
    if (AfterDelete)
        AfterDelete(this);
    if (AfterScroll)
        AfterScroll(this);
}

void DataSet::internalRefresh()
{
    // The position is kept, not the row, so another record may be current if rows came or went
    // before it. Fields are not bound again: internalOpen has to return the columns in the same
    // order for their slots to hold.
    const int keep = m_pos;
    internalClose();
    m_rows.clear();
    m_columns.clear();
    internalOpen();
    rebuildView();
    m_pos = qMin(qMax(keep, 0), viewCount() - 1);
    m_eof = viewCount() == 0;
    m_bof = m_pos <= 0;
}

void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    if (BeforeRefresh)
        BeforeRefresh(this);
    internalRefresh();
    invalidateCalc();
    dataEvent(DataEvent::DataSetChange);
    if (AfterRefresh)
        AfterRefresh(this);
}

void DataSet::checkBrowseMode()
{
    checkActive();
    dataEvent(DataEvent::CheckBrowseMode);
    // Tested after the event, as a link may have ended the edit by then. updateRecord runs before
    // m_modified is read, because a control's pending text sets the flag only once it is written.
    if (isEditing(m_state)) {
        updateRecord();
        if (m_modified)
            post();
        else
            cancel();
    }
}

void DataSet::updateRecord()
{
    if (!isEditing(m_state))
        return;
    dataEvent(DataEvent::UpdateRecord);
}

void DataSet::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    m_filtered = on;
    if (active()) {
        checkBrowseMode();
        rebuildView();
        first();
    }
}

// ---- values ---------------------------------------------------------------------------------

void DataSet::calculate(QList<QVariant> &target, int storageIndex) const
{
    auto *self = const_cast<DataSet *>(this);
    int calcCount = 0;
    for (const Field *field : m_fields)
        calcCount += field->calculated();
    // One null entry per calculated field, matching the slots bindFields counted out. Without a
    // handler they stay null.
    target = QList<QVariant>(calcCount);
    if (!OnCalcFields || calcCount == 0)
        return;
    const int savedPeek = m_peekRow;
    const bool savedFromEdit = m_calcFromEdit;
    QList<QVariant> *savedBuffer = m_calcBuffer;
    const DataSetState savedState = m_state;
    // From here data fields read row storageIndex, or the edit buffer when it is negative, and
    // calculated fields use target. The CalcFields state also makes checkEditing refuse writes to
    // data fields during the handler.
    m_peekRow = storageIndex;
    m_calcFromEdit = storageIndex < 0;
    m_calcBuffer = &target;
    self->m_state = DataSetState::CalcFields;
    // The saved values are put back rather than reset, because a calculation can start inside a
    // RecordScope, a filter or an edit. A throw restores them as well, or the dataset would stay
    // in CalcFields.
    auto restore = [&] {
        m_peekRow = savedPeek;
        m_calcFromEdit = savedFromEdit;
        m_calcBuffer = savedBuffer;
        self->m_state = savedState;
    };
    try {
        OnCalcFields(self);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

const QList<QVariant> &DataSet::calcValues(int storageIndex) const
{
    const Row &row = m_rows[std::size_t(storageIndex)];
    // Computed on the first read and kept with the row, so repeated reads do not run OnCalcFields
    // again.
    if (!row.calc) {
        auto values = std::make_unique<QList<QVariant>>();
        calculate(*values, storageIndex);
        const_cast<Row &>(row).calc = std::move(values);
    }
    return *row.calc;
}

QVariant DataSet::fieldValue(const Field *field) const
{
    const int slot = field->slot();
    // The common case first: a data field of the current row while browsing.
    if (m_state == DataSetState::Browse && m_peekRow == NoPeek && !field->calculated()) {
        const int row = currentRow();
        return row < 0 ? QVariant() : decodeValue(m_rows[std::size_t(row)], slot);
    }
    if (!active() || m_peekRow == PeekNothing)
        return {};
    // Past here a negative m_peekRow is either none or the edit buffer, which the editing
    // paths below read.
    if (field->calculated()) {
        // During a calculation, calculated fields read the buffer being filled. The handler can
        // use a result it has already set, and reading one does not start the calculation over.
        if (m_calcBuffer)
            return m_calcBuffer->value(slot);
        if (m_peekRow >= 0)
            return calcValues(m_peekRow).value(slot);
        if (isEditing(m_state)) {
            // The edit buffer has a single cached result, which setFieldValue invalidates on each
            // change.
            if (!m_editCalcValid) {
                calculate(m_editCalc, -1);
                m_editCalcValid = true;
            }
            return m_editCalc.value(slot);
        }
        const int row = currentRow();
        return row < 0 ? QVariant() : calcValues(row).value(slot);
    }
    if (m_peekRow >= 0)
        return decodeValue(m_rows[std::size_t(m_peekRow)], slot);
    // During a calculation the state is CalcFields, so m_calcFromEdit has to say that the row
    // being read is the edit buffer.
    if (m_calcFromEdit || isEditing(m_state))
        return m_editValues.value(slot);
    const int row = currentRow();
    return row < 0 ? QVariant() : decodeValue(m_rows[std::size_t(row)], slot);
}

QVariant DataSet::oldFieldValue(const Field *field) const
{
    // Old values are kept for data fields alone, so a calculated field gives its present value. A
    // record being inserted has no old values and gives null.
    if (field->calculated())
        return fieldValue(field);
    if (m_state == DataSetState::Edit)
        return m_oldValues.value(field->slot());
    if (m_state == DataSetState::Insert)
        return {};
    return fieldValue(field);
}

void DataSet::setFieldValue(Field *field, const QVariant &value)
{
    const int slot = field->slot();
    if (field->calculated()) {
        // m_calcBuffer is set only while OnCalcFields runs, so that is the one time a calculated
        // field can be written.
        if (!m_calcBuffer)
            databaseError(QStringLiteral("%1: O campo '%2' não pode ser modificado").arg(objectName(), field->fieldName()));
        (*m_calcBuffer)[slot] = value.isNull() ? QVariant() : field->convert(value);
        return;
    }
    checkActive();
    checkEditing();
    if (field->readOnly())
        databaseError(QStringLiteral("%1: O campo '%2' não pode ser modificado").arg(objectName(), field->fieldName()));
    const QVariant converted = value.isNull() ? QVariant() : field->convert(value);
    const QVariant previous = m_editValues.value(slot);
    // Stored before OnValidate, so the handler reads the new value through the field. If it
    // throws, the previous value returns and no FieldChange is sent.
    m_editValues[slot] = converted;
    if (field->OnValidate) {
        try {
            field->OnValidate(field);
        } catch (...) {
            m_editValues[slot] = previous;
            throw;
        }
    }
    m_modified = true;
    // Dropped before the event, so a link that reads calculated fields in response gets fresh
    // results.
    m_editCalcValid = false;
    dataEvent(DataEvent::FieldChange, field);
    if (field->OnChange)
        field->OnChange(field);
}

// ---- controls -------------------------------------------------------------------------------

void DataSet::registerDataSource(DataSource *source)
{
    if (!m_dataSources.contains(source))
        m_dataSources.append(source);
}

void DataSet::unregisterDataSource(DataSource *source)
{
    m_dataSources.removeAll(source);
}

void DataSet::disableControls()
{
    // Calls nest, and only the outermost one records the state for enableControls to compare with.
    if (m_disableCount++ == 0) {
        m_pendingChange = false;
        m_stateWhenDisabled = m_state;
    }
}

void DataSet::enableControls()
{
    // A surplus call is ignored instead of taking the count below zero; otherwise only the call
    // matching the outermost disable goes on.
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    if (m_state != m_stateWhenDisabled)
        notifySources(DataEvent::UpdateState, nullptr);
    // However many events were held back, controls get a single DataSetChange.
    if (m_pendingChange) {
        m_pendingChange = false;
        notifySources(DataEvent::DataSetChange, nullptr);
    }
}

void DataSet::notifySources(DataEvent event, Field *field)
{
    if (m_dataSources.isEmpty())
        return;
    // The copy keeps the loop valid when a handler adds or removes sources. The contains test
    // compares pointers only, so a source removed on the way is skipped without being touched.
    const auto sources = m_dataSources;
    for (DataSource *source : sources) {
        if (!m_dataSources.contains(source))
            continue;
        // Only a focus request stops at the first source that takes it; other events go on to the
        // rest.
        if (source->dataEvent(event, field) && event == DataEvent::FocusControl)
            return;
    }
}

void DataSet::dataEvent(DataEvent event, Field *field)
{
    // Links must always learn that the dataset closed or stopped editing (they hold fields),
    // and a focus request or a request for pending edits is never postponed.
    const bool always = event == DataEvent::UpdateState || event == DataEvent::UpdateRecord
                        || event == DataEvent::FocusControl || event == DataEvent::CheckBrowseMode;
    if (controlsDisabled() && !always) {
        // The kind of event and its field are not kept, only that something changed.
        m_pendingChange = true;
        return;
    }
    notifySources(event, field);
}

} // namespace orv
