#include "CmSpockList.h"

#include "CmPanel.h"
#include "CmSpockCustom.h"
#include "StrConvert.h"

namespace {

int integerOf(const QString &text)
{
    return orv::strToIntDef(text.trimmed(), 0);
}

} // namespace

TCmSpockList::TCmSpockList(TCmSpockCustom *edit) : QObject(edit), m_edit(edit)
{
}

TCmSpockList::~TCmSpockList() = default;

QString TCmSpockList::CodeOf(const QString &item) const
{
    if (m_separator.trimmed().isEmpty())
        return item;
    const qsizetype at = item.indexOf(m_separator);
    // An item without the separator has an empty code.
    return at < 0 ? QString() : item.left(at);
}

QString TCmSpockList::DescriptionOf(const QString &item) const
{
    const qsizetype at = m_separator.isEmpty() ? -1 : item.indexOf(m_separator);
    return at < 0 ? QString() : item.mid(at + m_separator.size());
}

bool TCmSpockList::CodeEquals(const QString &code, const QString &text) const
{
    if (m_listDataType == stInteger)
        return integerOf(code) == integerOf(text);
    return m_trimValue ? code.trimmed() == text.trimmed() : code == text;
}

int TCmSpockList::IndexOfItem(const QString &text) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (CodeEquals(CodeOf(m_items[i]), text))
            return i;
    return -1;
}

int TCmSpockList::IndexOfValue(const QString &text) const
{
    for (int i = 0; i < m_values.size(); ++i) {
        const bool equal = m_mapDataType == stInteger ? integerOf(m_values[i]) == integerOf(text)
                                                      : m_values[i].compare(text, Qt::CaseInsensitive) == 0;
        if (equal)
            return i;
    }
    return -1;
}

void TCmSpockList::DropDown()
{
    m_droppedDown = true;
}

void TCmSpockList::CloseUp()
{
    if (!m_droppedDown)
        return;
    m_droppedDown = false;
    if (m_edit->OnCloseUp) {
        try {
            m_edit->OnCloseUp(m_edit);
        } catch (const std::exception &) {
            // An error of the close-up handler is ignored.
        }
    }
}

void TCmSpockList::Synchronize()
{
    const QString text = m_edit->Text();
    int match = -1;
    for (int i = 0; i < m_items.size() && match < 0; ++i) {
        const qsizetype at = m_items[i].indexOf(m_separator);
        if (at >= 0 && CodeEquals(m_items[i].left(at), text))
            match = i;
    }
    if (TCmPanel *panel = m_edit->CmPanel())
        panel->SetCaption(match >= 0 && !text.isEmpty() ? DescriptionOf(m_items[match]) : QString());
}
