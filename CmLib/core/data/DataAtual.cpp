#include "CmLib/core/data/DataAtual.h"

#include "CmLib/core/data/CmSQLGlobals.h"
#include "platform/rtl/DateTime.h"

#include <QtCore/QDate>

TDataAtual::TDataAtual(TCmSQLGlobals *globals)
    : QObject(globals)
    , m_globals(globals)
    , m_data(orv::today())
{
}

quint16 TDataAtual::Dia() const { return quint16(orv::toQDate(m_data).day()); }
quint16 TDataAtual::Mes() const { return quint16(orv::toQDate(m_data).month()); }
quint16 TDataAtual::Ano() const { return quint16(orv::toQDate(m_data).year()); }

void TDataAtual::setPart(int day, int month, int year)
{
    // A date that does not exist (31 in a 30-day month, day 0) leaves the date as it was;
    // the windows hear of it all the same.
    if (QDate::isValid(year, month, day))
        m_data = orv::encodeDate(year, month, day);
    m_globals->Broadcast();
}

void TDataAtual::SetDia(quint16 day)
{
    const QDate date = orv::toQDate(m_data);
    setPart(day, date.month(), date.year());
}

void TDataAtual::SetMes(quint16 month)
{
    const QDate date = orv::toQDate(m_data);
    setPart(date.day(), month, date.year());
}

void TDataAtual::SetAno(quint16 year)
{
    const QDate date = orv::toQDate(m_data);
    setPart(date.day(), date.month(), year);
}

void TDataAtual::SetData(double value)
{
    m_data = value;
    m_globals->Broadcast();
}
