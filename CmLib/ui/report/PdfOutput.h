#pragma once

#include "CmLib/ui/report/PageStream.h"
#include "CmLib/ui/report/PreparedReport.h"

#include <QtCore/QString>

namespace orv::report {

// Writes the pages as a PDF file: A4 whatever the layout says, no margins, vector text,
// 1200 dpi. Success means the whole file was written and put in place (an earlier file of
// the name is replaced only then); error receives the reason of a failure.
bool writePdf(const PageStream &pages, const QString &fileName, QString *error = nullptr,
              const PageProgress &progress = {});

} // namespace orv::report
