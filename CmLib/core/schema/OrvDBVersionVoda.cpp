#include "CmLib/core/schema/OrvDBVersionVoda.h"

// Its own series is part of its layout, there before the module is constructed.
TOrvDBVersionVoda::TOrvDBVersionVoda(QObject *owner, bool bind)
    : TOrvDBVersionCommon(owner, bind)
{
    LoadScriptResources(QStringLiteral("VODA"), 1);
}
