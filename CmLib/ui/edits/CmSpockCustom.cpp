#include "CmLib/ui/edits/CmSpockCustom.h"

#include "CmLib/core/framework/OrvMessage.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/common/CmCommon.h"
#include "CmLib/ui/common/CmFieldDataLink.h"
#include "CmLib/ui/common/CmMessages.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/common/ComponentOwner.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/DialogCode.h"
#include "CmLib/ui/common/FocusControlWatch.h"
#include "CmLib/ui/common/VirtualKeys.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockList.h"
#include "CmLib/ui/edits/CmStaticField.h"
#include "CmLib/ui/edits/SpockLineSurface.h"
#include "CmLib/ui/edits/SpockLookUp.h"
#include "CmLib/ui/edits/SpockMemoSurface.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

using namespace orv::ui;

namespace {

// The database and the files keep Windows-1252 text.
bool isWindows1252(QChar c)
{
    return c == u'?' || orv::toWindows1252(c) != '?';
}

bool isTextBlob(const orv::Field *field)
{
    return field->dataType() == orv::FieldType::Memo;
}

// A field's text as the edit shows it for editing and for display (a memo field's content,
// not its kind).
QString editTextOf(const orv::Field *field)
{
    return isTextBlob(field) ? field->asString() : field->text();
}

QString displayTextOf(const orv::Field *field)
{
    return isTextBlob(field) ? field->asString() : field->displayText();
}

bool isStringField(const orv::Field *field)
{
    return field->dataType() == orv::FieldType::String || field->dataType() == orv::FieldType::FixedChar;
}

} // namespace

TCmSpockCustom::TCmSpockCustom(QWidget *parent) : TCmSpockCustom(parent, SurfaceKind::Line)
{
}

TCmSpockCustom::TCmSpockCustom(QWidget *parent, SurfaceKind kind) : QWidget(parent)
{
    if (kind == SurfaceKind::Memo)
        m_surface = new SpockMemoSurface(this);
    else
        m_surface = new SpockLineSurface(this);
    m_commonProperties = new TCommonProperties(this);
    m_commonProperties->WatchEditor(m_surface->widget());
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_surface->widget());
    // The edit window has the multi-line style: it takes every key itself.
    setProperty("DialogCode", WantArrows | WantAllKeys | WantChars);

    m_dataLink = std::make_unique<TCmFieldDataLink>();
    m_dataLink->SetControl(this);
    m_dataLink->OnDataChange = [this] { DataChange(); };
    m_dataLink->OnEditingChange = [this] { EditingChange(); };
    m_dataLink->OnUpdateData = [this] { UpdateData(); };
    m_dataLink->OnActiveChange = [this] { ActiveChange(); };
    m_spockList = std::make_unique<TCmSpockList>(this);
    AdjustListWidth();
    m_staticField = std::make_unique<TCmStaticField>(this);

    resize(121, 21);
    setShowHint(this, true);
    applyColors();
    parentChanged();
}

TCmSpockCustom::~TCmSpockCustom()
{
    // The surface goes first (its focus loss reaches nothing), then the link.
    m_destroying = true;
    // QWidget's destructor clears the focus: the listeners must not hear a half-destroyed surface.
    m_surface->widget()->removeEventFilter(m_commonProperties);
    delete m_surface->widget();
    m_dataLink.reset();
    if (m_lookUpDataSet)
        LookUpAfterOpenHook::remove(m_lookUpDataSet, this);
}

// Binding ---------------------------------------------------------------------------------

QString TCmSpockCustom::DataField() const
{
    return m_dataLink->FieldName();
}

void TCmSpockCustom::SetDataField(const QString &name)
{
    m_dataLink->SetFieldName(name.toUpper());
    orv::DataSet *dataSet = m_dataLink->dataSet();
    if (!dataSet)
        return;
    orv::Field *field = dataSet->findField(DataField());
    if (!field)
        return;
    if (TCmLabel *label = CmLabel())
        label->SetCaption(field->displayLabel());
    int w = int(orv::delphiRound(6.5 * field->displayWidth() + 0.5)) / 4 * 4 + 5;
    if (TCmLabel *label = CmLabel(); label && w < label->width())
        w = label->width() / 4 * 4 + 5;
    resize(w, height());
}

