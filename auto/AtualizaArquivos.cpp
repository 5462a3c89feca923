/*
 * Shows the lines of an update pass in a list with icons. addLine stores the text and a success or
 * error pixmap on a list item, and LogLineDelegate reads both back when it paints. The Ok button
 * has no effect until setFinished has been called.
 */
#include "auto/AtualizaArquivos.h"

#include "CmLib/ui/controls/CmButton.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int ItemHeight = 18;
constexpr int IconRole = Qt::UserRole + 1;

// Draws a line as the owner-drawn list box does: the icon at (left + 2, top), the text after
// it at left + icon width + 6 (left + 2 without one), top + 2.
class LogLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The fixed height is what lets the list treat its items as uniform; 18 pixels also hold the
    // larger icon, 17 high.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // The base paint is not called, so the background and the selection colour have to be
        // drawn here.
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        const QPixmap icon = index.data(IconRole).value<QPixmap>();
        int x = option.rect.left() + 2;
        if (!icon.isNull()) {
            painter->drawPixmap(x, option.rect.top(), icon);
            // With left at 0, a 16-pixel icon covers 2 to 17 and the text starts at 22.
            x = option.rect.left() + icon.width() + 6;
        }
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRect(x, option.rect.top() + 2, option.rect.right() - x, option.rect.height() - 2),
                          Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    }
};

QPixmap lineIcon(QStyle::StandardPixmap which, int size)
{
    return QApplication::style()->standardIcon(which).pixmap(size, size);
}

} // namespace

TfrmAtualizaArquivos::TfrmAtualizaArquivos(QWidget *owner)
    : QWidget(owner, Qt::Tool)
{
    // Closing deletes the window, so it must be created with new, and a pointer kept to it is
    // invalid after Ok closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    CreateLayout();
}

void TfrmAtualizaArquivos::CreateLayout()
{
    setWindowTitle(QStringLiteral("Atualizando arquivos"));
    resize(800, 216);
    imgHint = lineIcon(QStyle::SP_MessageBoxInformation, 16);
    imgError = lineIcon(QStyle::SP_MessageBoxCritical, 17);

    auto *layout = new QVBoxLayout(this);
    ListBox = new QListWidget(this);
    // A view does not take ownership of its delegate; the list box is its parent so that it is
    // freed with the list.
    ListBox->setItemDelegate(new LogLineDelegate(ListBox));
    ListBox->setUniformItemSizes(true);
    layout->addWidget(ListBox);

    btnOk = new TCmButton(this);
    btnOk->setText(QStringLiteral("Ok"));
    btnOk->SetDefault(true);
    btnOk->SetFlat(true);
    layout->addWidget(btnOk, 0, Qt::AlignRight);
    connect(btnOk, &TCmButton::clicked, this, &TfrmAtualizaArquivos::btnOkClick);
}

void TfrmAtualizaArquivos::addLine(const QString &text, bool success)
{
    // Giving the list to the constructor both appends the item and makes the list its owner.
    auto *item = new QListWidgetItem(text, ListBox);
    item->setData(IconRole, success ? imgHint : imgError);
}

void TfrmAtualizaArquivos::btnOkClick()
{
    if (FFinished)
        close();
}
