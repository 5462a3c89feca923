#include "ChildWindowClasses.h"

ChildWindowClasses &childWindowClasses()
{
    static ChildWindowClasses classes;
    return classes;
}
