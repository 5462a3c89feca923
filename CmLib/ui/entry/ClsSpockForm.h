#pragma once

#include "CmLib/ui/forms/ClsHintForm.h"

class QAction;
class TCmBevel;
class TCmButton;
class TCmPanel;
class TCmPopupMenu;

// The window with a tool bar (an options button and a close button) under which data-entry
// windows are built; Ctrl+R closes it. Shortcuts of the window's pop-up menu work even for
// items the menu does not show.
class TClsSpockForm : public TClsHintForm
{
    Q_OBJECT
    Q_PROPERTY(bool DisableSpock READ DisableSpock WRITE SetDisableSpock)

public:
    explicit TClsSpockForm(QWidget *owner = nullptr);
    ~TClsSpockForm() override;

    TCmPanel *Tool = nullptr;
    TCmPanel *pnlButtons = nullptr;
    TCmButton *bbtOptions = nullptr;
    TCmButton *bbtClose = nullptr;
    TCmBevel *bvlSepTool = nullptr;
    TCmPopupMenu *mnuOptions = nullptr;
    QAction *mnuAtivaEmpresa = nullptr;
    TCmPopupMenu *POPUP_SHORTCUT = nullptr;
    QAction *AtivarEmpresa1 = nullptr;
    QAction *bbtClose1 = nullptr;

    bool DisableSpock() const { return m_disableSpock; }
    virtual void SetDisableSpock(bool on);

    void bbtCloseClick();
    void bbtClose1Click();
    void bbtOptionsClick();
    virtual void mnuAtivaEmpresaClick() {}

    void KeyDown(int &key, TShiftState shift) override;

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoShow() override;
    void SetCaptions(const QString &singular, const QString &plural, TOrvGender gender) override;

    bool m_disableSpock = true;
};
