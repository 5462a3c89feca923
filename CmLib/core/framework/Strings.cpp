/*
 * Builds the shared operations of a string list on the virtual count, get, object, insert and
 * clear, so a descendant supplies little more than storage. setText and the copying calls clear
 * first where they replace, then send each entry through the virtual add, so a list with its own
 * placement rule keeps it.
 */
#include "CmLib/core/framework/Strings.h"

#include "platform/rtl/Exception.h"

namespace orv {

int Strings::add(const QString &text, QObject *object)
{
    const int index = count();
    insert(index, text, object);
    return index;
}

int Strings::indexOf(const QString &text) const
{
    for (int i = 0; i < count(); ++i)
        if (get(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Strings::indexOfObject(const QObject *object) const
{
    for (int i = 0; i < count(); ++i)
        if (this->object(i) == object)
            return i;
    return -1;
}

QString Strings::text() const
{
    QString result;
    for (int i = 0; i < count(); ++i)
        result += get(i) + QStringLiteral("\r\n");
    return result;
}

void Strings::setText(QStringView text)
{
    clear();
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text = text.left(nul);
    // "a", CR LF, LF, "b" gives three entries: "a", an empty one and "b". A break at the very end
    // adds no empty entry.
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        add(text.mid(pos, end - pos).toString());
        pos = end;
        if (pos < text.size() && text[pos] == u'\r')
            ++pos;
        if (pos < text.size() && text[pos] == u'\n')
            ++pos;
    }
}

void Strings::addStrings(const Strings &source)
{
    if (&source == this) {
        // The count is fixed beforehand because add can lengthen this same list and a live count
        // would then never be reached.
        const int n = count();
        for (int i = 0; i < n; ++i)
            add(get(i), object(i));
        return;
    }
    for (int i = 0; i < source.count(); ++i)
        add(source.get(i), source.object(i));
}

void Strings::assign(const Strings &source)
{
    if (&source == this)
        return;
    clear();
    addStrings(source);
}

void Strings::checkIndex(int index, bool allowEnd) const
{
    if (index < 0 || index > count() || (index == count() && !allowEnd))
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace orv
