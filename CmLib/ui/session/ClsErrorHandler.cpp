/*
 * Shows a list of logged database errors one at a time in a modal box. Showing starts at the last
 * entry; from there both step buttons go through GoToError, which checks the index, stores it and
 * then refreshes the fields and the buttons. The details panel is laid out in full at the start
 * and merely hidden or shown by ApplyDetails, which resizes the box to fit.
 */
#include "CmLib/ui/session/ClsErrorHandler.h"

#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <memory>

namespace {

constexpr int clientWidth = 420;
// The two heights add up to the client height: 112 folded, 112 + 190 = 302 unfolded.
constexpr int messageHeight = 112;
constexpr int detailsHeight = 190;

} // namespace

// Keeps a reference to the list, not a copy: the list must outlive the form, and a temporary
// passed here would be gone before the first error is shown.
TClsErrorHandler::TClsErrorHandler(QWidget *owner, const QList<TLogErrorDataBase> &list)
    : TClsForm(owner)
    , m_list(list)
{
}

TClsErrorHandler::~TClsErrorHandler() = default;

TClsErrorHandler *TClsErrorHandler::CreateWithList(QWidget *owner, const QList<TLogErrorDataBase> &list)
{
    return TClsForm::Create<TClsErrorHandler>(owner, list);
}

// ShowModal returns only when the box is closed, so the caller's list stays alive throughout, and
// the unique_ptr frees the form afterwards, also when an exception passes.
void TClsErrorHandler::ShowErrors(const QList<TLogErrorDataBase> &list)
{
    std::unique_ptr<TClsErrorHandler> viewer(CreateWithList(nullptr, list));
    viewer->m_index = -1;
    viewer->ShowModal();
}

void TClsErrorHandler::CreateLayout()
{
    SetCaption(QStringLiteral("Erro no Banco de Dados"));
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    SetClientSize(clientWidth, messageHeight + detailsHeight);
    IconImage = Add<TCmImage>(this, QStringLiteral("IconImage"), QRect(12, 12, 32, 32));
    IconImage->SetPicture(QApplication::style()->standardPixmap(QStyle::SP_MessageBoxCritical));
    memMensagem = Add<TCmMemo>(this, QStringLiteral("memMensagem"), QRect(56, 12, 352, 60));
    memMensagem->setReadOnly(true);
    memMensagem->setFrameShape(QFrame::NoFrame);
    memMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memMensagem->viewport()->setAutoFillBackground(false);
    bbtDetails = Add<TCmButton>(this, QStringLiteral("bbtDetails"), QRect(12, 80, 100, 25));
    bbtDetails->setText(QStringLiteral("Detalhes >>"));
    bbtOk = Add<TCmButton>(this, QStringLiteral("bbtOk"), QRect(322, 80, 86, 25));
    bbtOk->setText(QStringLiteral("&Ok"));
    bbtOk->SetModalResult(mrOk);
    // Default and cancel at once, so Enter and Esc both close the box with mrOk.
    bbtOk->SetDefault(true);
    bbtOk->SetCancel(true);

    // Must exist before the addField calls, which take it as the parent of what they add.
    pnlBckGround = Add<TCmPanel>(this, QStringLiteral("pnlBckGround"), QRect(0, messageHeight, clientWidth, detailsHeight));
    pnlBckGround->SetBevelOuter(bvNone);
    edtCodigo = addField(lblCodigo, QStringLiteral("Codigo"), QStringLiteral("Código"), QRect(12, 4, 80, 21));
    edtComputerName = addField(lblComputerName, QStringLiteral("ComputerName"), QStringLiteral("Nome Computador"),
                               QRect(100, 4, 150, 21));
    edtDataHora = addField(lblDataHora, QStringLiteral("DataHora"), QStringLiteral("Data/Hora"), QRect(258, 4, 150, 21));
    edtServidor = addField(lblServidor, QStringLiteral("Servidor"), QStringLiteral("Servidor"), QRect(12, 44, 396, 21));
    lblMensagem = Add<TCmLabel>(pnlBckGround, QStringLiteral("lblMensagem"), QRect(12, 86, 100, 13));
    lblMensagem->SetCaption(QStringLiteral("Mensagem:"));
    memMensagemLog = Add<TCmMemo>(pnlBckGround, QStringLiteral("memMensagemLog"), QRect(12, 101, 396, 50));
    memMensagemLog->setReadOnly(true);
    lblMensagem->SetFocusControl(memMensagemLog);
    bbtAnterior = Add<TCmButton>(pnlBckGround, QStringLiteral("bbtAnterior"), QRect(232, 158, 86, 25));
    bbtAnterior->setText(QStringLiteral("&Anterior"));
    bbtProximo = Add<TCmButton>(pnlBckGround, QStringLiteral("bbtProximo"), QRect(322, 158, 86, 25));
    bbtProximo->setText(QStringLiteral("&Próximo"));

    connect(bbtDetails, &QPushButton::clicked, this, &TClsErrorHandler::bbtDetailsClick);
    connect(bbtAnterior, &QPushButton::clicked, this, &TClsErrorHandler::bbtAnteriorClick);
    connect(bbtProximo, &QPushButton::clicked, this, &TClsErrorHandler::bbtProximoClick);
}