orv::DataSource *TCmSpockCustom::DataSource() const
{
    return m_dataLink->dataSource();
}

void TCmSpockCustom::SetDataSource(orv::DataSource *source)
{
    m_dataLink->setDataSource(source);
    EditingChange();
}

orv::Field *TCmSpockCustom::GetField() const
{
    return m_dataLink->Field();
}

bool TCmSpockCustom::IsBound() const
{
    return m_dataLink->dataSource() != nullptr;
}

bool TCmSpockCustom::ReadOnly() const
{
    return m_dataLink->readOnly();
}

void TCmSpockCustom::SetReadOnly(bool on)
{
    m_dataLink->setReadOnly(on);
    if (!IsBound())
        m_surface->setReadOnly(on);
}

// The value --------------------------------------------------------------------------------

QString TCmSpockCustom::Text() const
{
    return maskedText(m_mask, m_mask.isEmpty() ? m_surface->text() : m_surface->displayText());
}

// Text set from code: an unfocused bound edit writes it into its field.
void TCmSpockCustom::SetText(const QString &text)
{
    const bool writes = UpdateCount == 0 && IsBound() && !m_editFocused;
    if (writes) {
        m_dataLink->Edit();
        m_dataLink->Modify();
    }
    m_surface->setText(text);
    if (writes)
        m_dataLink->UpdateRecord();
    UpdateGuard guard(this);
    splitListItem(text);
}

// A list item set as the text: the edit keeps its code, the panel shows its description.
void TCmSpockCustom::splitListItem(const QString &text)
{
    const QString separator = m_spockList->Separator();
    if (m_editKind != ekList || separator.isEmpty())
        return;
    const qsizetype at = text.indexOf(separator);
    if (at > 0) {
        if (TCmPanel *panel = CmPanel())
            panel->SetCaption(text.mid(at + separator.size()));
        m_surface->setText(text.left(at));
    }
}

// The edit's own text change; the same text again leaves the cursor and selection alone
// (editing starts with the record announced again, while the user's key is on its way). A
// masked edit shows its blanks: their text is the same text as none.
void TCmSpockCustom::SetShownText(const QString &text)
{
    UpdateGuard guard(this);
    if (Text() != text && m_surface->displayText() != text)
        m_surface->setText(text);
    splitListItem(text);
}

bool TCmSpockCustom::IsNull() const
{
    if (orv::Field *field = GetField())
        return field->isNull();
    return m_nullFlag;
}

void TCmSpockCustom::Clear()
{
    SetShownText(QString());
    if (IsBound() && m_dataLink->active() && GetField()) {
        m_dataLink->Edit();
        GetField()->clear();
    } else if (IsBound()) {
        m_nullFlag = true;
    }
}

void TCmSpockCustom::Reset()
{
    if (IsBound()) {
        m_dataLink->Reset();
        m_surface->selectAll();
        return;
    }
    if (m_surface->isModified()) {
        SetShownText(m_textBeforeEditing);
        m_surface->setModified(false);
    }
}

QString TCmSpockCustom::GetFieldText() const
{
    orv::Field *field = GetField();
    return field ? displayTextOf(field) : QString();
}

QString TCmSpockCustom::GetValueText() const
{
    return Text();
}

// Settings ---------------------------------------------------------------------------------

void TCmSpockCustom::SetEditMask(const QString &mask)
{
    m_editMask = mask;
    m_mask = translateEditMask(mask);
    UpdateGuard guard(this);
    m_surface->setInputMask(m_mask.inputMask);
}

void TCmSpockCustom::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    m_surface->setAlignment(alignment == taRightJustify ? Qt::AlignRight
                            : alignment == taCenter     ? Qt::AlignHCenter
                                                        : Qt::AlignLeft);
}

