/*
 * Turning the zoom on switches the label's locating off; turning it off does not bring locating
 * back.
 */
#include "ZoomOptions.h"

#include "CmLabel.h"
#include "DataSet.h"
#include "DataSource.h"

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
