#pragma once

#include "OrvTypes.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

class TCmSpockCustom;

// The items of a list edit: each a code and a description joined by the separator ("1 - CEP"
// with " - "); with MapValues the field stores the value at the same index instead of the
// code. The edit holds the code and its panel shows the description. (The drop-down window
// itself comes with the list edit.)
class TCmSpockList : public QObject
{
    Q_OBJECT

public:
    explicit TCmSpockList(TCmSpockCustom *edit);
    ~TCmSpockList() override;

    TCmSpockCustom *Edit() const { return m_edit; }

    QStringList Items() const { return m_items; }
    void SetItems(const QStringList &items) { m_items = items; }
    QStringList Values() const { return m_values; }
    void SetValues(const QStringList &values) { m_values = values; }
    bool MapValues() const { return m_mapValues; }
    void SetMapValues(bool on) { m_mapValues = on; }
    QString Separator() const { return m_separator; }
    void SetSeparator(const QString &separator) { m_separator = separator; }
    int Width() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    // The drop-down's width when Width is 0, as the edit measures it.
    int DropDownWidth() const { return m_width > 0 ? m_width : m_dropDownWidth; }
    void SetDropDownWidth(int width) { m_dropDownWidth = width; }
    int Height() const { return m_height; }
    void SetHeight(int height) { m_height = height; }
    bool TrimValue() const { return m_trimValue; }
    void SetTrimValue(bool on) { m_trimValue = on; }
    TOrvListDataType ListDataType() const { return m_listDataType; }
    void SetListDataType(TOrvListDataType type) { m_listDataType = type; }
    TOrvListDataType MapDataType() const { return m_mapDataType; }
    void SetMapDataType(TOrvListDataType type) { m_mapDataType = type; }

    // The item whose code equals the text, or −1.
    int IndexOfItem(const QString &text) const;
    // The value that equals the text, or −1.
    int IndexOfValue(const QString &text) const;
    // An item's code (the text before the separator) and description (the text after it).
    QString CodeOf(const QString &item) const;
    QString DescriptionOf(const QString &item) const;
    bool CodeEquals(const QString &code, const QString &text) const;

    bool DroppedDown() const { return m_droppedDown; }
    void DropDown();
    void CloseUp();

    // On every text change of the edit: its panel shows the description of the matching item.
    void Synchronize();

private:
    TCmSpockCustom *m_edit;
    QStringList m_items;
    QStringList m_values;
    bool m_mapValues = false;
    bool m_droppedDown = false;
    QString m_separator;
    int m_width = 0;
    int m_dropDownWidth = 0;
    int m_height = 43;
    bool m_trimValue = true;
    TOrvListDataType m_listDataType = stString;
    TOrvListDataType m_mapDataType = stString;
};