void TCmSpockCustom::SetMaxLength(int length)
{
    m_maxLength = length;
    m_surface->setMaxLength(length);
}

void TCmSpockCustom::SetPasswordChar(QChar c)
{
    m_passwordChar = c;
    m_surface->setPasswordChar(c);
}

// Colours ----------------------------------------------------------------------------------

// The edit paints itself in every palette group: its disabled colours are its own.
void TCmSpockCustom::applyColors()
{
    setControlColor(m_surface->widget(), m_color, ColorGroups::All);
    setControlFontColor(m_surface->widget(), m_fontColor, ColorGroups::All);
}

void TCmSpockCustom::SetColor(TColor color)
{
    m_color = color;
    applyColors();
}

void TCmSpockCustom::SetFontColor(TColor color)
{
    m_fontColor = color;
    applyColors();
}

void TCmSpockCustom::SetFocusColor(TColor color)
{
    m_focusColor = color;
    if (m_editFocused)
        SetColor(color);
}

void TCmSpockCustom::SetFocusFontColor(TColor color)
{
    m_focusFontColor = color;
    if (m_editFocused)
        SetFontColor(color);
}

void TCmSpockCustom::SetDisabledColor(TColor color)
{
    m_disabledColor = color;
    if (!isEnabled())
        SetColor(color);
}

void TCmSpockCustom::SetDisabledFontColor(TColor color)
{
    m_disabledFontColor = color;
    if (!isEnabled())
        SetFontColor(color);
}

void TCmSpockCustom::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange)
        return;
    if (!isEnabled()) {
        m_savedOnDisable[0] = m_color;
        m_savedOnDisable[1] = m_fontColor;
        m_color = m_disabledColor;
        m_fontColor = m_disabledFontColor;
    } else {
        m_color = m_savedOnDisable[0];
        m_fontColor = m_savedOnDisable[1];
    }
    applyColors();
}

// Companions -------------------------------------------------------------------------------

TCmLabel *TCmSpockCustom::CmLabel() const
{
    return m_cmLabel;
}

// A companion is placed beside the edit and follows it once linked, outside a layout being
// read (a layout places and links its companions itself); one on another container is
// refused, and the old link stays.
bool TCmSpockCustom::placesCompanion(const QWidget *current, const QWidget *companion) const
{
    return companion && companion != current && !isLoading(this) && companion->parentWidget() == parentWidget();
}

void TCmSpockCustom::SetCmLabel(TCmLabel *label)
{
    if (!placesCompanion(m_cmLabel, label)) {
        if (!label || label == m_cmLabel || isLoading(this))
            m_cmLabel = label;
        return;
    }
    m_cmLabel = label;
    label->SetFocusControl(this);
    label->SetFontColor(clNavy);
    label->move(x(), y() - label->height() - 2);
    if (const orv::Field *field = GetField())
        label->SetCaption(field->displayLabel());
}

TCmPanel *TCmSpockCustom::CmPanel() const
{
    return m_cmPanel;
}

void TCmSpockCustom::SetCmPanel(TCmPanel *panel)
{
    if (!placesCompanion(m_cmPanel, panel)) {
        if (!panel || panel == m_cmPanel || isLoading(this))
            m_cmPanel = panel;
        return;
    }
    m_cmPanel = panel;
    panel->SetFocusControl(this);
    panel->setGeometry(x() + width() + 4, y(), panel->width(), height());
    panel->SetBevelInner(bvNone);
    panel->SetBevelOuter(bvLowered);
    panel->SetAlignment(taLeftJustify);
    AdjustListWidth();
}

void TCmSpockCustom::ReleaseCompanion(const QObject *companion)
{
    if (!companion)
        return;
    if (companion == CmLabel())
        SetCmLabel(nullptr);
    else if (companion == CmPanel())
        SetCmPanel(nullptr);
    else if (companion == CmSpeedButton())
        SetCmSpeedButton(nullptr);
}

