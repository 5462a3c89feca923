/*
 * Places the controls of a container by Align and Anchors, through one helper object that is the
 * container's child and is made on first need. The setters store an entry per control and put an
 * event filter on it; resizes of the container, and size or visibility changes of a control, then
 * lead through eventFilter to followResize for the anchored controls and alignControls for the
 * aligned ones. Both move widgets, which can send events back here, so m_busy marks that work as
 * the helper's own. While the layout loads nothing is placed; realignAll has to run afterwards.
 */
#include "CmLib/ui/common/ControlAlign.h"

#include "CmLib/ui/common/ComponentOwner.h"
#include "CmLib/ui/common/ControlProps.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace orv::ui {

namespace {

const TAnchors DefaultAnchors{akLeft, akTop};

// Moves one side of a span with its container: kept distance (anchored on that side only),
// stretched (anchored on both), or unmoved.
void follow(int &start, int &length, int delta, bool anchoredStart, bool anchoredEnd)
{
    // With the container 60 pixels wider, a control 100 wide anchored on both sides becomes 160
    // wide, one anchored on the right only moves 60 to the right, and one anchored on neither side
    // moves half, 30.
    if (anchoredStart && anchoredEnd)
        length = std::max(0, length + delta);
    else if (anchoredEnd)
        start += delta;
    else if (!anchoredStart)
        start += delta / 2;
}

} // namespace

ControlAlign::ControlAlign(QWidget *container) : QObject(container), m_container(container)
{
    setObjectName(QStringLiteral("ControlAlign"));
    m_knownSize = container->size();
    container->installEventFilter(this);
}

ControlAlign *ControlAlign::of(QWidget *container, bool create)
{
    if (!container)
        return nullptr;
    auto *align = container->findChild<ControlAlign *>(QString(), Qt::FindDirectChildrenOnly);
    if (!align && create)
        align = new ControlAlign(container);
    return align;
}

ControlAlign::Entry &ControlAlign::entryOf(QWidget *control)
{
    auto it = m_entries.find(control);
    if (it == m_entries.end()) {
        it = m_entries.insert(control, Entry{});
        m_order.append(control);
        control->installEventFilter(this);
        connect(control, &QObject::destroyed, this, &ControlAlign::forget);
    }
    // The reference points into the hash and lasts only until the next insertion, so callers use
    // it at once.
    return *it;
}

void ControlAlign::forget(QObject *control)
{
    // The destroyed signal comes from the QObject destructor, when the widget part is gone: the
    // pointer serves as a key and is not read through.
    auto *widget = static_cast<QWidget *>(control);
    m_entries.remove(widget);
    m_order.removeAll(widget);
}

void ControlAlign::setAlign(QWidget *control, TAlign align)
{
    ControlAlign *owner = of(control->parentWidget(), align != alNone);
    if (!owner)
        return;
    owner->entryOf(control).align = align;
    // Going back to alNone also comes here, so the remaining aligned controls close the gap.
    if (!owner->loading())
        owner->alignControls(control);
}

TAlign ControlAlign::alignOf(const QWidget *control)
{
    const ControlAlign *owner = of(control->parentWidget(), false);
    return owner ? owner->m_entries.value(const_cast<QWidget *>(control)).align : alNone;
}

void ControlAlign::setAnchors(QWidget *control, TAnchors anchors)
{
    ControlAlign *owner = of(control->parentWidget(), !(anchors == DefaultAnchors));
    if (!owner)
        return;
    owner->entryOf(control).anchors = anchors;
    // Anchored distances count from the container's size now; a size change before this call is
    // not applied to them later.
    owner->m_knownSize = owner->m_container->size();
}

TAnchors ControlAlign::anchorsOf(const QWidget *control)
{
    const ControlAlign *owner = of(control->parentWidget(), false);
    return owner ? owner->m_entries.value(const_cast<QWidget *>(control), Entry{}).anchors : DefaultAnchors;
}

void ControlAlign::realignAll(QWidget *root)
{
    QList<ControlAlign *> all = root->findChildren<ControlAlign *>();
    // Outer containers first: placing them sizes the inner ones.
    std::stable_sort(all.begin(), all.end(), [](const ControlAlign *a, const ControlAlign *b) {
        auto depth = [](const QObject *o) { int d = 0; for (; o; o = o->parent()) ++d; return d; };
        return depth(a) < depth(b);
    });
    for (ControlAlign *align : all) {
        // Takes the present size as the base, so resizes that came while loading do not shift
        // anchored controls afterwards.
        align->recordAll();
        align->alignControls();
    }
}

bool ControlAlign::loading() const
{
    // isLoading starts at the parent, so a container that is itself the owner has to be asked
    // directly.
    if (const auto *owner = dynamic_cast<const ComponentOwner *>(m_container); owner && owner->Loading())
        return true;
    return isLoading(m_container);
}

