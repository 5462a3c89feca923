#pragma once

#include "platform/db/DataLink.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QObject;

// The field data link of the data-aware edits, labels and panels: it follows one field of a
// data source's dataset and tells its control when the record is shown, when editing starts
// and stops, and when the value must be written back.
class TCmFieldDataLink : public orv::DataLink
{
public:
    using Callback = std::function<void()>;

    TCmFieldDataLink() = default;

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    orv::Field *Field() const { return m_field; }
    bool Editing() const { return m_editing; }
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    void Modify() { m_modified = true; }
    QObject *Control() const { return m_control; }
    void SetControl(QObject *control) { m_control = control; }

    Callback OnDataChange;
    Callback OnDataSetChanged;
    Callback OnUpdateData;
    Callback OnEditingChange;
    Callback OnDataSetScrolled;
    Callback OnActiveChange;

    // Not read-only, a field bound, and the field can be changed.
    bool CanModify() const;
    // Asks the data source to edit; true when the dataset now edits or inserts.
    bool Edit();
    // Announces the record again (the control shows the field's value afresh).
    void Reset();
    // Writes this link's pending change into its field now (the other links of the dataset
    // keep theirs until the record is posted); the link does not hear its own write.
    void UpdateRecord();

protected:
    virtual void UpdateField();
    virtual void SetField(orv::Field *field);
    virtual void SetEditing(bool editing);

    void activeChanged() override;
    void editingChanged() override;
    void recordChanged(orv::Field *field) override;
    void dataSetChanged() override;
    void dataSetScrolled() override;
    void layoutChanged() override;
    void updateData() override;
    bool focusControl(orv::Field *field) override;

private:
    QString m_fieldName;
    orv::Field *m_field = nullptr;
    bool m_editing = false;
    bool m_modified = false;
    bool m_writing = false;
    QPointer<QObject> m_control;
};
