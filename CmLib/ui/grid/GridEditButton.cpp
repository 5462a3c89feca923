/*
 * Creates the edit button as a child of the grid's viewport and styles it; the grid places it, and
 * a click calls the grid's EditButtonClick.
 */
#include "CmLib/ui/grid/GridEditButton.h"

#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/grid/CmDBGrid.h"

#include <QtWidgets/QHeaderView>

namespace {

// The font colour of each kind (bkCustom keeps the button's own).
constexpr TColor kindColors[] = {0x0000FF, 0x00FFFF, 0xFF0000, 0x000000, 0x00FF00};

} // namespace

TGridEditButton::TGridEditButton(TCmDBGrid *grid)
    : QObject(grid)
    , m_grid(grid)
    , m_button(new TCmSpeedButton(grid->viewport()))
{
    QFont font = grid->font();
    font.setBold(true);
    font.setUnderline(true);
    m_button->setFont(font);
    m_button->hide();
    // Starts hidden and just above the visible area: a row height of 17 puts it at y -17 to -1.
    m_button->setGeometry(0, -grid->verticalHeader()->defaultSectionSize(), 20, grid->verticalHeader()->defaultSectionSize());
    connect(m_button, &QAbstractButton::clicked, grid, [grid] { grid->EditButtonClick(); });
}

void TGridEditButton::SetButtonKind(TButtonKind kind)
{
    m_kind = kind;
    Refresh();
}

void TGridEditButton::SetGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    m_button->setIcon(QIcon(glyph));
    m_kind = bkCustom;
}

void TGridEditButton::Refresh()
{
    // bkCustom must not reach the lookup, as kindColors has no entry for it.
    if (m_kind != bkCustom)
        orv::ui::setControlFontColor(m_button, kindColors[m_kind]);
    m_button->setAutoRaise(m_flat);
    m_button->setCursor(Qt::ArrowCursor);
}
