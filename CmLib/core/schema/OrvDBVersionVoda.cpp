#include "OrvDBVersionVoda.h"

TOrvDBVersionVoda::TOrvDBVersionVoda(QObject *owner)
    : TOrvDBVersionCommon(owner)
{
    LoadScriptResources(QStringLiteral("VODA"), 1);
}
