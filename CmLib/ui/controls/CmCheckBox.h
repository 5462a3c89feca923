#pragma once

#include "CmLib/ui/common/CmTypes.h"

#include <QtWidgets/QCheckBox>

#include <memory>

class TCmFieldDataLink;
class TCommonProperties;

namespace orv {
class DataSource;
class Field;
} // namespace orv

// The check box. Unbound it is a plain check box; bound to a text field it shows and writes a
// yes/no value kept inside the field: DataLength characters from position OffSet hold
// ValueForTrue or ValueForFalse ("T"/"F" by default) and the rest of the field's text stays,
// so several check boxes can share one field, each its own slice. Bound to a Boolean field it
// shows and writes the Boolean itself.
class TCmCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Checked READ isChecked WRITE SetChecked)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(int OffSet READ OffSet WRITE SetOffSet)
    Q_PROPERTY(int DataLength READ DataLength WRITE SetDataLength)
    Q_PROPERTY(QString ValueForTrue READ ValueForTrue WRITE SetValueForTrue)
    Q_PROPERTY(QString ValueForFalse READ ValueForFalse WRITE SetValueForFalse)
    Q_PROPERTY(bool CaseSensitive READ CaseSensitive WRITE SetCaseSensitive)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)

public:
    explicit TCmCheckBox(QWidget *parent = nullptr);
    ~TCmCheckBox() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }
    TCmFieldDataLink *DataLink() const { return m_dataLink.get(); }

    QString DataField() const;
    void SetDataField(const QString &name);
    orv::DataSource *DataSource() const;
    void SetDataSource(orv::DataSource *source);
    int OffSet() const { return m_offSet; }
    void SetOffSet(int offSet) { m_offSet = std::max(1, offSet); }
    int DataLength() const { return m_dataLength; }
    void SetDataLength(int length) { m_dataLength = std::max(1, length); }
    // Only the first DataLength characters count.
    QString ValueForTrue() const { return m_valueForTrue.left(m_dataLength); }
    void SetValueForTrue(const QString &value) { m_valueForTrue = value.left(m_dataLength); }
    QString ValueForFalse() const { return m_valueForFalse.left(m_dataLength); }
    void SetValueForFalse(const QString &value) { m_valueForFalse = value.left(m_dataLength); }
    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool on) { m_caseSensitive = on; }
    bool AllowGrayed() const { return isTristate(); }
    void SetAllowGrayed(bool on) { setTristate(on); }

    TCheckBoxState State() const;
    void SetState(TCheckBoxState state);
    // From code: only unbound, or bound to an open dataset.
    void SetChecked(bool checked);

protected:
    void nextCheckState() override;

private:
    bool isBound() const;
    void check(const orv::Field *field) const;
    QString fieldText(const orv::Field *field) const;
    void readField();
    void writeField();

    TCommonProperties *m_commonProperties;
    std::unique_ptr<TCmFieldDataLink> m_dataLink;
    int m_offSet = 1;
    int m_dataLength = 1;
    QString m_valueForTrue = QStringLiteral("T");
    QString m_valueForFalse = QStringLiteral("F");
    bool m_caseSensitive = false;
};

using TOrvCheckBox = TCmCheckBox;
