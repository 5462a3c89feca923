/*
 * Lays out and binds the input window from the history's list of inputs. CreateLayout first
 * measures the inputs to size the window, then makes each one's edit, label and, for a lookup,
 * button and panel, and hands them to the input. BindData later fetches those controls back from
 * the inputs to connect them to the dataset, so it needs the layout to have run.
 */
#include "CmLib/ui/menu/CmHistoryForm.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/menu/CmHistory.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <algorithm>

using namespace orv::ui;

namespace {

// Where the rows of fields stand: a label line above each edit.
constexpr int Margin = 8;
constexpr int LabelHeight = 15;
constexpr int EditHeight = 21;
// 15 + 21 + 6 = 42 pixels from one row to the next, the last 6 being the gap below the edit.
constexpr int RowHeight = LabelHeight + EditHeight + 6;
constexpr int DefaultEditWidth = 121;
constexpr int ButtonWidth = 21;
constexpr int PanelWidth = 160;
constexpr int StatusHeight = 18;

int editWidth(const TCmInput *input)
{
    // A width of zero or less means none was given, and the edit gets the default.
    return input->Width > 0 ? input->Width : DefaultEditWidth;
}

int rowTop(const TCmInput *input)
{
    return Margin + (std::max(input->Line, 1) - 1) * RowHeight;
}

bool isLookup(const TCmInput *input)
{
    // LookupDataSet is a guarded pointer, so an input whose lookup dataset was destroyed counts as
    // a plain one from then on.
    return input->LookupDataSet != nullptr;
}

} // namespace

TCmHistoryForm::TCmHistoryForm(QWidget *owner, TCmHistory *history) : TClsHintForm(owner), m_history(history)
{
}

TCmHistoryForm::~TCmHistoryForm() = default;

void TCmHistoryForm::CreateLayout()
{
    const TCmInputList *inputs = m_history->InputList();
    int right = 0;
    int bottom = 0;
    for (int i = 0; i < inputs->count(); ++i) {
        const TCmInput *input = inputs->at(i);
        // A lookup needs 2 + 21 + 2 + 160 = 185 more pixels for its button and panel; this must
        // agree with the positions given to them below.
        const int extra = isLookup(input) ? 2 + ButtonWidth + 2 + PanelWidth : 0;
        // A lookup at Left 8 without a width reaches to 8 + 121 + 185 = 314.
        right = std::max(right, input->Left + editWidth(input) + extra);
        bottom = std::max(bottom, rowTop(input) + RowHeight);
    }
    SetClientSize(std::max(right + Margin, 300), bottom + Margin + StatusHeight);
    TClsHintForm::CreateLayout();
    SetCaptions(m_history->Caption1, m_history->Caption2, m_history->Gender);

    dsHistory = AddComponent<TCmDataSource>(QStringLiteral("dsHistory"));
    // The lowest 18 pixels stay outside the container.
    pnlInputs = Add<TCmPanel>(this, QStringLiteral("pnlInputs"), QRect(0, 0, width(), height() - StatusHeight));
    pnlInputs->SetBevelOuter(bvNone);
    ControlAlign::setAlign(pnlInputs, alClient);
    for (int i = 0; i < inputs->count(); ++i) {
        TCmInput *input = inputs->at(i);
        const int top = rowTop(input) + LabelHeight;
        const int width = editWidth(input);
        // Every kind takes its text in a plain edit: the date and numeric edits are not here yet.
        auto *edit = Add<TCmSpockEdit>(pnlInputs, QStringLiteral("edt") + input->FieldName,
                                       QRect(input->Left, top, width, EditHeight));
        setHint(edit, input->Hint);
        auto *label = Add<TCmLabel>(pnlInputs, QStringLiteral("lbl") + input->FieldName,
                                    QRect(input->Left, top - LabelHeight, width, 13));
        label->SetFocusControl(edit);
        edit->SetCmLabel(label);
        TCmSpeedButton *button = nullptr;
        TCmPanel *panel = nullptr;
        if (isLookup(input)) {
            button = Add<TCmSpeedButton>(pnlInputs, QStringLiteral("btn") + input->FieldName,
                                         QRect(input->Left + width + 2, top, ButtonWidth, EditHeight));
            // For an edit at Left 8 of width 121 the button starts at 131 and the panel at 154,
            // ending at the 314 measured above.
            panel = Add<TCmPanel>(pnlInputs, QStringLiteral("pnl") + input->FieldName,
                                  QRect(input->Left + width + 4 + ButtonWidth, top, PanelWidth, EditHeight));
            panel->SetBevelOuter(bvLowered);
            panel->SetAlignment(taLeftJustify);
            button->SetFocusControl(edit);
            panel->SetFocusControl(edit);
            edit->SetCmSpeedButton(button);
            edit->SetCmPanel(panel);
        }
        // From here the input frees these controls. Panel and button are null for a plain input.
        input->TakeControls(edit, label, panel, button);
    }
}

void TCmHistoryForm::BindData()
{
    dsHistory->setDataSet(m_history->DataSet);
    const TCmInputList *inputs = m_history->InputList();
    for (int i = 0; i < inputs->count(); ++i) {
        TCmInput *input = inputs->at(i);
        // Without a dataset, or when it lacks the field, the label shows the field's name instead.
        const orv::Field *field = m_history->DataSet ? m_history->DataSet->findField(input->FieldName) : nullptr;
        input->Label()->SetCaption(field ? field->displayLabel() : input->FieldName);
        TCmSpockCustom *edit = input->Edit();
        edit->SetDataSource(dsHistory);
        edit->SetDataField(input->FieldName);
        if (isLookup(input)) {
            edit->SetEditKind(ekLookup);
            edit->SetLookUpDataSet(input->LookupDataSet);
            edit->SetLookUpKeyField(input->LookupKeyField);
            edit->SetLookUpResultField(input->LookupResultField);
            edit->SetLookUpShowFields(input->LookupShowFields);
            edit->SetLookUpCaption(input->LookupCaption);
        }
    }
}
