#pragma once

#include <QtCore/QObject>

class TCmSQLGlobals;

// The working date of the session ("data atual") and its display mask. Setting the day,
// month, year or the date broadcasts the change to the windows; the mask does not.
class TDataAtual : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint16 Dia READ Dia WRITE SetDia)
    Q_PROPERTY(quint16 Mes READ Mes WRITE SetMes)
    Q_PROPERTY(quint16 Ano READ Ano WRITE SetAno)
    Q_PROPERTY(double Data READ Data WRITE SetData)
    Q_PROPERTY(QString Mascara READ Mascara WRITE SetMascara)

public:
    explicit TDataAtual(TCmSQLGlobals *globals);

    quint16 Dia() const;
    quint16 Mes() const;
    quint16 Ano() const;
    void SetDia(quint16 day);
    void SetMes(quint16 month);
    void SetAno(quint16 year);
    // A day count from 30/12/1899.
    double Data() const { return m_data; }
    void SetData(double value);
    QString Mascara() const { return m_mascara; }
    void SetMascara(const QString &mask) { m_mascara = mask.left(255); }

private:
    void setPart(int day, int month, int year);

    TCmSQLGlobals *m_globals;
    double m_data;
    QString m_mascara = QStringLiteral("dd/mm/yyyy");
};
