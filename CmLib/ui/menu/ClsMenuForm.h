#pragma once

#include "CmLib/ui/forms/ClsForm.h"
#include "CmLib/ui/menu/ChildFormVariable.h"
#include "CmLib/ui/menu/ClsFormClass.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtGui/QIcon>

#include <optional>

class QAction;
class QMenu;
class TCmMenu;
class TCmStatusBar;

namespace orv::ui {
class ModuleChannel;
}

// The base of a program's main window: a strip across the top of the screen with the main
// menu and a status bar naming the user, the module and the database. It shows the program's
// child windows one at a time, offers the sibling programs of the installation under
// "Módulos" and switches to them (the program ends), and opens the about box.
class TClsMenuForm : public TClsForm
{
    Q_OBJECT
    Q_PROPERTY(int MenuHeight MEMBER MenuHeight)

public:
    // Flags of ShowChildForm.
    static constexpr int ChildOwnedByApplication = 4;   // else the menu window owns the child
    static constexpr int ChildShownModally = 8;

    explicit TClsMenuForm(QWidget *owner = nullptr);
    ~TClsMenuForm() override;

    TCmMenu *mnuMain = nullptr;
    QMenu *mniCad = nullptr;
    QAction *mniAtivarEmpresa = nullptr;
    QMenu *menuModules = nullptr;
    QMenu *Ajuda1 = nullptr;
    QAction *About1 = nullptr;
    // The menu images (also those of the data-entry windows' options menu).
    QList<QIcon> imgMenuList;
    TCmStatusBar *CmStatusBar1 = nullptr;

    // The about box's class: TClsAboutForm once the window is initialised; programs set theirs.
    TClsFormClass AboutFormClass;
    // The window's height once shown (the width is the screen's).
    int MenuHeight = 100;

    // Shows the child window held in the variable, making one of class T when it holds none;
    // the child shown before is closed (and freed when the menu window owns it) first.
    template <class T>
    void ShowChildForm(T *&variable, int flags = 0)
    {
        ShowChildForm(ChildFormVariable(variable), ClsFormClass<T>(), flags);
    }
    void ShowChildForm(const ChildFormVariable &variable, const TClsFormClass &formClass, int flags);
    void CloseChildForm();
    // The child window shown last and not closed since (none after it was closed and freed).
    TClsForm *CurrentChild() const;

protected:
    void CreateLayout() override;
    void AfterConstruction() override;
    // Run once the window is constructed: the about box's class, the working date, the user's
    // report scaling switch.
    virtual void InitMenuForm();
    void DoShow() override;
    void closeEvent(QCloseEvent *event) override;

    void mniAtivarEmpresaClick() {}
    void About1Click();
    // A "Módulos" item's click (the item's data is the module id): the module switch.
    void ModuleClick(int moduleId);
    virtual void FormClose();

private:
    void fillStatusBar();
    void buildModulesMenu();
    void placeAcrossTheScreen();

    std::optional<ChildFormVariable> m_current;
    QPointer<TClsForm> m_currentForm;
    QList<QPointer<TClsForm>> m_applicationChildren;
    orv::ui::ModuleChannel *m_channel = nullptr;
};
