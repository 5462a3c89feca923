#pragma once

#include <QtCore/QString>

#include <array>
#include <functional>

// What the "Change HotSync Action" form shows and answers, apart from its widgets: the four
// options (which may be chosen, which is checked), the group caption, the two optional
// buttons and the set-as-default box. The form's own operations on the options live here,
// so that every way of showing the form keeps the same rules.
struct TpfgHotSyncActionOptions
{
    static constexpr int kOptionCount = 4;
    // The laid-out caption of the group box.
    static QString GroupCaptionLayout() { return QStringLiteral("HotSync Action for "); }

    QString groupCaption = GroupCaptionLayout();
    std::array<bool, kOptionCount> enabled{true, true, true, true};
    int checked = -1;                    // none in the layout
    bool setAsDefault = false;
    QString dataCaption;                 // the data-settings button shows when onData is set
    std::function<void()> onData;
    QString aboutCaption;
    std::function<void()> onAbout;

    // Index outside 0..3 raises "Invalid index to ActionEnabled property".
    void SetActionEnabled(int index, bool on);
    // The first checked option; -1 when none is.
    int GetActionIndex() const;
    // The option when it is enabled, else the first enabled one; nothing when none is.
    void SetActionIndex(int index);

    // Shows the form modally; true when confirmed with OK. The host installs how (the
    // window, or a scripted answer in tests); none installed answers as a cancel.
    using Presenter = std::function<bool(TpfgHotSyncActionOptions &form)>;
    static void InstallPresenter(Presenter presenter);
    bool ShowModal();
};
