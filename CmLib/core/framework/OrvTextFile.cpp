#include "CmLib/core/framework/OrvTextFile.h"

#include "CmLib/core/framework/IOrvStrings.h"
#include "CmLib/core/framework/OrvException.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QFile>
#include <QtCore/QStringDecoder>

#include <cstdlib>

namespace {

struct ByteOrderMark
{
    TOrvTextFile::Encoding encoding;
    QByteArrayView mark;
};

// Checked in this order; no mark means Windows-1252 text.
const ByteOrderMark marks[] = {
    {TOrvTextFile::Utf16LE, QByteArrayView("\xFF\xFE", 2)},
    {TOrvTextFile::Utf16BE, QByteArrayView("\xFE\xFF", 2)},
    {TOrvTextFile::Utf8, QByteArrayView("\xEF\xBB\xBF", 3)},
};

qsizetype markLength(TOrvTextFile::Encoding encoding)
{
    for (const ByteOrderMark &m : marks)
        if (m.encoding == encoding)
            return m.mark.size();
    return 0;
}

// Line breaks as the string list splits them (CR LF, CR or LF), each written as CR LF, so
// that the list's text and this one have the same length when every line arrived.
QString normalizeLineBreaks(QStringView text)
{
    QString result;
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            result += QStringLiteral("\r\n");
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

TOrvTextFile::TOrvTextFile(std::shared_ptr<IOrvStrings> strings)
    : m_strings(std::move(strings))
{
}

QString TOrvTextFile::GetText() const
{
    return m_strings->GetText();
}

void TOrvTextFile::SetText(const QString &text)
{
    m_strings->SetText(text);
}

TOrvTextFile::Encoding TOrvTextFile::detect(const QByteArray &bytes)
{
    for (const ByteOrderMark &m : marks)
        if (bytes.startsWith(m.mark))
            return m.encoding;
    return Ansi;
}

std::optional<QString> TOrvTextFile::decode(const QByteArray &bytes, qsizetype offset, Encoding encoding)
{
    const QByteArrayView data = QByteArrayView(bytes).sliced(offset);
    switch (encoding) {
    case Utf16LE:
    case Utf16BE: {
        if (data.size() % 2 != 0)
            return std::nullopt;
        QString text(data.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto first = static_cast<unsigned char>(data[2 * i]);
            const auto second = static_cast<unsigned char>(data[2 * i + 1]);
            text[i] = encoding == Utf16LE ? QChar(char16_t(first | second << 8))
                                          : QChar(char16_t(first << 8 | second));
        }
        return text;
    }
    case Utf8: {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(data);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }
    case Ansi:
        return orv::fromWindows1252(data);
    }
    return std::nullopt;
}

bool TOrvTextFile::tryLoad(const QByteArray &bytes, qsizetype offset, Encoding encoding, bool exact)
{
    const std::optional<QString> text = decode(bytes, offset, encoding);
    if (!text)
        return false;
    m_strings->SetText(*text);
    // The list stops at a NUL character; a text read with the wrong encoding usually holds
    // one, and then the list comes out shorter. A missing final line break adds 2.
    const qsizetype difference = m_strings->GetText().size() - normalizeLineBreaks(*text).size();
    return exact ? difference == 0 : std::abs(difference) < 3;
}

void TOrvTextFile::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        OrvRaise(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        OrvRaise(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(fileName, file.errorString()));
    file.close();

    // A file with no text, or nothing but its byte-order mark, is an empty list.
    const Encoding marked = detect(bytes);
    if (bytes.size() == markLength(marked)) {
        m_strings->Clear();
        return;
    }
    if (tryLoad(bytes, markLength(marked), marked, false))
        return;
    for (Encoding encoding : {Utf16LE, Utf16BE, Utf8, Ansi})
        if (tryLoad(bytes, 0, encoding, true))
            return;
    OrvRaise(QStringLiteral("File encoding unknown"));
}
