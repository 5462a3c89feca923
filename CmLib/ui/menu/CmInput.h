#pragma once

#include "CmLib/core/framework/Collection.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>

class TCmDataSet;
class TCmLabel;
class TCmPanel;
class TCmSpeedButton;
class TCmSpockCustom;

// The kind of value an input takes.
enum TSpockKind : std::uint8_t { skEdit, skDate, skMonth, skFloat };

// One input of a run-time input window (TCmHistory): a field of the history's dataset, where
// its edit stands (Line, Left, Width) and, for a code looked up in another dataset, the
// lookup's settings. Once the window is built the input owns up to four controls: its edit,
// the edit's label, and for a lookup its description panel and speed button.
class TCmInput : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(int Line MEMBER Line)
    Q_PROPERTY(QString LookupCaption MEMBER LookupCaption)
    Q_PROPERTY(QString LookupKeyField MEMBER LookupKeyField)
    Q_PROPERTY(QString LookupResultField MEMBER LookupResultField)
    Q_PROPERTY(QString LookupShowFields MEMBER LookupShowFields)
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(QString Hint MEMBER Hint)

public:
    TCmInput();
    ~TCmInput() override;

    QString FieldName;
    TSpockKind SpockKind = skEdit;
    QPointer<QWidget> SpockList;   // a list box of the caller's
    int Line = 1;
    QString LookupCaption;
    QPointer<TCmDataSet> LookupDataSet;
    QString LookupKeyField;
    QString LookupResultField;
    QString LookupShowFields;
    int Width = 0;
    int Left = 0;
    QString Hint;

    QString DisplayName() const { return FieldName; }

    // The controls of the built window; none before it was built and after it was released.
    TCmSpockCustom *Edit() const;
    TCmLabel *Label() const;
    TCmPanel *Panel() const;
    TCmSpeedButton *SpeedButton() const;
    // The input takes the controls made for it; they are linked to each other already.
    void TakeControls(TCmSpockCustom *edit, TCmLabel *label, TCmPanel *panel, TCmSpeedButton *speedButton);
    // Unlinks the edit and its companions from each other, takes them out of their container
    // and frees them.
    void ReleaseControls();

private:
    QPointer<TCmSpockCustom> m_edit;
    QPointer<TCmLabel> m_label;
    QPointer<TCmPanel> m_panel;
    QPointer<TCmSpeedButton> m_speedButton;
};

// The inputs of a history component, which owns them.
using TCmInputList = orv::CollectionOf<TCmInput>;