TCmSpeedButton *TCmSpockCustom::CmSpeedButton() const
{
    return m_cmSpeedButton;
}

void TCmSpockCustom::SetCmSpeedButton(TCmSpeedButton *button)
{
    if (!placesCompanion(m_cmSpeedButton, button)) {
        if (!button || button == m_cmSpeedButton || isLoading(this))
            m_cmSpeedButton = button;
        return;
    }
    m_cmSpeedButton = button;
    button->SetFocusControl(this);
    button->setGeometry(x() - height() - 2, y(), height(), height());
    if (!button->HasGlyph()) {
        button->SetLayout(blGlyphRight);
        button->SetCmIcon(bcBlack);
    }
    button->SetAutoSize(true);
    button->SetFlat(true);
}

// A companion made by the edit: owned by the edit's owner (the window), named after its kind
// with the first free number, on the edit's container.
template <class Companion>
Companion *TCmSpockCustom::createCompanion(const QString &baseName)
{
    ComponentOwner *owner = ownerOf(this);
    auto *ownerObject = dynamic_cast<QObject *>(owner);
    if (!ownerObject || !parentWidget())
        return nullptr;
    auto *companion = new Companion(parentWidget());
    companion->setObjectName(UniqueComponentName(ownerObject, baseName));
    owner->InsertComponent(companion);
    companion->show();
    return companion;
}

void TCmSpockCustom::CreateCmLabel()
{
    if (auto *label = createCompanion<TCmLabel>(QStringLiteral("CmLabel"))) {
        label->SetCaption(label->objectName());
        SetCmLabel(label);
    }
}

void TCmSpockCustom::CreateCmPanel()
{
    if (auto *panel = createCompanion<TCmPanel>(QStringLiteral("CmPanel"))) {
        panel->SetCaption(panel->objectName());
        SetCmPanel(panel);
    }
}

void TCmSpockCustom::CreateCmSpeedButton()
{
    if (auto *button = createCompanion<TCmSpeedButton>(QStringLiteral("CmSpeedButton")))
        SetCmSpeedButton(button);
}

// Given a container outside a layout being read, an edit without a caption label makes one.
void TCmSpockCustom::parentChanged()
{
    if (!parentWidget() || isLoading(this) || m_destroying)
        return;
    if (!CmLabel())
        CreateCmLabel();
    m_staticField->Update();
}

// The lookup -----------------------------------------------------------------------------------

orv::DataSet *TCmSpockCustom::LookUpDataSet() const
{
    return m_lookUpDataSet;
}

void TCmSpockCustom::SetLookUpDataSet(orv::DataSet *dataSet)
{
    if (dataSet == m_lookUpDataSet)
        return;
    if (m_lookUpDataSet)
        LookUpAfterOpenHook::remove(m_lookUpDataSet, this);
    m_lookUpDataSet = dataSet;
    if (dataSet)
        LookUpAfterOpenHook::install(dataSet, this, [this] { LookUpDataSetAfterOpen(); });
}

void TCmSpockCustom::LookUpDataSetAfterOpen()
{
    RefreshLookUpDescription();
}

