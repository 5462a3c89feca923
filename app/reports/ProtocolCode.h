#pragma once

#include <QtCore/QString>

// The protocol number as six digits with two modulo-11 check digits (eight digits).
QString BuildProtocolCode(const QString &number);

// The code as it is printed and encoded: a hyphen before the check digits ("000001-91").
QString PrintedProtocolCode(int number);
