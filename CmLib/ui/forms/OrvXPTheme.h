#pragma once

#include "CmLib/core/framework/OrvObject.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

class QWidget;

// The themed drawing every window is handed to right after it is made.
class IOrvXPTheme : public virtual IOrvObject
{
public:
    virtual void ApplyTheme(QWidget *window) = 0;
};

// The theme: unless connection.ini switches it off (DISABLE_THEME_MANAGER in [ORVAPI]), the
// program draws with one fixed Qt style (Fusion) in the classic colours; switched off, with
// Qt's plain "Windows" style. Either way the look is set once, when the first window is made.
class TOrvXPTheme : public TOrvObject, public IOrvXPTheme
{
public:
    TOrvXPTheme();
    ~TOrvXPTheme() override;

    void ApplyTheme(QWidget *window) override;

    // Whether theming is on (a theme manager exists).
    bool Themed() const { return m_themed; }
    int ThemedWindowCount() const;

protected:
    void Initialize() override;

private:
    bool m_themed = false;
    QList<QPointer<QWidget>> m_windows;
};

class TOrvXPThemeSingleton
{
public:
    // The one theme object, made on first use; it lives until the program ends.
    static std::shared_ptr<TOrvXPTheme> GetInstance();
    // Forgets the instance (tests start again with another connection.ini).
    static void Reset();
};