// The lookup dialog; on a choice the key goes into the edit (into its field when bound).
void TCmSpockCustom::OpenLookUp()
{
    const auto missing = [](const char *property) {
        OrvMessage(QStringLiteral("Property %1 not Assigned").arg(QLatin1StringView(property)), TOrvDlgType::dtError,
                   {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
    };
    if (!LookUpFunction) {
        missing("LookUpFunction");
        return;
    }
    if (!LookUpFormClass) {
        missing("LookUpFormClass");
        return;
    }
    orv::DataSet *lookUp = LookUpDataSet();
    if (!lookUp || m_lookUpShowFields.isEmpty() || m_lookUpResultField.isEmpty())
        return;
    if (OnInitDialog)
        OnInitDialog(this);
    if (LookUpFunction(lookUp, m_lookUpShowFields, m_lookUpCaption, LookUpFormClass, LookUpRegisterFormClass)) {
        const orv::Field *key = lookUp->fieldByName(m_lookUpKeyField);
        orv::DataSet *own = IsBound() ? DataSource()->dataSet() : nullptr;
        if (own) {
            // The chosen key is typed in: the record is edited, as the edit's keys do.
            m_dataLink->Edit();
            own->fieldByName(DataField())->setValue(key->value());
        } else {
            SetText(key->text());
        }
        RefreshLookUpDescription();
    }
    if (OnCloseDialog)
        OnCloseDialog(this);
}

// The description of the lookup record whose key is the edit's value, beside the edit. The
// lookup dataset stays where it is (other windows may show it): the record is read in place,
// and LookUpRecNo tells which one it was.
void TCmSpockCustom::RefreshLookUpDescription()
{
    if (m_editKind != ekLookup || !CmPanel())
        return;
    orv::DataSet *lookUp = LookUpDataSet();
    int found = 0;
    if (lookUp && lookUp->active() && !m_lookUpKeyField.isEmpty() && !m_lookUpResultField.isEmpty()) {
        const orv::Field *key = lookUp->fieldByName(m_lookUpKeyField);
        if (!lookUp->isEmpty() && key->text() == GetValueText()) {
            found = lookUp->recNo();
        } else if (const orv::Field *field = IsBound() ? GetField() : nullptr) {
            found = findLookUpRecord(lookUp, m_lookUpKeyField, field->value());
        } else if (const std::optional<QVariant> value = lookUpKeyOf(key, Text())) {
            found = findLookUpRecord(lookUp, m_lookUpKeyField, *value);
        }
    }
    m_lookUpRecNo = found;
    if (found > 0) {
        orv::DataSet::RecordScope record(lookUp, found);
        CmPanel()->SetCaption(lookUp->fieldByName(m_lookUpResultField)->text());
    } else {
        CmPanel()->SetCaption(QString());
    }
    if (OnChangeLookUp)
        OnChangeLookUp(this, found > 0);
}

void TCmSpockCustom::AdjustListWidth()
{
    if (!m_spockList || m_spockList->Width() != 0)
        return;
    // The drop-down reaches from the edit's left to the right edge of its panel.
    m_spockList->SetDropDownWidth(CmPanel() ? CmPanel()->x() + CmPanel()->width() - x() : width());
}

void TCmSpockCustom::SetEditRect()
{
    m_surface->setTopMargin(m_staticField ? m_staticField->TitleHeight() : 0);
}

// A bound edit starts empty until its dataset opens; a dataset that is open already (a data
// module's) shows its record at once instead of leaving the edit empty until it moves.
void TCmSpockCustom::Loaded()
{
    if (IsBound()) {
        if (m_dataLink->active())
            DataChange();
        else
            SetShownText(QString());
    }
    m_staticField->Update();
}

// The data link's callbacks ----------------------------------------------------------------

void TCmSpockCustom::ActiveChange()
{
    if (!IsBound())
        return;
    ResetMaxLength();
    EditingChange();
}

void TCmSpockCustom::ResetMaxLength()
{
    if (m_maxLength <= 0)
        return;
    const orv::DataSet *dataSet = m_dataLink->dataSet();
    const orv::Field *field = dataSet ? dataSet->findField(DataField()) : nullptr;
    if (field && isStringField(field) && field->size() == m_maxLength)
        SetMaxLength(0);
}

void TCmSpockCustom::EditingChange()
{
    // Bound, the edit types only while the record is edited (the first editing key starts that).
    if (IsBound())
        m_surface->setReadOnly(!m_dataLink->Editing());
    else
        m_surface->setReadOnly(ReadOnly());
}

void TCmSpockCustom::DataChange()
{
    UpdateGuard guard(this);
    if (orv::Field *field = GetField()) {
        if (m_editMask.trimmed().isEmpty() && !field->editMask().isEmpty()) {
            m_mask = translateEditMask(field->editMask());
            m_surface->setInputMask(m_mask.inputMask);
        }
        if (isStringField(field) && m_maxLength == 0)
            SetMaxLength(field->size());
        auto mapped = [this](const QString &text) {
            if (m_editKind != ekList || !m_spockList->MapValues())
                return text;
            const int index = m_spockList->IndexOfValue(text);
            return index >= 0 ? m_spockList->Items().value(index) : QString();
        };
        if (m_editFocused && m_dataLink->CanModify()) {
            SetShownText(mapped(editTextOf(field)));
        } else {
            SetShownText(mapped(displayTextOf(field)));
            if (m_dataLink->Editing() && m_dataLink->Modified())
                m_surface->setModified(true);
        }
    } else if (IsBound()) {
        SetShownText(QString());
    }
    RefreshLookUpDescription();
    if (OnDataChange)
        OnDataChange(this);
}

void TCmSpockCustom::ValidateMask()
{
    if (!m_mask.isEmpty() && m_surface->isModified() && !m_surface->hasAcceptableInput() && !Text().isEmpty())
        throw orv::Exception(QStringLiteral("Valor inválido. Use a tecla Esc para abandonar as alterações."));
}

// A value the field refuses keeps the typed text: the field's error goes on to the caller
// (the edit used to empty itself and the field, and the record was posted without it).
void TCmSpockCustom::UpdateData()
{
    UpdateGuard guard(this);
    if (!IsBound())
        return;
    ValidateMask();
    orv::Field *field = GetField();
    QString text = Text();
    if (m_editKind == ekList && m_spockList->MapValues()) {
        const int index = m_spockList->IndexOfItem(text);
        WriteField([&] {
            if (index < 0 || index >= m_spockList->Values().size())
                throw orv::Exception(QStringLiteral("'%1' não é um item da lista de %2").arg(text, field->displayLabel()));
        });
        text = m_spockList->Values().at(index);
    }
    WriteField([&] {
        if (isTextBlob(field))
            field->setAsString(text);
        else
            field->setText(text);
    });
}

void TCmSpockCustom::WriteField(const std::function<void()> &write)
{
    try {
        write();
    } catch (const std::exception &) {
        if (OnUpdateError)
            OnUpdateError(this);
        throw;
    }
}

// Keys ---------------------------------------------------------------------------------------

bool TCmSpockCustom::CanEditNow()
{
    return !IsBound() || m_dataLink->Edit();
}

void TCmSpockCustom::KeyDown(int &key, TShiftState shift)
{
    if (!IsBound())
        return;
    if (key == VK_DELETE || (key == VK_INSERT && (shift & Qt::ShiftModifier)))
        m_dataLink->Edit();
    if (key == VK_ESCAPE && m_surface->isModified() && GetValueText() != GetFieldText()) {
        m_dataLink->Reset();
        m_surface->selectAll();
        key = 0;
    }
}

bool TCmSpockCustom::IsValidFieldChar(const orv::Field *field, QChar c) const
{
    return field->isValidChar(c);
}

bool TCmSpockCustom::acceptsCharacter(QChar c) const
{
    const bool printable = c.unicode() >= 32 && c.unicode() != 127;
    if (!printable)
        return true;
    if (!isWindows1252(c))
        return false;
    const orv::Field *field = GetField();
    return !(IsBound() && field && !IsValidFieldChar(field, c));
}

bool TCmSpockCustom::KeyPress(QChar &c)
{
    if (!acceptsCharacter(c)) {
        QApplication::beep();
        return false;
    }
    const ushort code = c.unicode();
    if (code == VK_ESCAPE) {
        // A bound edit shows the field again.
        if (IsBound())
            Reset();
        return false;
    }
    if (IsBound() && (code == 8 || code == 22 || code == 24 || (code == 13 && m_wantReturns) || (code >= 32 && code != 127)))
        m_dataLink->Edit();
    return true;
}

void TCmSpockCustom::SurfaceKeyPress(QKeyEvent *event, const std::function<void(QKeyEvent *)> &own)
{
    const int key = virtualKey(event);
    const TShiftState shift = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    event->accept();
    if (key == VK_RETURN && (shift & Qt::ControlModifier)) {
        // Ctrl+Enter opens the list or the lookup, and types nothing.
        sendMessage(this, WM_CMSPOCKOPEN);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        CutToClipboard();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        Undo();
        return;
    }
    int down = key;
    KeyDown(down, shift);
    if (key != 0 && down == 0)
        return;
    if (key == VK_RETURN && !m_wantReturns) {
        if (m_enterToNext)
            moveFocus(this, !(shift & Qt::ShiftModifier));
        return;
    }
    if (key == VK_ESCAPE) {
        // Escape reaches the window's Cancel button, then the edit's character rules.
        m_commonProperties->ForwardEscapeToWindow();
        QChar escape(VK_ESCAPE);
        KeyPress(escape);
        return;
    }
    QString text = event->text();
    if (key == VK_RETURN)
        text = QStringLiteral("\r");
    if (!text.isEmpty() && !(shift & Qt::ControlModifier && text[0].unicode() >= 32)) {
        QChar typed = text[0];
        if (!KeyPress(typed))
            return;
        if (m_charCase != ecNormal && typed.isLetter())
            typed = m_charCase == ecUpperCase ? typed.toUpper() : typed.toLower();
        if (typed != text[0]) {
            // The edit changed the character (case, a decimal separator): that one is typed.
            QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(typed), event->isAutoRepeat());
            own(&changed);
            return;
        }
    }
    own(event);
}

void TCmSpockCustom::SurfaceInputMethod(QInputMethodEvent *event, const std::function<void(QInputMethodEvent *)> &own)
{
    // Characters made with dead keys come this way, not as key presses.
    const QString committed = event->commitString();
    for (QChar c : committed) {
        if (!KeyPress(c)) {   // a copy: input-method text goes in as it came, or not at all
            event->setCommitString(QString());
            break;
        }
    }
    own(event);
}

// Paste, cut and undo ----------------------------------------------------------------------

// The clipboard's text up to its first line break, line feeds removed, goes in at the
// cursor; the clipboard itself stays as the user left it.
void TCmSpockCustom::Paste()
{
    QString text = QGuiApplication::clipboard()->text();
    if (!m_wantReturns) {
        const qsizetype cr = text.indexOf(u'\r');
        if (cr >= 0)
            text.truncate(cr);
        text.remove(u'\n');
    }
    QString accepted;
    for (QChar c : std::as_const(text))
        if (isWindows1252(c))
            accepted += c;
    if (IsBound() && !m_dataLink->Edit())
        return;
    if (m_surface->isReadOnly())
        return;
    m_surface->insertText(accepted);
}

void TCmSpockCustom::CutToClipboard()
{
    if (IsBound() && !m_dataLink->Edit())
        return;
    m_surface->cutSelection();
}

void TCmSpockCustom::Undo()
{
    if (IsBound() && !m_dataLink->Edit())
        return;
    m_surface->undoEdit();
}

void TCmSpockCustom::PrepareContextMenu(QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        const QString name = action->objectName();
        std::function<void()> own;
        if (name == QLatin1String("edit-paste"))
            own = [this] { Paste(); };
        else if (name == QLatin1String("edit-cut"))
            own = [this] { CutToClipboard(); };
        else if (name == QLatin1String("edit-undo"))
            own = [this] { Undo(); };
        else if (name == QLatin1String("edit-delete") && IsBound())
            own = [this, action] {
                m_dataLink->Edit();
                (void)action;
                m_surface->insertText(QString());
            };
        else if (name == QLatin1String("edit-redo"))
            action->setVisible(false);
        if (own) {
            action->disconnect();
            connect(action, &QAction::triggered, this, own);
        }
    }
}

