#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"
#include "app/workspace/CourierAssignment.h"

#include <QtCore/QDate>

#include <functional>
#include <memory>

class QMenu;
class TCmCheckBox;
class TCmDataSet;
class TCmIBSQL;
class TCmLabel;
class TCmPageArea;
class TCmSpeedButton;
class TCmSpockEdit;
class TCmSpockFloat;
class TCmSplitter;
class TSizedPanel;
class TOrvIBTransaction;
class TProtocolList;
class ProtocolCardList;
namespace orv {
class DataSet;
class DataSource;
}
namespace orv::ui {
class FocusControlWatch;
}

// "Definição Logística": the dispatcher's workspace. On the left the pending protocols (open,
// with documents, assigned to nobody), on the right the open protocols of the selected
// courier, both as cards; between them the commands that assign a protocol to the courier and
// take it back (also by dragging a card across), the transfer of a whole list to another
// courier, the courier's printouts and the route page of a card.
class TfrmDefinirLog : public TClsCustomDialog
{
    Q_OBJECT

public:
    explicit TfrmDefinirLog(QWidget *owner = nullptr);
    ~TfrmDefinirLog() override;

    // Components.
    TOrvIBTransaction *Transaction = nullptr;
    TCmDataSet *PROTOCOLODIGI = nullptr;   // the selected courier's open protocols
    TCmDataSet *PORTADOR = nullptr;        // the other couriers (the transfer's choice)
    TCmDataSet *ROTEIRO = nullptr;
    TCmIBSQL *IBSQL = nullptr;
    TProtocolList *MEMPROTOCOLODIGI = nullptr;       // pending
    TProtocolList *MEMPROTOCOLODIGI_PORT = nullptr;  // courier

    // Controls, in layout order.
    TCmPageArea *CmPageArea = nullptr;
    QWidget *tabProtocolo = nullptr;
    QWidget *tabRoteiro = nullptr;
    TCmSpockEdit *edtOrdem = nullptr;
    TCmCheckBox *ckSaida = nullptr;
    TCmCheckBox *ckEntrada = nullptr;
    TCmSpockFloat *edtProtocolo = nullptr;
    TCmSpockEdit *edtRoteiro = nullptr;
    ProtocolCardList *dbgPendente = nullptr;
    TCmButton *CmButton1 = nullptr;  // ">"
    TCmButton *CmButton2 = nullptr;  // "<"
    TSizedPanel *pnlSinc = nullptr;
    TCmSplitter *Splitter = nullptr;
    TCmSpockEdit *edtPortador = nullptr;
    TCmButton *btnImprimir = nullptr;
    TCmButton *CmButton3 = nullptr;  // "Transferência..."
    QMenu *CmPopupReport = nullptr;
    QAction *RelaoItinerriodoPortador1 = nullptr;
    QAction *EmissodosProtocolosdoPortador1 = nullptr;
    ProtocolCardList *dbgPortador = nullptr;
    TCmButton *btnAtualizar = nullptr;

    // Lists.
    void LoadWorkspace();
    void FillLists();
    void ApplyOrdering();
    void RefreshLists();
    void CloseWorkspace();
    // A connection whose link broke ends the workspace's transaction, and with it the data the
    // lists are read from: opened again on the courier the window shows. The lists on screen
    // stay; the guarded writes keep them from overwriting what changed meanwhile.
    void ReopenIfLost();
    void UpdateListIndicators();
    QColor DeadlineColor(const QDate &deadline) const;
    static QString BuildPendingSQL(int routeId);
    QDate ServerDate() const { return m_serverDate; }
    // How many times each list was rebuilt since the window was made.
    int PendingFillCount() const { return m_pendingFills; }
    int CourierFillCount() const { return m_courierFills; }

    // Assignment, transfer and launchers.
    bool GetAssignedCourier(int protocolId);
    void AssignToCourier();
    void UnassignFromCourier();
    void TransferItinerary(int courierId);
    // The route page's two addresses for the selected card of a list.
    QString RouteOrigin() const;
    static QString RouteDestination(orv::DataSet &list);

    // The receipt and itinerary dialogs (the report dialogs' entry points by default).
    std::function<void(QWidget *owner, const QString &courier, const QStringList &ids)> ShowReceipts;
    std::function<void(QWidget *owner, const QString &courier, orv::DataSet &list)> ShowItinerary;

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoCreate() override;
    void DoShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createLeftPane(QWidget *parent);
    void createMiddlePane(QWidget *parent);
    void createRightPane(QWidget *parent);
    void createLegend();
    void bindLists();
    void bindEdits();

    void openData();
    void fillPendingList();
    void fillCourierList();
    void withControlsDisabled(orv::DataSet *list, const std::function<void()> &work);
    void reopenPending(int routeId);
    int SelectedCourierId() const;
    // Kept for the window's life, so that its updates stay prepared from one click to the next.
    CourierAssignment &assignment();
    void tellNotMoved(const CourierAssignment::NotMoved &notMoved, const QString &what);
    // A protocol the click did not move: told why; the lists rebuilt when it had changed.
    void refused(int protocol, CourierAssignment::Outcome outcome, const QString &what);
    // Rebuilds the lists keeping on each the card chosen, or none when it left its list: a
    // click after a refusal acts on what the user chose, or on nothing.
    void refreshKeepingChoices();
    // Runs a handler's work: a connection that broke under the window is told as such, with
    // the lists read again (what was being written may have landed), and the next operation
    // attaches again.
    void guarded(const std::function<void()> &work);

    // Handlers.
    void edtOrdemChange();
    void btnAtualizarClick();
    void ckSaidaClick();
    void ckEntradaClick();
    void MEMPROTOCOLODIGIFilterRecord(orv::DataSet *dataSet, bool &accept);
    void PROTOCOLODIGICalcFields(orv::DataSet *dataSet);
    void PORTADORFilterRecord(orv::DataSet *dataSet, bool &accept);
    void edtRoteiroChangeLookUp(bool founded);
    void edtRoteiroChange();
    void edtRoteiroExit();
    void tabProtocoloShow();
    void edtProtocoloSearch();
    void dsPORTADORDataChange();
    void edtPortadorCtrlEnter();
    void edtPortadorCloseDialog();
    void CmButton1Click();
    void CmButton2Click();
    void CmButton3Click();
    // The transfer of the whole list to a courier chosen in a dialog.
    void TransferToChosenCourier();
    void btnImprimirClick();
    void RelaoItinerriodoPortador1Click();
    void EmissodosProtocolosdoPortador1Click();
    void imgGooglePendenteClick();
    void imgGooglePortadorClick();
    void cardDropped(ProtocolCardList *target, const QString &sourceName);
    void openRoutePage(orv::DataSet &list);

    QDate m_serverDate;
    QString m_route;           // the route code whose filter is on
    QString m_searched;        // the number last searched
    bool m_lookUpOpen = false; // the courier lookup dialog is open
    bool m_loaded = false;
    bool m_loading = false;
    int m_pendingFills = 0;
    int m_courierFills = 0;
    std::unique_ptr<orv::ui::FocusControlWatch> m_protocoloWatch;
    std::unique_ptr<orv::ui::FocusControlWatch> m_roteiroWatch;
    std::unique_ptr<CourierAssignment> m_assignment;
};

// The window the main window shows, while it lives (the receipt dialog reads its list).
extern TfrmDefinirLog *frmDefinirLog;
