#pragma once

class QObject;

namespace orv::ui {

// A control that keeps companions (a label, a description panel, a speed button that serve
// it). A companion that starts serving another control tells the one it served, which lets
// it go if it still holds it: the companion needs to know no more of the control than this.
class CompanionHolder
{
public:
    virtual void ReleaseCompanion(const QObject *companion) = 0;

protected:
    ~CompanionHolder() = default;
};

// A companion that starts serving control tells the one it served before (previous), when
// that one keeps companions and is another control.
void ReleaseFromPrevious(QObject *previous, const QObject *control, const QObject *companion);

} // namespace orv::ui
