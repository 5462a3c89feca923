#pragma once

#include <QtWidgets/QListWidget>

class QObject;
class TCommonProperties;

// The list box: lines of text, each with an object it carries (the caller's, not owned), a
// fixed item height, and the selected line (-1 when none).
class TCmListBox : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)

public:
    explicit TCmListBox(QWidget *parent = nullptr);
    ~TCmListBox() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    int AddObject(const QString &text, QObject *object);
    QString Item(int index) const;
    QObject *Object(int index) const;
    int Count() const { return count(); }
    void Clear() { clear(); }

    int ItemIndex() const;
    void SetItemIndex(int index);
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height);

private:
    TCommonProperties *m_commonProperties;
    int m_itemHeight = 13;
};