// Text changes ------------------------------------------------------------------------------

void TCmSpockCustom::SurfaceTextChanged()
{
    if (!m_destroying)
        Change();
}

void TCmSpockCustom::Change()
{
    if (UpdateCount == 0)
        m_nullFlag = false;
    if (OnChange)
        OnChange(this);
    emit Changed();
    if (UpdateCount == 0 && IsBound())
        m_dataLink->Modify();
    if (m_editKind == ekList && !m_spockList->Separator().isEmpty())
        m_spockList->Synchronize();
}

// Focus ---------------------------------------------------------------------------------------

void TCmSpockCustom::SetEditFocused(bool focused)
{
    if (focused == m_editFocused)
        return;
    m_editFocused = focused;
    // The text switches between its editing and its display form (the link announces the
    // record also without a data source: an edit of its own value shows it afresh).
    m_dataLink->Reset();
}

void TCmSpockCustom::SurfaceFocusIn(QFocusEvent *)
{
    if (m_editFocused || m_destroying)
        return;   // back from another window or a menu: still the same visit
    SetEditFocused(true);
    m_savedOnEnter[0] = m_color;
    m_savedOnEnter[1] = m_fontColor;
    m_color = m_focusColor;
    m_fontColor = m_focusFontColor;
    applyColors();
    m_textBeforeEditing = m_surface->text();
    m_surface->setModified(false);
    // Qt's line edit selects its text when tabbed into; without AutoSelect nothing is.
    if (m_autoSelect)
        m_surface->selectAll();
    else
        m_surface->deselect();
}

