#pragma once

#include "CmLib/ui/menu/ClsMenuForm.h"

#include <QtGui/QPixmap>

#include <atomic>
#include <functional>

class QToolBar;
class QToolButton;
class TfrmInfoUpdate;
class TfrmOpcoes;

// The program's main window: the menu strip with its menus and toolbar, from which every other
// window of the program opens, and the commands that open the maker's web pages. Its first
// showing starts the start-up job (deployment of the handheld side, update check) and records
// the program's folder for the conduit.
class TfrmMainMenu : public TClsMenuForm
{
    Q_OBJECT

public:
    explicit TfrmMainMenu(QWidget *owner = nullptr);
    ~TfrmMainMenu() override;

    // Set by the start-up job when the user accepted an update: the program ends with it.
    // Shared with the job, which may end after the window is gone.
    std::shared_ptr<std::atomic_bool> TerminateRequested = std::make_shared<std::atomic_bool>(false);

    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButton1 = nullptr;
    // The toolbar's pictures (48 x 48): at rest, and under the pointer.
    QList<QPixmap> ImageListApagado;
    QList<QPixmap> ImageListAceso;

    QAction *DefinirEntrega1 = nullptr;
    QAction *Sair1 = nullptr;
    QMenu *Sincronizacao1 = nullptr;
    QAction *EnviarInstalacao1 = nullptr;
    QMenu *Ferramentas1 = nullptr;
    QAction *LocalizacaoPortador1 = nullptr;
    QAction *Opcoes1 = nullptr;
    QAction *SuporteOnline1 = nullptr;
    QAction *EnvieSugestao1 = nullptr;
    QAction *ContratarServicos1 = nullptr;
    QAction *HomePage1 = nullptr;
    QAction *InfoAtualizacoes1 = nullptr;

    // The child windows (one shows at a time).
    TClsForm *frmDefinirLog = nullptr;
    TClsForm *frmLocalizacaoPortador = nullptr;
    TfrmOpcoes *frmOpcoes = nullptr;
    TfrmInfoUpdate *frmInfoUpdate = nullptr;

    // The window's height once the base has placed it.
    static constexpr int ShownHeight = 150;
    // The status bar's line while a page is being opened in the browser.
    static QString OpeningPageLine();

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoCreate() override;
    void InitMenuForm() override;
    void DoShow() override;

private:
    QAction *addItem(QMenu *menu, QAction *before, const QString &name, const QString &caption,
                     void (TfrmMainMenu::*handler)());
    QMenu *addMenu(const QString &name, const QString &caption);
    void createToolBar(int top);
    // Opens one of the maker's pages, showing that it is under way until the desktop has
    // answered (OrvOpenURL): its command disabled, the busy cursor and the status bar's line.
    void openPage(QAction *item, const std::function<void(std::function<void()> settled)> &open);

    void DefinirEntrega1Click();
    void Sair1Click();
    void EnviarInstalacao1Click();
    void LocalizacaoPortador1Click();
    void Opcoes1Click();
    void InfoAtualizacoes1Click();
    void SuporteOnline1Click();
    void EnvieSugestao1Click();
    void ContratarServicos1Click();
    void HomePage1Click();

    int m_pagesOpening = 0;
};
