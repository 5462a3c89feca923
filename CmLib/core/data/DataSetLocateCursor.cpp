/*
 * Forwards cursor calls to a dataset, translating where the two differ: field names become
 * indexes, field types become yes-or-no questions, and bookmarks travel as variants. There is no
 * position of its own, so first, next and gotoBookmark move the dataset itself.
 */
#include "CmLib/core/data/DataSetLocateCursor.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orv {

// Gives -1 for a name the dataset lacks; the methods below use an index without checking it, so
// test the result first.
int DataSetLocateCursor::fieldIndex(const QString &name) const
{
    const Field *field = m_dataSet.findField(name);
    return field ? field->index() : -1;
}

bool DataSetLocateCursor::isStringField(int field) const
{
    const FieldType type = m_dataSet.field(field)->dataType();
    return type == FieldType::String || type == FieldType::FixedChar;
}

bool DataSetLocateCursor::isMemoField(int field) const
{
    return m_dataSet.field(field)->dataType() == FieldType::Memo;
}

QString DataSetLocateCursor::fieldText(int field) const
{
    const Field *f = m_dataSet.field(field);
    // A memo is read through its string value, the other types through their display text.
    return f->dataType() == FieldType::Memo ? f->asString() : f->displayText();
}

QVariant DataSetLocateCursor::bookmark() const
{
    return QVariant::fromValue(qlonglong(m_dataSet.bookmark()));
}

void DataSetLocateCursor::gotoBookmark(const QVariant &bookmark)
{
    // Undoes the conversion made in bookmark, which carries the value as a 64-bit integer; the two
    // must change together.
    m_dataSet.gotoBookmark(Bookmark(bookmark.toLongLong()));
}

void DataSetLocateCursor::first() { m_dataSet.first(); }
void DataSetLocateCursor::last() { m_dataSet.last(); }
void DataSetLocateCursor::next() { m_dataSet.next(); }
void DataSetLocateCursor::prior() { m_dataSet.prior(); }
bool DataSetLocateCursor::eof() const { return m_dataSet.eof(); }
bool DataSetLocateCursor::bof() const { return m_dataSet.bof(); }
bool DataSetLocateCursor::isEmpty() const { return m_dataSet.isEmpty(); }
void DataSetLocateCursor::disableControls() { m_dataSet.disableControls(); }
void DataSetLocateCursor::enableControls() { m_dataSet.enableControls(); }

void DataSetLocateCursor::cursorMoved()
{
    m_dataSet.dataEvent(DataEvent::DataSetScroll);
}

} // namespace orv
