#pragma once

#include "UpdaterView.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class DownloadGrid;
class TCmButton;
class TCmDataSource;
class TCmLabel;
class TCmMemo;
class TCmMemoryData;
class TfrmAtualizaArquivos;
class QStackedWidget;
class Updater;

// The updater's window ("Sistema de Atualização Automática"): the header, the check button,
// the list of programs to download (or the memo saying all is up to date), the steps on the
// side and the button that downloads, cancels or closes. Its logic is the Updater's.
class TFormMain : public QWidget, public UpdaterView
{
    Q_OBJECT

public:
    // The updater's folder and the command line's arguments (the program's name left out).
    TFormMain(const QString &folder, const QStringList &arguments, QWidget *parent = nullptr);
    ~TFormMain() override;

    Updater &updater() const { return *m_updater; }
    // A silent run with a target does not show the window at start.
    bool startsHidden() const;

    // UpdaterView
    void showUpdateList(const ProgramList &programs) override;
    void showCheckFailed() override;
    void showProgress(int index) override;
    void setUpdateCaption(const QString &caption) override;
    void setCheckEnabled(bool enabled) override;
    void showMainWindow() override;
    void closeMainWindow() override;
    UpdateLog &openLog() override;

    TCmButton *BtnChecar = nullptr;
    TCmButton *btnUpdate = nullptr;
    TCmLabel *lblLista = nullptr;
    DownloadGrid *grdDownload = nullptr;
    TCmMemo *mmoAtualizado = nullptr;
    TCmMemoryData *DOWNLOAD = nullptr;
    TCmDataSource *dsDOWNLOAD = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The log window may be closed (and freed) while the pass still writes to it.
    class LogWindow : public UpdateLog
    {
    public:
        QPointer<TfrmAtualizaArquivos> window;
        void addLine(const QString &text, bool success) override;
        void setFinished() override;
    };

    void CreateLayout();
    void CreateDownloadTable();

    QStackedWidget *m_listOrMemo = nullptr;
    LogWindow m_log;
    Updater *m_updater = nullptr;
    bool m_shownOnce = false;
};
