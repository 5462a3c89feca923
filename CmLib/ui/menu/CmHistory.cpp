/*
 * Keeps at most one input window per history component and ties the life of the inputs' controls
 * to it. CreateForm builds the window on the first call and ReleaseForm takes it down, while a
 * list of the living components lets HistoryOf go from a window back to its component.
 */
#include "CmLib/ui/menu/CmHistory.h"

#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/menu/CmHistoryForm.h"

#include <QtCore/QList>
#include <QtCore/QScopeGuard>

namespace {

// The living history components (main thread only).
QList<TCmHistory *> &histories()
{
    static QList<TCmHistory *> list;
    return list;
}

} // namespace

TCmHistory::TCmHistory(QObject *owner) : QObject(owner), m_inputList(new TCmInputList(this))
{
    histories().append(this);
}

TCmHistory::~TCmHistory()
{
    histories().removeOne(this);
    // Before the list is cleared, since the release walks the inputs to free their controls.
    ReleaseForm();
    m_inputList->clear();
}

TClsForm *TCmHistory::Form() const
{
    return m_form;
}

TCmPanel *TCmHistory::Container() const
{
    return m_form ? m_form->pnlInputs : nullptr;
}

TClsForm *TCmHistory::CreateForm()
{
    if (!m_form) {
        m_form = TClsForm::Create<TCmHistoryForm>(nullptr, this);
        if (OnAfterCreateForm)
            OnAfterCreateForm(this);
    }
    return m_form;
}

void TCmHistory::ReleaseForm()
{
    if (!m_form)
        return;
    TCmHistoryForm *form = m_form;
    // The guard runs last on each way out, after the inputs freed their controls, so the container
    // goes once it is empty. Clearing m_form lets the next CreateForm build afresh while the old
    // window still awaits its deletion.
    const auto freeWindow = qScopeGuard([this, form] {
        delete form->pnlInputs.data();
        m_form = nullptr;
        form->hide();
        // Later: the release may come from one of the window's own handlers.
        form->deleteLater();
    });
    if (form->isVisible())
        form->close();
    for (int i = 0; i < m_inputList->count(); ++i)
        m_inputList->at(i)->ReleaseControls();
}

TCmHistory *TCmHistory::HistoryOf(const QWidget *window)
{
    if (!window)
        return nullptr;
    for (TCmHistory *history : std::as_const(histories()))
        if (history->m_form == window)
            return history;
    return nullptr;
}
