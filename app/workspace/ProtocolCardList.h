#pragma once

#include <QtCore/QPoint>
#include <QtWidgets/QWidget>

#include <functional>

class QHeaderView;
class QListView;
class QMimeData;
class ProtocolCardDelegate;
class ProtocolCardModel;
namespace orv {
class DataSet;
}

// A card list of the workspace: a header ("No. Protocolo", "Emissão", "Limite", "Criado
// por", "Saída/Entrada") over a list of protocol cards, one column, 60 pixels a card.
//
// Dragging: pressing the left button on a card and moving 10 pixels starts dragging the
// list's selected protocol, when the list has rows and no drag is under way. The drag carries
// the list's name in a type of its own (a drop event does not tell where a drag came from); a
// list accepts only a drag of the other list and reports the drop.
class ProtocolCardList : public QWidget
{
    Q_OBJECT

public:
    static const QString MimeType;
    // How far the mouse moves, pressed, before a drag starts.
    static constexpr int DragDistance = 10;

    explicit ProtocolCardList(QWidget *parent = nullptr);
    ~ProtocolCardList() override;

    void setDataSet(orv::DataSet *dataSet);
    orv::DataSet *dataSet() const;
    QListView *view() const { return m_view; }
    ProtocolCardDelegate *delegate() const { return m_delegate; }
    ProtocolCardModel *model() const { return m_model; }

    // Starts a drag of the data: the real one runs QDrag; tests put their own.
    using DragStarter = std::function<void(ProtocolCardList *source, QMimeData *data)>;
    static void SetDragStarter(DragStarter starter);

    // The route image of a card, and the card under a point of the view.
    QRect routeImageRect(int row) const;

    // Shows as many whole cards as the height holds.
    int visibleCards() const;

    // Whether a card is chosen: a list with rows has one, until clearChoice; then none shows
    // chosen, and none is, until one is clicked or the list's cursor is moved to one.
    bool hasChoice() const;
    void clearChoice();

signals:
    // A drag of another list was dropped here (its object name).
    void cardDropped(const QString &sourceName);
    // The route image of the selected card was clicked.
    void routeImageClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool acceptsDrag(const QMimeData *data) const;
    void startDrag();

    QHeaderView *m_header = nullptr;
    QListView *m_view = nullptr;
    ProtocolCardModel *m_model = nullptr;
    ProtocolCardDelegate *m_delegate = nullptr;
    QPoint m_pressedAt;
    bool m_pressed = false;
    static bool s_dragging;
};
