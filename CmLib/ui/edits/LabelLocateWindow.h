#pragma once

#include "CmTypes.h"
#include "ComponentOwner.h"

#include <QtWidgets/QWidget>

class QEventLoop;
class TCmLabel;
class TCmSpockCustom;

namespace orv::ui {

// The small modal pop-up of a label's locate: "Informe o valor que você procura", a value edit
// of the kind of the label's edit (edtLocateValue), and a status bar with the two keys. It
// opens just under the edit and hands its keys to the label first (LocateKeyDown). It owns
// its controls as a window owns its layout's.
class LabelLocateWindow : public QWidget, public ComponentOwner
{
    Q_OBJECT

public:
    LabelLocateWindow(TCmLabel *label, TCmSpockCustom *control);
    ~LabelLocateWindow() override;

    // Whether the pop-up has a value edit for the control's kind (numeric, date, general edit).
    static bool TakesKindOf(const TCmSpockCustom *control);

    TCmSpockCustom *ValueEdit() const { return m_value; }
    TModalResult Exec();
    void Close(TModalResult result);

    // ComponentOwner
    bool Loading() const override { return m_building; }
    QList<QObject *> Components() const override;
    void InsertComponent(QObject *) override {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void placeUnder(const QWidget *control);

    TCmLabel *m_label;
    TCmSpockCustom *m_value = nullptr;
    QEventLoop *m_loop = nullptr;
    TModalResult m_result = mrNone;
    bool m_building = true;
};

} // namespace orv::ui
