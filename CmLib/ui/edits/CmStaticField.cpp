/*
 * Lays a title label over the top strip of an edit and keeps the edit's size and text area in step
 * with it. Colours, data field and data source go straight through to the label; only visibility
 * and alignment are remembered here. SetVisible changes the edit's height, stores the flag and
 * calls Update, which places the label and lets the edit lay out its text.
 */
#include "CmLib/ui/edits/CmStaticField.h"

#include "CmLib/ui/common/CmCommon.h"
#include "CmLib/ui/common/ComponentOwner.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockCustom.h"

TCmStaticField::TCmStaticField(TCmSpockCustom *edit) : QObject(edit), m_edit(edit), m_label(new TCmLabel(edit))
{
    m_label->setObjectName(QStringLiteral("StaticFieldLabel"));
    // Auto-size goes off because the width follows the edit in Update and the height is fixed from
    // the font just below.
    m_label->SetAutoSize(false);
    m_label->SetTransparent(false);
    m_label->SetColor(clWindow);
    m_label->SetFocusFontColor(clWindowText);
    m_label->resize(m_label->width(), m_label->fontMetrics().height());
    m_label->hide();
}

TCmStaticField::~TCmStaticField() = default;

TAlignment TCmStaticField::Alignment() const
{
    return m_alignment;
}

void TCmStaticField::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    const Qt::Alignment horizontal = alignment == taRightJustify ? Qt::AlignRight
                                     : alignment == taCenter     ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
    m_label->setAlignment(horizontal | Qt::AlignTop);
}

TColor TCmStaticField::NormalColor() const
{
    return m_label->Color();
}

void TCmStaticField::SetNormalColor(TColor color)
{
    m_label->SetColor(color);
}

TColor TCmStaticField::NormalFontColor() const
{
    return m_label->FontColor();
}

void TCmStaticField::SetNormalFontColor(TColor color)
{
    m_label->SetFontColor(color);
}

TColor TCmStaticField::FocusColor() const
{
    return m_label->FocusColor();
}

void TCmStaticField::SetFocusColor(TColor color)
{
    m_label->SetFocusColor(color);
}

TColor TCmStaticField::FocusFontColor() const
{
    return m_label->FocusFontColor();
}

void TCmStaticField::SetFocusFontColor(TColor color)
{
    m_label->SetFocusFontColor(color);
}

QString TCmStaticField::DataField() const
{
    return m_label->DataField();
}

void TCmStaticField::SetDataField(const QString &name)
{
    m_label->SetDataField(name);
}

orv::DataSource *TCmStaticField::DataSource() const
{
    return m_label->DataSource();
}

void TCmStaticField::SetDataSource(orv::DataSource *source)
{
    m_label->SetDataSource(source);
}

int TCmStaticField::TitleHeight() const
{
    // Goes by the stored flag, not by the label's own visibility, which Qt reports as false while
    // the edit itself is hidden.
    return m_visible ? m_label->height() : 0;
}

void TCmStaticField::SetVisible(bool on)
{
    if (on == m_visible)
        return;
    // With a 13-pixel label a 21-pixel edit grows to 34 and later shrinks back to 21. The return
    // above keeps a repeated call from growing it twice; while loading, the height is left alone.
    if (!orv::ui::isLoading(m_edit))
        m_edit->resize(m_edit->width(), m_edit->height() + (on ? m_label->height() : -m_label->height()));
    m_visible = on;
    Update();
}

void TCmStaticField::Update()
{
    // Nothing is placed without a parent; the flag is already stored, so a later Update catches
    // up.
    if (!m_edit->parentWidget())
        return;
    m_label->SetCaption(RemoveChars(m_edit->objectName(), QStringLiteral("0123456789")) + QStringLiteral("Title"));
    m_label->move(0, 0);
    if (m_visible) {
        m_label->resize(m_edit->width(), m_label->height());
        m_label->show();
        m_label->raise();
    } else {
        m_label->hide();
    }
    // Comes last, when the flag and the label's height, from which TitleHeight is computed, are
    // both final.
    m_edit->SetEditRect();
}
