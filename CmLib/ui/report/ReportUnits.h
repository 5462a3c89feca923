#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

namespace orv::report {

constexpr double millimetresPerInch = 25.4;

// The layouts' "pixels" are pixels of a 96 dpi screen.
constexpr double pixelsToMillimetres(double pixels)
{
    return pixels * millimetresPerInch / 96.0;
}

// Millimetres of a layout to the units of one paint device. Pages are painted in device
// units, never through a scaled painter: scaling would scale point-size fonts too.
class DeviceScale
{
public:
    explicit DeviceScale(double dotsPerInch) : m_perMillimetre(dotsPerInch / millimetresPerInch) {}

    double operator()(double millimetres) const { return millimetres * m_perMillimetre; }
    QPointF operator()(QPointF millimetres) const { return millimetres * m_perMillimetre; }
    QRectF operator()(const QRectF &millimetres) const
    {
        return {millimetres.topLeft() * m_perMillimetre, millimetres.size() * m_perMillimetre};
    }

private:
    double m_perMillimetre;
};

// A4 portrait, in millimetres.
inline QSizeF a4Size()
{
    return {210.0, 297.0};
}

} // namespace orv::report
