#pragma once

#include "CmLib/core/framework/OrvTypes.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/controls/CmListBox.h"
#include "CmLib/ui/edits/CmSpockForm.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

class QKeyEvent;
class TCmSpockCustom;

// The items of a list edit: each a code and a description joined by the separator ("1 - CEP"
// with " - "); with MapValues the field stores the value at the same index instead of the
// code. The edit holds the code and its panel shows the description; Ctrl+Enter or the speed
// button drops the list down under the edit.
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
    // Puts an item text into the edit (the list's selected item for SelectedItem), then closes
    // the list when asked.
    static const QString SelectedItem;
    void SelectItem(const QString &text, bool close);

    // On every text change of the edit: the open list selects the matching item and the panel
    // shows its description.
    void Synchronize();

    // The drop-down window's calls: a key of the edit while the list is open (true: the list
    // took it), and the window closed by Qt (a press outside it, the window deactivated).
    bool EditKeyDown(QKeyEvent *event);
    void ClosedFromOutside();

    // The open list, for tests and the window's arrow rules; none while closed.
    TCmListBox *ListBox() const { return m_listBox; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool editMessage(QEvent *event);

    TCmSpockCustom *m_edit;
    QStringList m_items;
    QStringList m_values;
    bool m_mapValues = false;
    bool m_droppedDown = false;
    QPointer<TCmSpockForm> m_form;
    QPointer<TCmListBox> m_listBox;
    const QObject *m_listBoxWatched = nullptr;
    const QObject *m_listViewportWatched = nullptr;
    QString m_separator;
    int m_width = 0;
    int m_dropDownWidth = 0;
    int m_height = 43;
    QString m_textBeforeDropDown;
    bool m_trimValue = true;
    bool m_mouseDown = false;
    TCommonProperties::TListenerRegistration *m_listener = nullptr;
    TOrvListDataType m_listDataType = stString;
    TOrvListDataType m_mapDataType = stString;
};