void TCmSpockCustom::SetFocus()
{
    // Entering selects by itself (SurfaceFocusIn); an edit still on its visit is not entered.
    if (m_editFocused && m_autoSelect)
        m_surface->selectAll();
    setFocus(Qt::OtherFocusReason);
}

void TCmSpockCustom::SurfaceFocusOut(QFocusEvent *event)
{
    if (!m_editFocused || m_destroying || !isRealFocusMove(event))
        return;
    try {
        ExitEdit();
    } catch (const std::exception &error) {
        // The edit keeps the focus with its text selected; the error is reported.
        m_surface->selectAll();
        focusBack();
        Application::HandleException(this, error);
    }
}

void TCmSpockCustom::ExitEdit()
{
    // Bound, writing the record validates the mask; unbound, the mask is checked here.
    if (IsBound())
        m_dataLink->UpdateRecord();
    else
        ValidateMask();
    SetEditFocused(false);
    m_color = m_savedOnEnter[0];
    m_fontColor = m_savedOnEnter[1];
    applyColors();
    m_surface->selectAll();
    RefreshLookUpDescription();
}

// The focus comes back once the move that took it away is over.
void TCmSpockCustom::focusBack()
{
    QTimer::singleShot(0, this, [this] {
        if (canFocus(this))
            setFocus(Qt::OtherFocusReason);
    });
}

