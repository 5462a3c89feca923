#pragma once

#include "CmLib/core/framework/OrvTypes.h"
#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/CmTypes.h"
#include "CmLib/ui/common/CompanionHolder.h"
#include "CmLib/ui/common/ComponentOwner.h"
#include "CmLib/ui/common/LookUpFunction.h"
#include "CmLib/ui/edits/EditMask.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class QMenu;
class TCmFieldDataLink;
class TCmLabel;
class TCmPanel;
class TCmSpeedButton;
class TCmSpockList;
class TCmStaticField;
class TCommonProperties;

namespace orv {
class DataSet;
class DataSource;
class Field;
} // namespace orv

namespace orv::ui {
class SpockSurface;
}

// The base of the data-aware edits placed on every window (the Spock edits): a masked edit
// that shows and writes one field of a dataset (DataSource and DataField set) or holds a
// value of its own. It comes as a plain edit, a list edit (a drop-down list of code and
// description items) or a lookup edit (a search dialog over a lookup dataset), and its
// caption label, description panel and speed button follow it.
//
// The edit is a container around the widget the user types in (a masked line, or the memo's
// text): the edit holds the properties, the binding and the rules, and its surface takes the
// keyboard focus for it (as its focus proxy).
class TCmSpockCustom : public QWidget, public orv::ui::Loadable, public orv::ui::CompanionHolder
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool EnterToNext READ EnterToNext WRITE SetEnterToNext)
    Q_PROPERTY(int CmTag READ CmTag WRITE SetCmTag)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)

