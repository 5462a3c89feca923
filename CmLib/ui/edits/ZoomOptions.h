#pragma once

#include <QtCore/QPointer>

class TCmLabel;

namespace orv {
class DataSource;
}

// Where a label's zoom window takes its fields from, and whether a click opens it (which
// excludes the label's locating: enabling one turns the other off).
class TZoomOptions
{
public:
    explicit TZoomOptions(TCmLabel *label) : m_label(label) {}
    virtual ~TZoomOptions() = default;

    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool on);
    orv::DataSource *DataSource() const;
    void SetDataSource(orv::DataSource *source);

private:
    TCmLabel *m_label;
    bool m_enabled = false;
    QPointer<orv::DataSource> m_dataSource;
};