// Messages and geometry ---------------------------------------------------------------------

bool TCmSpockCustom::event(QEvent *event)
{
    if (WindowMessage::messageOf(event) == WM_CMSPOCKOPEN) {
        event->accept();
        OpenListOrLookUp();
        return true;
    }
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        parentChanged();
    return handled;
}

void TCmSpockCustom::OpenListOrLookUp()
{
    if (OnCtrlEnter)
        OnCtrlEnter(this);
    switch (m_editKind) {
    case ekList:
        if (m_spockList->DroppedDown()) {
            m_spockList->CloseUp();
            return;
        }
        if (OnDropDown)
            OnDropDown(this);
        if (IsBound()) {
            m_dataLink->Edit();
            m_dataLink->Modify();
        }
        m_spockList->DropDown();
        return;
    case ekLookup:
        OpenLookUp();
        return;
    case ekEdit:
        return;
    }
}

void TCmSpockCustom::moveEvent(QMoveEvent *event)
{
    AdjustListWidth();
    QWidget::moveEvent(event);
}

void TCmSpockCustom::resizeEvent(QResizeEvent *event)
{
    AdjustListWidth();
    QWidget::resizeEvent(event);
    m_surface->widget()->setGeometry(rect());
    if (m_staticField && m_staticField->Visible())
        m_staticField->Update();
}
