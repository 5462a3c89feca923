#include "OrvException.h"

void OrvRaise(const QString &text)
{
    OrvRaise<EOrvException>(text);
}
