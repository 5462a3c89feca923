#pragma once

#include "CmLib/ui/report/TextPage.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

namespace orv::report {

// How a text report goes onto the matrix printer's continuous paper.
struct TextLayoutSettings
{
    int pageLength = 30;      // lines per sheet, margins included
    int topMargin = 1;        // blank lines before a page's lines
    QByteArray pageEnd = QByteArray(1, '\x0C');   // sent after every page (form feed)
    bool padPages = false;    // fill every page with line feeds up to pageLength first
    bool condensed = false;   // 17 characters per inch, so 132 columns fit a sheet
};

// The pages of a text report, laid out once: printed as ESC/P bytes or shown as text.
struct TextDocument
{
    QString title;
    TextLayoutSettings settings;
    std::vector<TextPage> pages;

    int pageCount() const { return int(pages.size()); }
    // The pages as the preview shows them: lines without trailing blanks, a line of "-"
    // between pages.
    QString plainText() const;
};

} // namespace orv::report
