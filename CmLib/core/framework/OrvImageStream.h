#pragma once

#include <QtCore/QString>

class QByteArray;

// Replaces the JPEG (".JPG", ".JPEG"), PNG or GIF picture held in the bytes by the same
// picture as a Windows bitmap file; any other extension leaves the bytes as they are. A
// damaged picture raises EOrvException and leaves the bytes unchanged.
void OrvImageStreamToBitmap(QByteArray &stream, const QString &extension);