public:
    using TChangeLookUpNotifyEvent = std::function<void(QObject *sender, bool founded)>;

    explicit TCmSpockCustom(QWidget *parent = nullptr);
    ~TCmSpockCustom() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }
    TCmFieldDataLink *DataLink() const { return m_dataLink.get(); }
    TCmSpockList *SpockList() const { return m_spockList.get(); }
    TCmStaticField *StaticField() const { return m_staticField.get(); }
    orv::ui::SpockSurface *Surface() const { return m_surface; }

    // Binding.
    QString DataField() const;
    virtual void SetDataField(const QString &name);
    orv::DataSource *DataSource() const;
    virtual void SetDataSource(orv::DataSource *source);
    orv::Field *GetField() const;
    bool IsBound() const;
    bool ReadOnly() const;
    virtual void SetReadOnly(bool on);

    // The value.
    QString Text() const;
    virtual void SetText(const QString &text);
    virtual bool IsNull() const;
    virtual void Clear();
    // The masked edit's undo-all: bound, the field's value again, all of it selected.
    void Reset();
    virtual QString GetFieldText() const;
    virtual QString GetValueText() const;

    // Settings of the edit.
    TOrvEditKind EditKind() const { return m_editKind; }
    virtual void SetEditKind(TOrvEditKind kind) { m_editKind = kind; }
    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString &mask);
    TAlignment Alignment() const { return m_alignment; }
    virtual void SetAlignment(TAlignment alignment);
    bool EnterToNext() const { return m_enterToNext; }
    void SetEnterToNext(bool on) { m_enterToNext = on; }
    bool WantReturns() const { return m_wantReturns; }
    int CmTag() const { return m_cmTag; }
    void SetCmTag(int tag) { m_cmTag = tag; }
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase charCase) { m_charCase = charCase; }
    QChar PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(QChar c);
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool on) { m_autoSelect = on; }

    // The platform's SetFocus, the way a window's code focuses an edit: the edit takes the
    // focus, and, with AutoSelect, its whole text is selected as on entering, also when it held
    // the focus already (a message about its value came and went), so that what the user types
    // next replaces the value.
    void SetFocus();

    // Colours: the edit's own, and those it takes while focused and while disabled.
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);
    TColor FocusColor() const { return m_focusColor; }
    virtual void SetFocusColor(TColor color);
    TColor FocusFontColor() const { return m_focusFontColor; }
    virtual void SetFocusFontColor(TColor color);
    TColor DisabledColor() const { return m_disabledColor; }
    virtual void SetDisabledColor(TColor color);
    TColor DisabledFontColor() const { return m_disabledFontColor; }
    void SetDisabledFontColor(TColor color);
    bool EditFocused() const { return m_editFocused; }

    // Companions (placed and followed by the lookup and companion rules of the next controls).
    TCmLabel *CmLabel() const;
    virtual void SetCmLabel(TCmLabel *label);
    TCmPanel *CmPanel() const;
    virtual void SetCmPanel(TCmPanel *panel);
    TCmSpeedButton *CmSpeedButton() const;
    virtual void SetCmSpeedButton(TCmSpeedButton *button);
    // CompanionHolder: lets the label, panel or button go that serves another control now.
    void ReleaseCompanion(const QObject *companion) override;

    // Lookup settings (the three field settings are kept in upper case).
    orv::DataSet *LookUpDataSet() const;
    virtual void SetLookUpDataSet(orv::DataSet *dataSet);
    QString LookUpKeyField() const { return m_lookUpKeyField; }
    virtual void SetLookUpKeyField(const QString &name) { m_lookUpKeyField = name.toUpper(); }
    QString LookUpResultField() const { return m_lookUpResultField; }
    virtual void SetLookUpResultField(const QString &name) { m_lookUpResultField = name.toUpper(); }
    QString LookUpShowFields() const { return m_lookUpShowFields; }
    virtual void SetLookUpShowFields(const QString &names) { m_lookUpShowFields = names.toUpper(); }
    QString LookUpCaption() const { return m_lookUpCaption; }
    virtual void SetLookUpCaption(const QString &caption) { m_lookUpCaption = caption; }
    TLookUpFunction LookUpFunction;
    TFormClass LookUpFormClass;
    TFormClass LookUpRegisterFormClass;

    // Events.
    TNotifyEvent OnCtrlEnter;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnInitDialog;
    TNotifyEvent OnCloseDialog;
    TNotifyEvent OnDataChange;
    TNotifyEvent OnUpdateError;
    TNotifyEvent OnChange;
    TChangeLookUpNotifyEvent OnChangeLookUp;

    // The lookup edit's description in its panel: the result field of the lookup record whose
    // key is the edit's value (OnChangeLookUp tells whether one was found).
    virtual void RefreshLookUpDescription();
    // The lookup record the panel describes (1-based; 0 when none), read in place: the lookup
    // dataset's cursor does not move for it.
    int LookUpRecNo() const { return m_lookUpRecNo; }
    // The drop-down's width when its list gives none: up to the panel's right edge.
    virtual void AdjustListWidth();
    // Companions the edit makes for itself, on its container, linked and placed.
    virtual void CreateCmLabel();
    virtual void CreateCmPanel();
    virtual void CreateCmSpeedButton();

    // Lays the text out below the title line while it shows.
    virtual void SetEditRect();

    // orv::ui::Loadable: a bound edit starts empty (the data link fills it).
    void Loaded() override;

    // What the surface hands the edit (the surfaces call these).
    void SurfaceKeyPress(QKeyEvent *event, const std::function<void(QKeyEvent *)> &own);
    void SurfaceInputMethod(QInputMethodEvent *event, const std::function<void(QInputMethodEvent *)> &own);
    void SurfaceFocusIn(QFocusEvent *event);
    void SurfaceFocusOut(QFocusEvent *event);
    void SurfaceTextChanged();
    // The edit's handling of a text change: OnChange, the field marked changed, and the list's
    // item and panel following the text.
    void Change();
    void PrepareContextMenu(QMenu *menu);

    // Paste, cut and undo as the edit does them (also from the context menu).
    void Paste();
    void CutToClipboard();
    void Undo();

signals:
    void Changed();

