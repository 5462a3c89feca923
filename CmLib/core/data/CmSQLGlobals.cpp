/*
 * Holds the session's dataset list and working date, and turns a new date into a caption suffix
 * before calling the installed broadcast function. The current globals and that function are
 * process-wide; the QPointer makes Current return null once the globals it names are destroyed.
 */
#include "CmLib/core/data/CmSQLGlobals.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/DataAtual.h"
#include "platform/rtl/FormatDateTime.h"

#include <QtCore/QPointer>

namespace {

QPointer<TCmSQLGlobals> current;
std::function<void()> captionBroadcast;

} // namespace

TCmSQLGlobals::TCmSQLGlobals(QObject *owner)
    : QObject(owner)
    , m_dataAtual(new TDataAtual(this))
{
}

TCmSQLGlobals::~TCmSQLGlobals()
{
    // The datasets are not ours; they only forget us.
    const auto dataSets = m_dataSets;
    // The loop walks a copy, so a dataset that unregistered itself in answer could not disturb it.
    for (TCmDataSet *dataSet : dataSets)
        dataSet->GlobalsDestroyed(this);
}

void TCmSQLGlobals::RegisterDataSet(TCmDataSet *dataSet)
{
    if (!m_dataSets.contains(dataSet))
        m_dataSets.append(dataSet);
}

void TCmSQLGlobals::UnregisterDataSet(TCmDataSet *dataSet)
{
    m_dataSets.removeAll(dataSet);
}

void TCmSQLGlobals::Broadcast()
{
    // Cleared first so that a date of 0 or less leaves no suffix from the previous one.
    CaptionSuffix.clear();
    const double data = m_dataAtual->Data();
    if (data > 0)
        CaptionSuffix = QStringLiteral(" - (") + orv::formatDateTime(m_dataAtual->Mascara(), data) + QLatin1Char(')');
    if (captionBroadcast)
        captionBroadcast();
}

TCmSQLGlobals *TCmSQLGlobals::Current()
{
    return current;
}

void TCmSQLGlobals::SetCurrent(TCmSQLGlobals *globals)
{
    current = globals;
}

void TCmSQLGlobals::SetCaptionBroadcast(std::function<void()> broadcast)
{
    captionBroadcast = std::move(broadcast);
}
