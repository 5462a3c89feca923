#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <array>
#include <functional>

// The "Change HotSync Action" dialog as a component: the conduit's name, the option shown
// selected (and, after a confirmed dialog, the one chosen), the two optional buttons, which
// options may be chosen and whether the user ticked "Set as Default".
class TpfgHotSyncActionDialog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ConduitName MEMBER ConduitName)
    Q_PROPERTY(int ActionIndex MEMBER ActionIndex)
    Q_PROPERTY(QString BtnAboutCaption MEMBER BtnAboutCaption)
    Q_PROPERTY(QString BtnDataCaption MEMBER BtnDataCaption)
public:
    explicit TpfgHotSyncActionDialog(QObject *owner = nullptr) : QObject(owner) {}

    // Options in index order: synchronise the files, desktop overwrites handheld, handheld
    // overwrites desktop, do nothing.
    enum Option { SyncFiles, PCtoHH, HHtoPC, DoNothing };

    QString ConduitName;
    int ActionIndex = SyncFiles;
    QString BtnAboutCaption = QStringLiteral("About");
    std::function<void()> OnBtnAboutClick;
    QString BtnDataCaption = QStringLiteral("Data settings");
    std::function<void()> OnBtnDataClick;
    std::array<bool, 4> ActionEnabled{true, true, true, true};
    bool SetAsDefault = false;   // the box's state after a confirmed dialog

    // Shows the form; true when confirmed. A cancel leaves every property as it was.
    bool Execute();
};