protected:
    // The memo edit types in a multi-line text.
    enum class SurfaceKind { Line, Memo };
    TCmSpockCustom(QWidget *parent, SurfaceKind kind);
    void SetWantReturns(bool on) { m_wantReturns = on; }

    // The data link's callbacks.
    virtual void ActiveChange();
    virtual void DataChange();
    virtual void EditingChange();
    virtual void UpdateData();
    virtual void ResetMaxLength();
    virtual void SetEditFocused(bool focused);
    // Opens the drop-down list or the lookup (message 1526).
    virtual void OpenListOrLookUp();
    // The lookup dialog of a lookup edit.
    virtual void OpenLookUp();
    // The lookup dataset opened.
    virtual void LookUpDataSetAfterOpen();
    // Key down after the masked edit's own rules (key set to 0 when taken).
    virtual void KeyDown(int &key, TShiftState shift);
    // A typed character (the edit may change it); false drops it. Escape comes as character 27.
    virtual bool KeyPress(QChar &c);
    // Whether the bound field takes a typed character.
    virtual bool IsValidFieldChar(const orv::Field *field, QChar c) const;
    // Leaving the edit: the record update, the display form and colours back.
    virtual void ExitEdit();

    // The null state of an edit without a field.
    bool NullFlag() const { return m_nullFlag; }
    void SetNullFlag(bool on) { m_nullFlag = on; }

    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Raised while the edit itself sets its text or writes the field.
    int UpdateCount = 0;
    class UpdateGuard
    {
    public:
        explicit UpdateGuard(TCmSpockCustom *edit) : m_edit(edit) { ++m_edit->UpdateCount; }
        ~UpdateGuard() { --m_edit->UpdateCount; }
        UpdateGuard(const UpdateGuard &) = delete;
        UpdateGuard &operator=(const UpdateGuard &) = delete;

    private:
        TCmSpockCustom *m_edit;
    };

    void SetShownText(const QString &text);
    // Runs a write into the field; a refusal fires OnUpdateError and goes on to the caller
    // (the typed text stays).
    void WriteField(const std::function<void()> &write);
    bool CanEditNow();
    void ValidateMask();

private:
    void applyColors();
    void splitListItem(const QString &text);
    bool placesCompanion(const QWidget *current, const QWidget *companion) const;
    template <class Companion>
    Companion *createCompanion(const QString &baseName);
    void parentChanged();
    bool acceptsCharacter(QChar c) const;
    void focusBack();

    orv::ui::SpockSurface *m_surface;
    TCommonProperties *m_commonProperties;
    std::unique_ptr<TCmFieldDataLink> m_dataLink;
    std::unique_ptr<TCmSpockList> m_spockList;
    std::unique_ptr<TCmStaticField> m_staticField;
    orv::ui::EditMask m_mask;
    QString m_editMask;
    TOrvEditKind m_editKind = ekEdit;
    TAlignment m_alignment = taLeftJustify;
    bool m_editFocused = false;
    bool m_nullFlag = true;
    bool m_enterToNext = false;
    bool m_autoSelect = true;
    int m_cmTag = 0;
    int m_maxLength = 0;
    TEditCharCase m_charCase = ecNormal;
    QChar m_passwordChar;
    QString m_textBeforeEditing;
    TColor m_color = clWindow;
    TColor m_fontColor = clWindowText;
    TColor m_focusColor = clWindow;
    TColor m_focusFontColor = clWindowText;
    TColor m_disabledColor = clWindow;
    TColor m_disabledFontColor = clWindowText;
    TColor m_savedOnDisable[2] = {clWindow, clWindowText};
    TColor m_savedOnEnter[2] = {clWindow, clWindowText};
    QPointer<TCmLabel> m_cmLabel;
    QPointer<TCmPanel> m_cmPanel;
    QPointer<TCmSpeedButton> m_cmSpeedButton;
    QPointer<orv::DataSet> m_lookUpDataSet;
    QString m_lookUpKeyField;
    QString m_lookUpResultField;
    QString m_lookUpShowFields;
    QString m_lookUpCaption;
    int m_lookUpRecNo = 0;
    bool m_wantReturns = false;
    bool m_destroying = false;
};
