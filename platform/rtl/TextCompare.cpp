#include "platform/rtl/TextCompare.h"

#include <QtCore/QCollator>
#include <QtCore/QLocale>

namespace orv {

int compareTextWithoutCase(const QString &a, const QString &b)
{
    // A collator is not shared between threads.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

} // namespace orv
