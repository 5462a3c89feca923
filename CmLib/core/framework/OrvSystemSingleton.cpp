/*
 * Keeps one static holder for the whole process, whose factory makes a TOrvSystem and passes it on
 * as IOrvSystem.
 */
#include "CmLib/core/framework/OrvSystemSingleton.h"

#include "CmLib/core/framework/ClassSingleton.h"
#include "CmLib/core/framework/OrvSystem.h"

std::shared_ptr<IOrvSystem> TOrvSystemSingleton::GetSystem()
{
    static orv::ClassSingleton<IOrvSystem> holder(QString(), [] {
        return std::static_pointer_cast<IOrvSystem>(orv::create<TOrvSystem>(nullptr));
    });
    return holder.instance();
}
