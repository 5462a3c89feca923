/*
 * Reads the server's XML list of programs and tests file names. Every child of the root counts as
 * one program, whatever the root and the child are called; inside it the elements named in Fields
 * are taken and others skipped. A missing element leaves its string empty, and a repeated one
 * overwrites the earlier value.
 */
#include "auto/ProgramList.h"

#include "platform/rtl/Exception.h"

#include <QtCore/QXmlStreamReader>

namespace {

struct FieldElement
{
    const char16_t *name;
    QString ProgramListing::*field;
};

constexpr FieldElement Fields[] = {
    {u"nome", &ProgramListing::ModuleName},
    {u"versao", &ProgramListing::Version},
    {u"executavel", &ProgramListing::Executable},
    {u"url1", &ProgramListing::Url},
};

// The text of the element's first child node (empty when that is not text); the reader
// ends on the element's end.
QString firstChildText(QXmlStreamReader &xml)
{
    QString text;
    auto token = xml.readNext();
    if (token == QXmlStreamReader::Characters)
        text = xml.text().toString();
    // Skipping a nested element consumes its end too, so the end that stops the loop is the
    // field's own. With ABC, a nested element and then DE inside nome, the text is ABC.
    while (token != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (token == QXmlStreamReader::StartElement)
            xml.skipCurrentElement();
        token = xml.readNext();
    }
    return text;
}

ProgramListing readProgram(QXmlStreamReader &xml)
{
    ProgramListing program;
    while (xml.readNextStartElement()) {
        bool known = false;
        for (const FieldElement &f : Fields) {
            if (xml.name() == QStringView(f.name)) {
                program.*f.field = firstChildText(xml);
                known = true;
                break;
            }
        }
        if (!known)
            xml.skipCurrentElement();
    }
    return program;
}

} // namespace

QList<ProgramListing> ParseProgramList(const QByteArray &reply)
{
    QList<ProgramListing> programs;
    QXmlStreamReader xml(reply);
    if (xml.readNextStartElement()) {
        while (xml.readNextStartElement())
            programs.append(readProgram(xml));
    }
    // One error met while reading loses the whole list: programs read before it are not returned,
    // so a cut-short reply is not taken for a shorter list.
    if (xml.hasError())
        throw orv::Exception(QStringLiteral("A lista de atualizações recebida do servidor não pôde ser lida "
                                            "(linha %1, coluna %2): %3")
                                 .arg(xml.lineNumber()).arg(xml.columnNumber()).arg(xml.errorString()));
    return programs;
}

bool IsBareFileName(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    // app.exe passes; ..\app.exe and C:app.exe do not.
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
