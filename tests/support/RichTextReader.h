#pragma once

#include <QtCore/QString>

namespace orv::test {

// A rich-text file as another program reads it: Debian's unrtf (installed by
// scripts/install-deps) turns it into HTML, which a QTextDocument can take to look at the
// texts and their fonts, sizes, styles and colours. A file unrtf refuses fails the test that
// reads it, with unrtf's message.
struct RichText {
    QString html;
    QString error;  // empty when the file was read
};

RichText readRichText(const QString &path);

} // namespace orv::test
