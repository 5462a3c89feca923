/*
 * Takes a FileSaver through open, write and commit in that order; a short write counts as a
 * failure and leaves commit uncalled.
 */
#include "platform/rtl/SaveFile.h"

#include "platform/rtl/FileSaver.h"

namespace orv {

bool saveFile(const QString &fileName, QByteArrayView data, QString *error)
{
    FileSaver file(fileName);
    if (file.open() && file.write(data.data(), data.size()) == data.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace orv
