#pragma once

#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace orv::test {

// How a program a test starts treats the memory it frees, told by the program itself as it
// ends (HeapProbe.c, preloaded into it): "mapped returned" under the C library's defaults,
// where a large block goes back to the system at its free and freed memory at the heap's top
// is given back. Nothing when the program did not end by returning from main or calling exit.
class HeapProbe
{
public:
    void addTo(QProcessEnvironment &environment) const
    {
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ORV_HEAP_PROBE_LIBRARY));
        environment.insert(QStringLiteral("ORV_HEAP_PROBE_OUT"), file());
    }

    QString verdict() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
    }

private:
    QString file() const { return m_dir.filePath(QStringLiteral("heap")); }

    QTemporaryDir m_dir;
};

} // namespace orv::test
