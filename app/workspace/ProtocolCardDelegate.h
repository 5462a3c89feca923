#pragma once

#include <QtCore/QDate>
#include <QtWidgets/QStyledItemDelegate>

#include <functional>

class ProtocolCardModel;

// Draws a protocol card, 60 pixels high: a status strip down the left edge in the colour of
// the deadline, and five lines (number, dates, creator and Saída/Entrada; name; street; the
// route image with district, city and postcode; observation). The selected card lies on navy
// with its texts in the window colour.
class ProtocolCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int CardHeight = 60;
    static constexpr int StripWidth = 5;

    ProtocolCardDelegate(ProtocolCardModel *model, QObject *parent = nullptr);

    // The strip's colour for a deadline.
    std::function<QColor(const QDate &deadline)> StripColor;
    // The colour the selected card lies on (the window's colour while the list is empty).
    QColor SelectedColor;

    // Where a card's route image lies.
    static QRect RouteImageRect(const QRect &card);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    ProtocolCardModel *m_model;
};
