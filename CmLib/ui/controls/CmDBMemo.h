#pragma once

#include "CmLib/ui/common/CmTypes.h"

#include <QtWidgets/QPlainTextEdit>

#include <memory>

class TCmFieldDataLink;
class TCommonProperties;

namespace orv {
class DataSource;
}

// The data-aware memo: shows a field's text and writes it back; typing starts editing the
// record, and the record takes the text when the memo loses the focus.
class TCmDBMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)

public:
    explicit TCmDBMemo(QWidget *parent = nullptr);
    ~TCmDBMemo() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }
    TCmFieldDataLink *DataLink() const { return m_dataLink.get(); }

    QString DataField() const;
    void SetDataField(const QString &name);
    orv::DataSource *DataSource() const;
    void SetDataSource(orv::DataSource *source);
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase charCase) { m_charCase = charCase; }

    // The text with CR LF between its lines, as the field keeps it.
    QString Text() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *) const override { return false; }

private:
    void setEditable(bool on);
    void dataChange();
    void updateData();

    TCommonProperties *m_commonProperties;
    std::unique_ptr<TCmFieldDataLink> m_dataLink;
    TEditCharCase m_charCase = ecNormal;
    int m_updating = 0;
};
