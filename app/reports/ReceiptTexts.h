#pragma once

#include <QtCore/QStringList>

// The texts of the receipt that are worked out from the data.

// The authentication text: the lower-case MD5 of the protocol number, in groups of four,
// "xxxx-xxxx-xxxx-xxxx xxxx-xxxx-xxxx-xxxx" (the same digest the signed image carries).
QString ReceiptAuthentication(int protocolNumber);

// A document note as printed lines of at most 128 characters, broken after the last blank,
// hyphen or slash (which is not printed); empty lines print nothing.
QStringList WrapObservationLines(const QString &text);

// The copy label: copy 1 is the client's, copy 2 the office's file; continuation pages say
// "Via" instead of "VIA".
QString CopyLabel(int copy, bool continuation);

// The client's routes: each followed by a carriage return on the first page (one per line),
// by "/" on continuation pages.
QString RoutesText(const QStringList &titles, bool continuation);