void ControlAlign::recordAll()
{
    m_knownSize = m_container->size();
}

void ControlAlign::followResize()
{
    const QSize size = m_container->size();
    const int dx = size.width() - m_knownSize.width();
    const int dy = size.height() - m_knownSize.height();
    m_knownSize = size;
    if (dx == 0 && dy == 0)
        return;
    for (QWidget *control : std::as_const(m_order)) {
        const Entry &entry = m_entries[control];
        if (entry.align != alNone || entry.anchors == DefaultAnchors)
            continue;
        // Where the control stands now is its place against the container's last known size
        // (moved by code or not).
        const QRect place = control->geometry();
        int x = place.x(), w = place.width(), y = place.y(), h = place.height();
        follow(x, w, dx, entry.anchors.contains(akLeft), entry.anchors.contains(akRight));
        follow(y, h, dy, entry.anchors.contains(akTop), entry.anchors.contains(akBottom));
        control->setGeometry(x, y, w, h);
    }
}

void ControlAlign::alignControls(QWidget *changed)
{
    if (m_busy)
        return;
    m_busy = true;
    QRect free = m_container->contentsRect();
    // right and bottom are one past the last pixel, unlike QRect::right() and QRect::bottom(), so
    // the differences below are plain widths and heights.
    int left = free.x(), top = free.y(), right = free.x() + free.width(), bottom = free.y() + free.height();
    // Each group takes its strip from what the groups before it left. In a 400 by 300 container
    // without margins, a top control 30 high, a bottom one 20 high and a left one 100 wide leave
    // the client control x 100, y 30, width 300 and height 250.
    const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
    for (TAlign align : order) {
        QList<QWidget *> group;
        for (QWidget *control : std::as_const(m_order)) {
            Entry &entry = m_entries[control];
            if (entry.align != align)
                continue;
            // A hidden control takes no room; the flag is kept for eventFilter to tell a real
            // change from a repeated announcement.
            entry.aligned = visibleOf(control);
            if (entry.aligned)
                group.append(control);
        }
        // Each side takes its controls from the edge inwards, in the order of their positions;
        // a control whose place or alignment just changed goes before one at the same
        // position (only there: a control that merely changed its size keeps its rank).
        const auto edgeDistance = [align](const QWidget *control) {
            switch (align) {
            case alTop: return control->y();
            // Negated so that the outermost sorts first: lower edges at 300 and 280 give -300 and
            // -280.
            case alBottom: return -(control->y() + control->height());
            case alLeft: return control->x();
            case alRight: return -(control->x() + control->width());
            default: return 0;
            }
        };
        std::stable_sort(group.begin(), group.end(), [&edgeDistance, changed](const QWidget *a, const QWidget *b) {
            const int da = edgeDistance(a), db = edgeDistance(b);
            if (da != db)
                return da < db;
            return a == changed && b != changed;
        });
        for (QWidget *control : group) {
            QRect place;
            switch (align) {
            case alTop:
                place = QRect(left, top, std::max(0, right - left), control->height());
                top += control->height();
                break;
            case alBottom:
                place = QRect(left, bottom - control->height(), std::max(0, right - left), control->height());
                bottom -= control->height();
                break;
            case alLeft:
                place = QRect(left, top, control->width(), std::max(0, bottom - top));
                left += control->width();
                break;
            case alRight:
                place = QRect(right - control->width(), top, control->width(), std::max(0, bottom - top));
                right -= control->width();
                break;
            default:
                // The free area is not reduced here, so several client controls get the same
                // rectangle.
                place = QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
                break;
            }
            control->setGeometry(place);
            m_entries[control].placed = place;
        }
    }
    m_busy = false;
}

bool ControlAlign::eventFilter(QObject *watched, QEvent *event)
{
    if (m_busy)
        return false;
    if (watched == m_container) {
        if (event->type() == QEvent::Resize && !loading()) {
            // Child resizes caused by the anchors must not start an alignment halfway; one run
            // follows when all have moved.
            m_busy = true;
            followResize();
            m_busy = false;
            alignControls();
        }
        return false;
    }
    auto *control = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Resize:
        // Qt delivers a hidden widget's resize when the window first shows: the size this
        // alignment gave it is no change of the program's, and must not reorder the edge.
        if (control->geometry() == m_entries[control].placed)
            break;
        [[fallthrough]];
    case QEvent::ShowToParent:
    // A show event with aligned already true, or a hide event with it already false, changes
    // nothing and is dropped.
    case QEvent::HideToParent:
        // Children shown with their window announce it too: only a change of whether the
        // control takes its place counts.
        if (event->type() != QEvent::Resize
            && m_entries[control].aligned == (event->type() == QEvent::ShowToParent))
            break;
        if (m_entries[control].align != alNone && !loading())
            alignControls(control);
        break;
    default:
        break;
    }
    return false;
}

} // namespace orv::ui
