/*
 * Shows a data set as a column of cards under a fixed header and lets a card be dragged onto
 * another such list. Two connections keep the view's current index and the model's current row in
 * step. The viewport's mouse and drag events pass through eventFilter, which tells a click on the
 * route image, the start of a drag and a drop apart. A drag carries only the object name of its
 * source list, and cardDropped hands that name to the owner, which does the actual move; the lists
 * therefore need distinct object names.
 */
#include "app/workspace/ProtocolCardList.h"

#include "app/workspace/ProtocolCardDelegate.h"
#include "app/workspace/ProtocolCardModel.h"
#include "platform/db/DataSet.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QMouseEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListView>
#include <QtWidgets/QVBoxLayout>

namespace {

struct Section
{
    const char16_t *caption;
    int width;
};

// ProtocolCardDelegate places the texts of a card's first line by these widths: the columns start
// at 80, 80 + 55 = 135 and 135 + 55 = 190, and the whole is 425 wide. A width changed here must be
// changed there too.
constexpr Section sections[] = {
    {u"No. Protocolo", 80}, {u"Emissão", 55}, {u"Limite", 55}, {u"Criado por", 150}, {u"Saída/Entrada", 85},
};

// Holds the one function that carries out drags for all the lists, which SetDragStarter can
// replace. The default blocks in exec until the drag ends, and QDrag takes ownership of the data;
// a replacement has to take charge of the data as well.
ProtocolCardList::DragStarter &dragStarter()
{
    static ProtocolCardList::DragStarter starter = [](ProtocolCardList *source, QMimeData *data) {
        auto *drag = new QDrag(source);
        drag->setMimeData(data);
        drag->exec(Qt::MoveAction);
    };
    return starter;
}

} // namespace

const QString ProtocolCardList::MimeType = QStringLiteral("application/x-orv-protocol-card");
// Shared by all the lists, so while one drag is running no list can start another.
bool ProtocolCardList::s_dragging = false;

ProtocolCardList::ProtocolCardList(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new QHeaderView(Qt::Horizontal, this);
    auto *captions = new QStandardItemModel(0, int(std::size(sections)), m_header);
    for (std::size_t i = 0; i < std::size(sections); ++i)
        captions->setHorizontalHeaderItem(int(i), new QStandardItem(QString::fromUtf16(sections[i].caption)));
    // The header has no sections until it has a model, so the widths can only be set after this.
    m_header->setModel(captions);
    for (std::size_t i = 0; i < std::size(sections); ++i)
        m_header->resizeSection(int(i), sections[i].width);
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_header->setFixedHeight(18);
    layout->addWidget(m_header);

    m_view = new QListView(this);
    m_model = new ProtocolCardModel(this);
    m_delegate = new ProtocolCardDelegate(m_model, this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->setUniformItemSizes(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_view->setAcceptDrops(true);
    m_view->viewport()->setAcceptDrops(true);
    // An item view receives its mouse and drag events on the viewport, so a filter on the view
    // itself would miss them.
    m_view->viewport()->installEventFilter(this);
    layout->addWidget(m_view);
    // Takes up the height left over below the view, which resizeEvent fixes to whole cards.
    layout->addStretch(1);

    // Carries the user's choice from the view to the model. An invalid index is ignored, so
    // clearing the view leaves the model's row as it was. The round trip with the next connection
    // ends because setting an index that is already current doesn't emit currentChanged again.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid())
                    m_model->setCurrentRow(current.row());
            });
    connect(m_model, &ProtocolCardModel::currentRowChanged, this, [this](int row) {
        const QModelIndex index = m_model->index(row, 0);
        if (index.isValid()) {
            m_view->setCurrentIndex(index);
        } else {
            m_view->clearSelection();
        }
    });
}

ProtocolCardList::~ProtocolCardList() = default;

void ProtocolCardList::setDataSet(orv::DataSet *dataSet)
{
    m_model->setDataSet(dataSet);
}

