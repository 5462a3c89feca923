#pragma once

#include "CmLib/ui/common/CmColors.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QFont>

#include <optional>

namespace orv {
class Field;
}
class TCmDBGridColumns;

// One column of the data grid: the field it shows, its title, width, visibility and
// alignment, and the grid's own additions (a selectable title, the cell editor's button, a
// second line of text under each record).
class TCmColumn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(QString TitleCaption READ TitleCaption WRITE SetTitleCaption)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool CanSelectTitle READ CanSelectTitle WRITE SetCanSelectTitle)
    Q_PROPERTY(bool HasEditButton READ HasEditButton WRITE SetHasEditButton)
    Q_PROPERTY(QString SecondLine READ SecondLine WRITE SetSecondLine)

public:
    explicit TCmColumn(TCmDBGridColumns *collection);

    TCmDBGridColumns *Collection() const;
    int Index() const;

    // The caption set for the title (empty: the field's).
    QString StoredTitleCaption() const { return m_titleCaption; }
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    // The caption set for the title, else the field's display label, else the field name.
    QString TitleCaption() const;
    void SetTitleCaption(const QString &caption);
    Qt::Alignment TitleAlignment() const { return m_titleAlignment; }
    void SetTitleAlignment(Qt::Alignment alignment) { m_titleAlignment = alignment; }
    // Pixels; 0 until set, when the grid sizes the column from the field's display width.
    int Width() const { return m_width; }
    void SetWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The alignment set for the column, else the field's: numbers to the right.
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    bool AlignmentSet() const { return m_alignment.has_value(); }

    bool CanSelectTitle() const { return m_canSelectTitle; }
    void SetCanSelectTitle(bool on) { m_canSelectTitle = on; }
    bool HasEditButton() const { return m_hasEditButton; }
    void SetHasEditButton(bool on) { m_hasEditButton = on; }
    QString SecondLine() const { return m_secondLine; }
    // A name also makes the grid read-only and multi-line.
    void SetSecondLine(const QString &fieldName);

    // The cells' colour and font: the grid's unless set for the column.
    TColor Color() const;
    void SetColor(TColor color);
    bool ColorSet() const { return m_color.has_value(); }
    QFont Font() const;
    void SetFont(const QFont &font);
    bool FontSet() const { return m_font.has_value(); }
    // Stored with the column; the drawing does not use it.
    TColor SecondLineColor() const { return m_secondLineColor; }
    void SetSecondLineColor(TColor color) { m_secondLineColor = color; }

    // The fields named by FieldName and SecondLine in the grid's dataset, looked up at each
    // layout change (none while the dataset is closed or has no such field).
    orv::Field *Field() const { return m_field; }
    orv::Field *SecondLineField() const { return m_secondLineField; }
    void BindFields();

private:
    QString m_fieldName;
    QString m_titleCaption;
    Qt::Alignment m_titleAlignment = Qt::AlignLeft;
    int m_width = 0;
    bool m_visible = true;
    bool m_readOnly = false;
    std::optional<Qt::Alignment> m_alignment;
    bool m_canSelectTitle = false;
    bool m_hasEditButton = false;
    QString m_secondLine;
    std::optional<TColor> m_color;
    std::optional<QFont> m_font;
    TColor m_secondLineColor = clBtnShadow;
    orv::Field *m_field = nullptr;
    orv::Field *m_secondLineField = nullptr;
};
