#pragma once

#include "CmLib/ui/common/CmTypes.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QSize>

class QWidget;

namespace orv::ui {

// Align and Anchors of the window layouts. Controls stand at absolute pixel positions (the
// arrow-key rules measure them, so no Qt layout moves them); a container that holds aligned
// or anchored controls gets one ControlAlign, which places the aligned ones (top, bottom,
// left, right, then the client one, each group in the order of its position) and keeps the
// anchored ones at their distance from the container's edges when it changes size. While a
// window plays its layout nothing moves; the window realigns once the layout is complete.
class ControlAlign : public QObject
{
    Q_OBJECT

public:
    static void setAlign(QWidget *control, TAlign align);
    static TAlign alignOf(const QWidget *control);
    static void setAnchors(QWidget *control, TAnchors anchors);
    static TAnchors anchorsOf(const QWidget *control);

    // Places the aligned controls of every container under the root (the root included) and
    // takes the anchored ones' distances from where they stand now.
    static void realignAll(QWidget *root);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        TAlign align = alNone;
        TAnchors anchors{akLeft, akTop};
        QRect placed;          // where the last alignment put the control
        bool aligned = false;  // whether the last alignment gave it a place
    };

    explicit ControlAlign(QWidget *container);
    static ControlAlign *of(QWidget *container, bool create);
    Entry &entryOf(QWidget *control);
    void forget(QObject *control);
    void recordAll();
    void followResize();
    void alignControls(QWidget *changed = nullptr);
    bool loading() const;

    QWidget *m_container;
    QHash<QWidget *, Entry> m_entries;
    QList<QWidget *> m_order;   // the controls in the order they were registered
    QSize m_knownSize;   // the container's size the controls' places are measured against
    bool m_busy = false;
};

} // namespace orv::ui
