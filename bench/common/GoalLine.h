#pragma once

#include <QtCore/QString>

#include <cstdio>

// The line a benchmark ends a goal with: "goal NAME: MEASURED (target OP VALUE): met" (or
// "not met"), one shape for every benchmark so that scripts can read them alike.
inline QString goalLine(const QString &name, const QString &measured, const QString &target, bool met)
{
    return QStringLiteral("goal %1: %2 (target %3): %4").arg(name, measured, target, met ? u"met" : u"not met");
}

inline void printGoal(const QString &name, const QString &measured, const QString &target, bool met)
{
    std::printf("%s\n", qPrintable(goalLine(name, measured, target, met)));
}
