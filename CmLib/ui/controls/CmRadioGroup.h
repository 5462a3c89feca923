/*
 * Declares a widget that shows a set of exclusive choices and reports the chosen one by index. The
 * item texts and the button list run parallel, so one index serves both, and SetItems replaces the
 * two together.
 */
#pragma once

#include "CmLib/ui/common/CmTypes.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class QRadioButton;
class TCommonProperties;

// The radio group: a caption, a frame (optional: DrawBorder) and one radio button per item,
// arranged in columns.
class TCmRadioGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex NOTIFY ItemIndexChanged)

public:
    explicit TCmRadioGroup(QWidget *parent = nullptr);
    ~TCmRadioGroup() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    QStringList Items() const { return m_items; }
    // Deletes the old buttons, so pointers obtained from Button() are not valid after this call.
    void SetItems(const QStringList &items);
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);
    int Columns() const { return m_columns; }
    void SetColumns(int columns);
    bool DrawBorder() const { return m_drawBorder; }
    void SetDrawBorder(bool on);
    // Gives null for an index outside the list.
    QRadioButton *Button(int index) const { return m_buttons.value(index); }

signals:
    // Emitted after the stored index has changed, so a handler can read ItemIndex(); -1 means that
    // the selection was cleared.
    void ItemIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrangeButtons();

    TCommonProperties *m_commonProperties;
    QString m_caption;
    QStringList m_items;
    QList<QRadioButton *> m_buttons;
    int m_itemIndex = -1;
    int m_columns = 1;
    bool m_drawBorder = true;
};
