#include "CmLib/ui/common/CmFonts.h"

#include <QtCore/QStringList>

#include <cmath>

namespace orv::ui {

namespace {

struct Substitute
{
    const char *windowsFace;
    const char *face;
};

// Liberation Sans keeps the proportions of the Windows sans faces; Liberation Mono those of
// the fixed ones.
constexpr Substitute Substitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Verdana", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

} // namespace

void installFontSubstitutes()
{
    static const bool installed = [] {
        for (const Substitute &s : Substitutes)
            QFont::insertSubstitution(QString::fromLatin1(s.windowsFace), QString::fromLatin1(s.face));
        return true;
    }();
    (void)installed;
}

QFont vclFont(const QString &name, int height, bool bold, bool italic, bool underline)
{
    installFontSubstitutes();
    QFont font(name);
    // A positive height counts the cell, whose internal leading is about a fifth of it.
    const int pixels = height < 0 ? -height : std::max(1, int(std::lround(height * 0.8)));
    // In points, so that what scales a font (Qt's own page previews do) has a size to scale;
    // at the layouts' 96 dpi it is the same number of pixels.
    font.setPointSizeF(pixels * 72.0 / 96.0);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QFont defaultFont()
{
    return vclFont(QStringLiteral("MS Sans Serif"), -11);
}

int heightOfPointSize(int size)
{
    return -int(std::lround(size * 96.0 / 72.0));
}

} // namespace orv::ui
