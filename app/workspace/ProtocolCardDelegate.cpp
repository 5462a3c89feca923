/*
 * Paints protocol cards directly from the model's data set, without a widget for each card. For an
 * index, paint makes the matching record current, then lays down the background, the deadline
 * strip, the texts of the cardTexts table and finally the route image. The texts and
 * RouteImageRect use the same margin and line height, and ProtocolCardList tests clicks against
 * that same rectangle, so picture and click area stay together.
 */
#include "app/workspace/ProtocolCardDelegate.h"

#include "CmLib/ui/common/CmColors.h"
#include "app/workspace/ProtocolCardModel.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

using orv::ui::toQColor;

namespace {

// The card's texts: line (0-4), left edge, width (0: to the right edge; negative: aligned
// right), field, bold.
struct CardText
{
    int line;
    int left;
    int width;
    const char *field;
    bool bold;
};

// The columns of line 1 follow the header's sections: "No. Protocolo" (80), "Emissão" (55),
// "Limite" (55), "Criado por" (150), "Saída/Entrada" (85).
constexpr CardText cardTexts[] = {
    {0, 8, 72, "ID", true},
    {0, 80, 55, "EMISSAO", false},
    {0, 135, 55, "PRAZOLIMITE", false},
    {0, 190, 150, "CRIADOPOR", false},
    {0, 6, -85, "ENTREGA_RETIRADA", false},
    {1, 8, 0, "NOME", false},
    {2, 8, 0, "ENDERECO", false},
    {3, 28, 162, "BAIRRO", false},
    {3, 190, 150, "CIDADE", false},
    {3, 340, 70, "CEP", false},
    {4, 8, 0, "OBSERVACAO", false},
};

// Five lines of 11 below a margin of 2 end at 57, inside the 60 pixels of a card and clear of its
// bottom rule. A sixth line would end at 68 and need a larger CardHeight.
constexpr int lineHeight = 11;
constexpr int topMargin = 2;

void drawRouteImage(QPainter &painter, const QRect &r)
{
    // A map pin over a road.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom() - 3);
    QPainterPath pin;
    const QPointF tip(r.center().x(), r.bottom() - 1);
    pin.moveTo(tip);
    // Qt counts angles anticlockwise from three o'clock, so the arc starts at the lower left (225)
    // and runs 270 degrees clockwise over the top to the lower right. Closing the path then draws
    // the side back to the tip.
    pin.arcTo(QRectF(r.center().x() - 4, r.top(), 8, 8), 225, -270);
    pin.closeSubpath();
    painter.setBrush(QColor(0xd0, 0x30, 0x30));
    painter.setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
    painter.drawPath(pin);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(r.center().x(), r.top() + 4), 1.5, 1.5);
    painter.restore();
}

} // namespace

ProtocolCardDelegate::ProtocolCardDelegate(ProtocolCardModel *model, QObject *parent)
    : QStyledItemDelegate(parent), SelectedColor(toQColor(clNavy)), m_model(model)
{
}

// The image sits on the fourth line, left of the district, whose text starts at 28. For a card at
// left 0 and top 100 it begins at x 8 and y 100 + 2 + 33 = 135.
QRect ProtocolCardDelegate::RouteImageRect(const QRect &card)
{
    return QRect(card.left() + 8, card.top() + topMargin + 3 * lineHeight, 16, lineHeight);
}

QSize ProtocolCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), CardHeight);
}

void ProtocolCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    orv::DataSet *rows = m_model->dataSet();
    if (!rows || !rows->active())
        return;
    // Model rows count from 0 and records from 1. The scope must last until the texts are drawn,
    // since the field reads below depend on it.
    const orv::DataSet::RecordScope scope(rows, index.row() + 1);
    const QRect card = option.rect;
    const bool selected = option.state & QStyle::State_Selected;

    painter->save();
    painter->fillRect(card, selected ? SelectedColor : toQColor(clWindow));
    painter->setPen(toQColor(clBtnFace));
    painter->drawLine(card.bottomLeft(), card.bottomRight());
    const QDate deadline = rows->fieldByName(QStringLiteral("PRAZOLIMITE"))->asDate();
    // Painted after the background, so a selected card keeps its deadline colour. One pixel less
    // in height leaves the rule at the bottom visible.
    painter->fillRect(QRect(card.left(), card.top(), StripWidth, card.height() - 1),
                      StripColor ? StripColor(deadline) : QColor(Qt::red));

    painter->setPen(toQColor(selected ? clWindow : clWindowText));
    QFont font = option.font;
    // Set in pixels because the line height is in pixels too; a size in points could outgrow the
    // 11 pixels on another screen.
    font.setPixelSize(10);
    for (const CardText &text : cardTexts) {
        font.setBold(text.bold);
        painter->setFont(font);
        QRect place(card.left() + text.left, card.top() + topMargin + text.line * lineHeight, 0, lineHeight);
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (text.width > 0) {
            place.setWidth(text.width - 4);
        } else if (text.width < 0) {
            // Here left is the margin from the right edge. On a card 425 wide starting at 0,
            // right() is 424, so the text lies between 339 and 418, under the header's last
            // section.
            place.setLeft(card.right() + text.width);
            place.setRight(card.right() - text.left);
            alignment = Qt::AlignRight | Qt::AlignVCenter;
        } else {
            place.setRight(card.right() - 6);
        }
        const orv::Field *field = rows->fieldByName(QLatin1StringView(text.field));
        QString shown = field->displayText();
        // Dates are shown whole, reaching into the gap after their column; texts are cut.
        if (field->dataType() == orv::FieldType::Date)
            place.setWidth(qMax(place.width(), painter->fontMetrics().horizontalAdvance(shown)));
        else
            shown = painter->fontMetrics().elidedText(shown, Qt::ElideRight, place.width());
        painter->drawText(place, int(alignment), shown);
    }
    drawRouteImage(*painter, RouteImageRect(card));
    painter->restore();
}