orv::DataSet *ProtocolCardList::dataSet() const
{
    return m_model->dataSet();
}

void ProtocolCardList::SetDragStarter(DragStarter starter)
{
    dragStarter() = std::move(starter);
}

// The rectangle is in the viewport's coordinates, the same ones in which eventFilter receives the
// mouse position.
QRect ProtocolCardList::routeImageRect(int row) const
{
    return ProtocolCardDelegate::RouteImageRect(m_view->visualRect(m_model->index(row, 0)));
}

int ProtocolCardList::visibleCards() const
{
    return m_view->viewport()->height() / ProtocolCardDelegate::CardHeight;
}

// Both sides must agree: after clearChoice the model may still have a row while the view has no
// current index, and that counts as no choice.
bool ProtocolCardList::hasChoice() const
{
    return m_model->currentRow() >= 0 && m_view->currentIndex().isValid();
}

void ProtocolCardList::clearChoice()
{
    m_view->selectionModel()->clear();
}

void ProtocolCardList::resizeEvent(QResizeEvent *event)
{
    // As many whole cards as the height holds, at least one.
    const int frame = 2 * m_view->frameWidth();
    // At a height of 400 with the 18-pixel header and a frame of 2 in all, 380 / 60 gives 6 cards,
    // and the view becomes 6 * 60 + 2 = 362 high. The lower bound of 1 keeps a card's height even
    // when the widget is smaller than that.
    const int cards = std::max(1, (height() - m_header->height() - frame) / ProtocolCardDelegate::CardHeight);
    m_view->setFixedHeight(cards * ProtocolCardDelegate::CardHeight + frame);
    QWidget::resizeEvent(event);
}

// Accepts only this format, and only from a list with another object name, so a card dropped back
// on its own list is refused.
bool ProtocolCardList::acceptsDrag(const QMimeData *data) const
{
    return data && data->hasFormat(MimeType) && QString::fromUtf8(data->data(MimeType)) != objectName();
}

void ProtocolCardList::startDrag()
{
    const orv::DataSet *rows = dataSet();
    if (s_dragging || !rows || !rows->active() || rows->isEmpty() || !hasChoice())
        return;
    auto *data = new QMimeData;
    data->setData(MimeType, objectName().toUtf8());
    s_dragging = true;
    // Clears the flag on every way out, including an exception from the starter; if it stayed set,
    // no list could be dragged from again.
    const auto reset = qScopeGuard([] { s_dragging = false; });
    dragStarter()(this, data);
}

bool ProtocolCardList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // The route image responds only on the card that is already current, so a first click there
    // just selects the card. In that case the press is swallowed and m_pressed cleared, so no drag
    // can follow. Any other press goes on to the view, which makes the card current before a drag
    // can start.
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressed = mouse->button() == Qt::LeftButton;
        m_pressedAt = mouse->position().toPoint();
        const QModelIndex index = m_view->indexAt(m_pressedAt);
        if (m_pressed && index.isValid() && index == m_view->currentIndex()
            && ProtocolCardDelegate::RouteImageRect(m_view->visualRect(index)).contains(m_pressedAt)) {
            m_pressed = false;
            emit routeImageClicked();
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Small movements during a click don't count as a drag until DragDistance is reached. The
        // button is checked again in case its release never arrived here. Clearing m_pressed lets
        // one press start one drag at most.
        if (m_pressed && (mouse->buttons() & Qt::LeftButton)
            && (mouse->position().toPoint() - m_pressedAt).manhattanLength() >= DragDistance) {
            m_pressed = false;
            startDrag();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases. Returning
        // true keeps the list view's own drag handling from overriding the answer.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (acceptsDrag(drag->mimeData())) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!acceptsDrag(drop->mimeData())) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
        // Only announces the drop. This list's rows stay as they are until the owner has carried
        // out the move.
        emit cardDropped(QString::fromUtf8(drop->mimeData()->data(MimeType)));
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