// Adds a caption and, 15 pixels below its top, a read-only edit; the label comes back through the
// reference, so its member is set too. For the rectangle (12, 44, 396, 21) the label takes y 44 to
// 57 and the edit starts at 59.
TCmSpockEdit *TClsErrorHandler::addField(TCmLabel *&label, const QString &name, const QString &caption,
                                         const QRect &geometry)
{
    label = Add<TCmLabel>(pnlBckGround, QStringLiteral("lbl") + name, QRect(geometry.left(), geometry.top(), geometry.width(), 13));
    label->SetCaption(caption);
    auto *edit = Add<TCmSpockEdit>(pnlBckGround, QStringLiteral("edt") + name, geometry.translated(0, 15));
    edit->SetReadOnly(true);
    label->SetFocusControl(edit);
    return edit;
}

void TClsErrorHandler::DoShow()
{
    TClsForm::DoShow();
    // The last entry is the newest: with 5 errors the box starts at index 4. An empty list gives
    // -1, which GoToError refuses, leaving the fields blank.
    GoToError(int(m_list.size()) - 1);
    ApplyDetails();
    bbtOk->setFocus();
}

// Ignores an index outside the list, so the click handlers can pass the neighbour's index without
// checking it. ShowError relies on this, as it reads the list at m_index unchecked.
void TClsErrorHandler::GoToError(int index)
{
    if (index < 0 || index >= m_list.size())
        return;
    m_index = index;
    ShowError();
    UpdateButtons();
}

void TClsErrorHandler::ShowError()
{
    const TLogErrorDataBase &record = m_list.at(m_index);
    memMensagem->setPlainText(record.Message);
    edtCodigo->SetText(QString::number(record.SQLCode));
    edtComputerName->SetText(record.ComputerName);
    edtDataHora->SetText(orv::formatDateTime(u"ddddd tt", orv::toDateTime(record.DateTime)));
    edtServidor->SetText(record.ServerName);
    memMensagemLog->setPlainText(record.Message);
}

void TClsErrorHandler::UpdateButtons()
{
    // With 3 errors last is 2: at index 2 only bbtAnterior is on, at 1 both are, at 0 only
    // bbtProximo. A single error has no neighbour, so both go off.
    const int last = int(m_list.size()) - 1;
    if (last == 0) {
        bbtAnterior->setEnabled(false);
        bbtProximo->setEnabled(false);
        return;
    }
    const auto moveFocus = [](TCmButton *from, TCmButton *to) {
        if (from->hasFocus() && to->isEnabled() && to->isVisible())
            to->setFocus();
    };
    bbtAnterior->setEnabled(m_index > 0);
    bbtProximo->setEnabled(m_index < last);
    if (m_index == 0)
        moveFocus(bbtAnterior, bbtProximo);
    else if (m_index == last)
        moveFocus(bbtProximo, bbtAnterior);
}

void TClsErrorHandler::ApplyDetails()
{
    pnlBckGround->setVisible(m_details);
    // The box folds and unfolds about its centre: shown centred (laid out unfolded, folded as
    // it shows), it stays centred in both forms.
    const QPoint centre = frameGeometry().center();
    // The centre had to be read before this, since the new size moves it.
    SetClientSize(clientWidth, messageHeight + (m_details ? detailsHeight : 0));
    if (isVisible())
        CentreAt(centre);
}

void TClsErrorHandler::bbtDetailsClick()
{
    // The flag changes first, because both the caption and ApplyDetails read the new state.
    m_details = !m_details;
    bbtDetails->setText(m_details ? QStringLiteral("<< Detalhes") : QStringLiteral("Detalhes >>"));
    ApplyDetails();
}

void TClsErrorHandler::bbtAnteriorClick()
{
    GoToError(m_index - 1);
}

void TClsErrorHandler::bbtProximoClick()
{
    GoToError(m_index + 1);
}
