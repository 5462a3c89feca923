/*
 * Indexes a folder's bitmaps by the number in their names, once, so that find() is only a hash
 * lookup.
 */
#include "conduit/SignatureFiles.h"

#include "platform/rtl/StrConvert.h"

#include <QtCore/QDir>

namespace orv::voda {

SignatureFiles::SignatureFiles(const QString &folder)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    m_count = int(names.size());
    for (const QString &name : names) {
        const int position = positionOf(name);
        // Names come sorted, so of "01.bmp" and "1.bmp" the first is kept; names that are no
        // number share the key -1.
        if (!m_byPosition.contains(position))
            m_byPosition.insert(position, QDir(folder).filePath(name));
    }
}

QString SignatureFiles::find(int position) const
{
    return m_byPosition.value(position);
}

int SignatureFiles::positionOf(const QString &fileName)
{
    const QString digits = fileName.toLower().remove(QStringLiteral(".bmp"));
    bool ok = !digits.isEmpty();
    // isDigit() also accepts the digits of other scripts; the limit leaves only ASCII ones.
    for (QChar c : digits)
        ok = ok && c.isDigit() && c.unicode() < 128;
    return ok ? strToIntDef(digits, -1) : -1;
}

} // namespace orv::voda
