/*
 * Lets a companion leave the control it served; a previous that is null or no CompanionHolder is
 * skipped.
 */
#include "CmLib/ui/common/CompanionHolder.h"

#include <QtCore/QObject>

namespace orv::ui {

void ReleaseFromPrevious(QObject *previous, const QObject *control, const QObject *companion)
{
    if (auto *holder = dynamic_cast<CompanionHolder *>(previous); holder && control != previous)
        holder->ReleaseCompanion(companion);
}

} // namespace orv::ui
