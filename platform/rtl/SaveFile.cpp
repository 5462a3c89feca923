#include "platform/rtl/SaveFile.h"

#include <QtCore/QSaveFile>

namespace orv {

bool saveFile(const QString &fileName, QByteArrayView data, QString *error)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        const bool whole = file.write(data.data(), data.size()) == data.size() && file.flush()
                           && file.error() == QFileDevice::NoError;
        if (!whole)
            file.cancelWriting();
        if (file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace orv
