/*
 * Binds the raise functions without a class argument to EOrvException. The explicit template
 * argument matters: without it the call would choose the same plain function again and recurse.
 */
#include "CmLib/core/framework/OrvException.h"

void OrvRaise(const QString &text)
{
    OrvRaise<EOrvException>(text);
}

void OrvRaiseFmt(QStringView format, const QVariantList &args)
{
    OrvRaiseFmt<EOrvException>(format, args);
}
