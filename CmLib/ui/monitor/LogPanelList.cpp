/*
 * Draws dataset rows as panels of fixed height: the name at the left and date and time at the
 * right of a first line, the log text in a box below. A table model with four columns feeds the
 * view, and the delegate paints from the row's columns. Dataset and list follow each other:
 * followCursor moves the list to the dataset's row, while currentPanelChanged moves the dataset to
 * the list's panel and opens a read-only memo there, so that long text can be scrolled.
 */
#include "CmLib/ui/monitor/LogPanelList.h"

#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "CmLib/ui/grid/DataSetTableModel.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyledItemDelegate>

namespace orv::ui {

namespace {

// The values are column positions in the model and must keep the order in which SetFields assigns
// its fields.
enum Shown { NameColumn, DateColumn, TimeColumn, TextColumn };

// Where a panel's parts lie, from its top left corner.
constexpr int margin = 6;
constexpr int lineHeight = 16;
// The width stays 0 because it depends on the panel; memoRect works it out.
const QRect memoPlace(margin, margin + lineHeight, 0, LogPanelList::PanelHeight - 2 * margin - lineHeight);

// Accepts an index of any column in the row; an invalid index gives an empty text.
QString shown(const QModelIndex &index, Shown column)
{
    return index.siblingAtColumn(column).data(Qt::DisplayRole).toString();
}

QString dateTimeText(const QModelIndex &index)
{
    // Trimming removes the joining blank when the date or the time is empty.
    return QString(shown(index, DateColumn) + u' ' + shown(index, TimeColumn)).trimmed();
}

// A panel 480 wide at left 0, top 100 gives a box at left 6, top 122 (6 + 16 further down) and 480
// - 12 = 468 wide.
QRect memoRect(const QRect &panel)
{
    return QRect(panel.left() + memoPlace.left(), panel.top() + memoPlace.top(), panel.width() - 2 * margin,
                 memoPlace.height());
}

// Paints the panels; the current one gets a live memo as its editor.
class PanelDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), LogPanelList::PanelHeight);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect panel = option.rect;
        const bool current = option.state & QStyle::State_HasFocus || option.state & QStyle::State_Selected;
        // The view uses one painter for all its panels, so the clip, pen and font set here must
        // not carry over to the next.
        painter->save();
        painter->fillRect(panel, toQColor(current ? clWhite : clBtnFace));
        painter->setPen(toQColor(clBtnShadow));
        painter->drawLine(panel.bottomLeft(), panel.bottomRight());
        const QRect firstLine(panel.left() + margin, panel.top() + margin - 2, panel.width() - 2 * margin, lineHeight);
        painter->setFont(option.font);
        painter->setPen(toQColor(clWindowText));
        painter->drawText(firstLine, Qt::AlignLeft | Qt::AlignVCenter, shown(index, NameColumn));
        painter->setPen(toQColor(clGray));
        painter->drawText(firstLine, Qt::AlignRight | Qt::AlignVCenter, dateTimeText(index));
        const QRect memo = memoRect(panel);
        painter->fillRect(memo, toQColor(clWindow));
        painter->setPen(toQColor(clBtnShadow));
        // A one-pixel outline reaches one pixel past the rectangle at the right and bottom, hence
        // the -1.
        painter->drawRect(memo.adjusted(0, 0, -1, -1));
        painter->setPen(toQColor(clWindowText));
        // Cuts off text too long for the box, one pixel inside so that the frame stays intact.
        painter->setClipRect(memo.adjusted(1, 1, -1, -1));
        painter->drawText(memo.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          shown(index, TextColumn).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        painter->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *memo = new TCmMemo(parent);
        memo->setReadOnly(true);
        // Keeps the keyboard focus in the list, so the arrow keys go on moving between panels.
        memo->setFocusPolicy(Qt::NoFocus);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return memo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<TCmMemo *>(editor)->setPlainText(shown(index, TextColumn));
    }

    // Left empty so that closing a memo writes nothing back to the dataset.
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Uses the same rectangle as paint, so the memo covers the painted box exactly.
        editor->setGeometry(memoRect(option.rect));
    }
};

} // namespace

LogPanelList::LogPanelList(QWidget *parent)
    : QListView(parent)
    , m_columns(new TCmDBGridColumns(this))
    , m_model(new orv::DataSetTableModel(m_columns, this))
{
    // SetFields merely renames columns 0 to 3, so they have to exist from the start.
    for (int i = 0; i < 4; ++i)
        m_columns->Add();
    setModel(m_model);
    setItemDelegate(new PanelDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No user action opens an editor; the memo comes solely from openPersistentEditor.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(m_model, &orv::DataSetTableModel::currentRowChanged, this, &LogPanelList::followCursor);
    // A reset leaves the view without a current index, so the dataset's row is looked up again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { followCursor(m_model->currentRow()); });
    // Has to follow setModel, which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &LogPanelList::currentPanelChanged);
}

LogPanelList::~LogPanelList() = default;

void LogPanelList::SetFields(const QString &name, const QString &date, const QString &time, const QString &text)
{
    const QString fields[] = {name, date, time, text};
    for (int i = 0; i < 4; ++i)
        m_columns->Items(i)->SetFieldName(fields[i]);
}

orv::DataSource *LogPanelList::DataSource() const
{
    return m_model->dataSource();
}

void LogPanelList::SetDataSource(orv::DataSource *source)
{
    m_model->setDataSource(source);
}

QString LogPanelList::NameText(int row) const
{
    return shown(m_model->index(row, 0), NameColumn);
}

QString LogPanelList::DateTimeText(int row) const
{
    return dateTimeText(m_model->index(row, 0));
}

QString LogPanelList::MemoText(int row) const
{
    return shown(m_model->index(row, 0), TextColumn);
}

void LogPanelList::followCursor(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    // The comparison ends the loop between the two sides: setCurrentIndex leads to
    // currentPanelChanged, whose setCurrentRow can report the same row back here.
    if (index != currentIndex())
        setCurrentIndex(index);
}

void LogPanelList::currentPanelChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Closing the previous panel's memo first keeps at most one open; after a reset there may be
    // no valid previous panel.
    if (previous.isValid() && isPersistentEditorOpen(previous))
        closePersistentEditor(previous);
    if (!current.isValid())
        return;
    m_model->setCurrentRow(current.row());
    openPersistentEditor(current);
}

} // namespace orv::ui
