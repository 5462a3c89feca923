#include "CmLib/ui/edits/ZoomOptions.h"

#include "CmLib/ui/edits/CmLabel.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

void TZoomOptions::SetEnabled(bool on)
{
    m_enabled = on;
    if (on)
        m_label->SetLocateEnabled(false);
}

orv::DataSource *TZoomOptions::DataSource() const
{
    return m_dataSource;
}

void TZoomOptions::SetDataSource(orv::DataSource *source)
{
    m_dataSource = source;
}
