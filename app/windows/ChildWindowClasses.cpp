/*
 * Holds the shared set in a function-local static, built on the first call.
 */
#include "app/windows/ChildWindowClasses.h"

ChildWindowClasses &childWindowClasses()
{
    static ChildWindowClasses classes;
    return classes;
}
