#pragma once

#include "CmLib/ui/common/CmColors.h"

#include <QtCore/QObject>
#include <QtGui/QPixmap>

class TCmDBGrid;
class TCmSpeedButton;

enum TButtonKind { bkRed, bkYellow, bkBlue, bkBlack, bkGreen, bkCustom };
enum TCtrlShortCut { snNone, snCtrl_1, snCtrl_2, snCtrl_3, snCtrl_4, snCtrl_5, snCtrl_6 };

// The button inside the grid's cell editor, in the columns that have one: a speed button of
// the grid, shown at the editor's right while the editor is open; a click runs the grid's
// edit-button event. ButtonKind gives its font colour.
class TGridEditButton : public QObject
{
    Q_OBJECT

public:
    explicit TGridEditButton(TCmDBGrid *grid);

    TButtonKind ButtonKind() const { return m_kind; }
    void SetButtonKind(TButtonKind kind);
    QPixmap Glyph() const { return m_glyph; }
    // A glyph of the layout's own makes the kind custom.
    void SetGlyph(const QPixmap &glyph);
    bool Flat() const { return m_flat; }
    void SetFlat(bool flat) { m_flat = flat; }
    // Stored; no behaviour.
    TCtrlShortCut CtrlShortCut() const { return m_shortCut; }
    void SetCtrlShortCut(TCtrlShortCut shortCut) { m_shortCut = shortCut; }

    TCmSpeedButton *Button() const { return m_button; }
    // The look before showing: font colour of the kind, flat or not, arrow cursor.
    void Refresh();

private:
    TCmDBGrid *m_grid;
    TCmSpeedButton *m_button;
    TButtonKind m_kind = bkRed;
    QPixmap m_glyph;
    bool m_flat = false;
    TCtrlShortCut m_shortCut = snNone;
};
