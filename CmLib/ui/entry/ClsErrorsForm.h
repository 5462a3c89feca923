#pragma once

#include "CmLib/ui/entry/CmError.h"
#include "CmLib/ui/forms/ClsHintForm.h"

#include <QtCore/QPointer>

class QPainter;
class TCmButton;
class TCmEvaluate;
class TCmImage;
class TCmLabel;
class TCmListBox;
class TCmPanel;

// "Consistências": what an evaluation found, errors first, then warnings, then hints, each
// with its icon. A double click (or Enter) takes the user to the control concerned; with
// warnings and hints only it asks whether to save anyway (S/N), with an error it only
// closes (F). The program keeps one, made at start, and reuses it.
class TClsErrorsForm : public TClsHintForm
{
    Q_OBJECT

public:
    explicit TClsErrorsForm(QWidget *owner = nullptr);
    ~TClsErrorsForm() override;

    // The program's errors window; made on demand, owned by the main window, when none is.
    static TClsErrorsForm *Program();

    TCmListBox *Errors = nullptr;
    TCmPanel *Command = nullptr;
    TCmImage *imgError = nullptr;
    TCmImage *ImgWarning = nullptr;
    TCmImage *imgHint = nullptr;
    TCmPanel *Buttons = nullptr;
    TCmLabel *lblConfirm = nullptr;
    TCmButton *bbtYes = nullptr;
    TCmButton *bbtNo = nullptr;

    void ClearErrors();
    void AddError(const TCmError &error);
    void LoadErrors(const TCmEvaluate &evaluate);
    // Shows the window modally for the window that asked.
    TModalResult ShowForForm(QWidget *window);

    // The texts in the order the list shows them.
    QStringList Lines() const;

    void ErrorsDblClick();
    void ErrorsDrawItem(QPainter *painter, const QRect &rect, int index);
    void KeyDown(int &key, TShiftState shift) override;

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoShow() override;

private:
    struct Entry
    {
        QString text;
        TCmError error;
    };

    QWidget *findControl(QWidget *parent, const QString &name) const;
    bool focusFieldControl(const TCmError &error) const;

    QList<Entry> m_errors;
    QList<Entry> m_warnings;
    QList<Entry> m_hints;
    QList<Entry> m_shown;
    QPointer<QWidget> m_requester;
};
