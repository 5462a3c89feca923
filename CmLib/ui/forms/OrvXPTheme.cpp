/*
 * Sets the look of the whole application from one configuration switch and keeps track of the
 * windows given to the theme. Style, palette and font are application-wide, so ApplyTheme draws
 * nothing and only records the window. The singleton holds one shared reference, which Reset
 * drops; the next GetInstance then creates a new object.
 */
#include "CmLib/ui/forms/OrvXPTheme.h"

#include "CmLib/core/framework/IOrvConfigAPI.h"
#include "CmLib/core/framework/IOrvConfigItem.h"
#include "CmLib/core/framework/OrvConfigAPISingleton.h"
#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/CmFonts.h"
#include "platform/rtl/Exception.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QWidget>

using namespace orv::ui;

namespace {

bool themeDisabled()
{
    try {
        return TOrvConfigAPISingleton::GetConfigAPI()->GetDisableThemeManager()->GetValue();
    } catch (const orv::Exception &) {
        // A program without connection.ini (a test, a tool) keeps the default: themed.
        return false;
    }
}

// The classic colours for every widget, Qt's own included (message boxes, file dialogs).
QPalette classicPalette()
{
    QPalette palette;
    // Active and Inactive get the same colour, so a selection looks the same when its window loses
    // focus. Roles given one colour twice do not change when disabled, while texts given
    // clGrayText do.
    auto set = [&](QPalette::ColorRole role, TColor color, TColor disabled) {
        palette.setColor(QPalette::Active, role, toQColor(color));
        palette.setColor(QPalette::Inactive, role, toQColor(color));
        palette.setColor(QPalette::Disabled, role, toQColor(disabled));
    };
    set(QPalette::Window, clBtnFace, clBtnFace);
    set(QPalette::WindowText, clWindowText, clGrayText);
    set(QPalette::Base, clWindow, clBtnFace);
    set(QPalette::AlternateBase, clBtnFace, clBtnFace);
    set(QPalette::Text, clWindowText, clGrayText);
    set(QPalette::Button, clBtnFace, clBtnFace);
    set(QPalette::ButtonText, clBtnText, clGrayText);
    set(QPalette::Highlight, clHighlight, clBtnShadow);
    set(QPalette::HighlightedText, clHighlightText, clHighlightText);
    set(QPalette::Light, clBtnHighlight, clBtnHighlight);
    set(QPalette::Midlight, cl3DLight, cl3DLight);
    set(QPalette::Mid, clBtnShadow, clBtnShadow);
    set(QPalette::Dark, clBtnShadow, clBtnShadow);
    set(QPalette::Shadow, cl3DDkShadow, cl3DDkShadow);
    set(QPalette::ToolTipBase, clInfoBk, clInfoBk);
    set(QPalette::ToolTipText, clInfoText, clInfoText);
    set(QPalette::PlaceholderText, clGrayText, clGrayText);
    return palette;
}

} // namespace

TOrvXPTheme::TOrvXPTheme() = default;

TOrvXPTheme::~TOrvXPTheme()
{
    m_windows.clear();
}

void TOrvXPTheme::Initialize()
{
    m_themed = !themeDisabled();
    // The style goes first, because setting one can bring in its own standard palette, and the
    // classic one has to prevail. QApplication takes ownership of the created style.
    QApplication::setStyle(QStyleFactory::create(m_themed ? QStringLiteral("Fusion") : QStringLiteral("Windows")));
    QApplication::setPalette(classicPalette());
    QApplication::setFont(defaultFont());
}

void TOrvXPTheme::ApplyTheme(QWidget *window)
{
    if (m_themed && window)
        m_windows.append(window);
}

// Destroyed windows stay in the list as null pointers, so its length is not the answer: three
// recorded and one destroyed count as two.
int TOrvXPTheme::ThemedWindowCount() const
{
    return int(std::count_if(m_windows.begin(), m_windows.end(), [](const QPointer<QWidget> &w) { return !w.isNull(); }));
}

namespace {

std::shared_ptr<TOrvXPTheme> &instance()
{
    static std::shared_ptr<TOrvXPTheme> theme;
    return theme;
}

} // namespace

std::shared_ptr<TOrvXPTheme> TOrvXPThemeSingleton::GetInstance()
{
    if (!instance())
        instance() = orv::create<TOrvXPTheme>(nullptr);
    return instance();
}

// Callers still holding the old shared pointer keep that object alive.
void TOrvXPThemeSingleton::Reset()
{
    instance().reset();
}
