/*
 * Lays out a list along one axis and keeps cell nodes just for the entries inside the window.
 * reloadData asks the data source for the count and sizes, turns them into running start
 * positions, sizes the container and settles the offset. From then on each change of offset or
 * zoom arrives through offsetChanged at layoutCells, which moves cells that left the window to the
 * free list and asks the data source for the ones that came in. The data source can draw on that
 * free list through dequeueCell while it is being asked.
 */
#include "engine/widgets/TableView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneDump.h"

namespace engine {

TableCell* TableCell::create() {
    return makeAutoreleased<TableCell>();
}

void TableCell::dumpState(std::string& out) const {
    Node::dumpState(out);
    dump::field(out, "idx", m_idx);
}

TableView::TableView(TableViewDataSource* dataSource, const Size& viewSize, Node* container)
    : ScrollView(viewSize, container), m_dataSource(dataSource) {
    m_direction = ScrollDirection::Vertical;
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    TableView* t = makeAutoreleased<TableView>(dataSource, viewSize, container);
    t->reloadData();
    return t;
}

void TableView::setDataSource(TableViewDataSource* dataSource) {
    m_dataSource = dataSource;
    reloadData();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(FillOrder order) {
    if (order == m_order) return;
    m_order = order;
    if (m_loaded) reloadData();
}

void TableView::setDirection(ScrollDirection direction) {
    bool wasHorizontal = horizontal();
    ScrollView::setDirection(direction);
    // Vertical, Both and None all lay out a column, so switching among them needs no reload.
    if (m_loaded && wasHorizontal != horizontal()) {
        m_loaded = false;  // the list's start moves to the other axis
        reloadData();
    }
}

void TableView::recycle(TableCell* cell) {
    RefPtr<TableCell> keep(cell);
    cell->removeFromParent(true);
    cell->reset();
    m_free.push_back(keep);
}

void TableView::reloadData() {
    // A reload now would replace the sizes and cells that layoutCells is walking through.
    if (m_laying) {
        log("TableView::reloadData: called while the table builds its cells");
        return;
    }
    RefPtr<TableView> self(this);
    std::vector<RefPtr<TableCell>> used;
    used.swap(m_used);
    for (auto& c : used) recycle(c.get());

    m_count = m_dataSource ? std::max(0, m_dataSource->cellCount(this)) : 0;
    m_sizes.assign(static_cast<size_t>(m_count), Size());
    // Running totals with one extra entry: heights 40, 60 and 50 give 0, 40, 100, 150.
    m_starts.assign(static_cast<size_t>(m_count) + 1, 0.0f);
    float across = 0;
    for (int i = 0; i < m_count; ++i) {
        Size s = m_dataSource->cellSize(this, i);
        s = Size(std::max(s.width, 0.0f), std::max(s.height, 0.0f));
        m_sizes[i] = s;
        m_starts[i + 1] = m_starts[i] + (horizontal() ? s.width : s.height);
        across = std::max(across, horizontal() ? s.height : s.width);
    }
    float length = m_starts[m_count];
    Size content = horizontal() ? Size(length, std::max(across, m_viewSize.height))
                                : Size(std::max(across, m_viewSize.width), length);
    ScrollView::setContentSize(content);

    Point offset = getContentOffset();
    Point lo = minContainerOffset(), hi = maxContainerOffset();
    // In a window 200 high at scale 1, a column 500 long starts at y = -300 and one 120 long at
    // 80; either way its upper edge meets the window's.
    if (!m_loaded) {
        // The start of the list: the top of a column, the left of a row.
        offset = horizontal() ? Point(0, 0) : Point(0, m_viewSize.height - content.height * getZoomScale());
    } else {
        offset.x = std::min(hi.x, std::max(lo.x, offset.x));
        offset.y = std::min(hi.y, std::max(lo.y, offset.y));
    }
    // Must be set before applyOffset, because offsetChanged builds no cells until the table is
    // loaded.
    m_loaded = true;
    stopGlide();
    Point before = getContentOffset();
    applyOffset(offset);
    if (before == offset) layoutCells();  // applyOffset lays out only when the offset moves
}

void TableView::offsetChanged() {
    if (m_loaded) layoutCells();
}

Point TableView::cellOrigin(int index) const {
    if (index < 0 || index >= m_count) return Point();
    if (horizontal()) return Point(m_starts[index], 0);
    if (m_order == FillOrder::BottomUp) return Point(0, m_starts[index]);
    // Heights 40, 60 and 50 put cell 0 at 150 - 40 = 110 and cell 2 at 0, where bottomUp gives 0
    // and 100.
    return Point(0, m_starts[m_count] - m_starts[index + 1]);
}

void TableView::layoutCells() {
    if (m_laying || !m_container) return;
    m_laying = true;
    RefPtr<TableView> self(this);
    // The visible span of the container along the list's axis.
    float scale = getZoomScale();
    Point off = getContentOffset();
    // The container's position is undone and then its scale: an offset of -300 in a window of 200
    // shows 300 to 500 at scale 1, and 150 to 250 at scale 2.
    float lo = horizontal() ? -off.x / scale : -off.y / scale;
    float hi = lo + (horizontal() ? m_viewSize.width : m_viewSize.height) / scale;
    auto visible = [&](int i) {
        Point o = cellOrigin(i);
        float start = horizontal() ? o.x : o.y;
        float end = start + (horizontal() ? m_sizes[i].width : m_sizes[i].height);
        return start < hi && end > lo;
    };

    // Cells that left the view become free.
    for (auto it = m_used.begin(); it != m_used.end();) {
        int idx = (*it)->getIdx();
        if (idx < 0 || idx >= m_count || !visible(idx)) {
            RefPtr<TableCell> c = *it;
            it = m_used.erase(it);
            recycle(c.get());
        } else {
            ++it;
        }
    }
    // Cells that came into view are built.
    for (int i = 0; i < m_count && m_dataSource; ++i) {
        // A cell already built isn't asked for again, so changed data needs a reload to show in it
        // at once.
        if (!visible(i) || cellAtIndex(i)) continue;
        RefPtr<TableCell> cell(m_dataSource->cellAtIndex(this, i));
        if (!cell) {
            log("TableView: the data source gave no cell for index %d", i);
            continue;
        }
        // A cell given out again without being dequeued leaves its old place.
        auto same = [&](const RefPtr<TableCell>& c) { return c.get() == cell.get(); };
        m_free.erase(std::remove_if(m_free.begin(), m_free.end(), same), m_free.end());
        m_used.erase(std::remove_if(m_used.begin(), m_used.end(), same), m_used.end());
        cell->setIdx(i);
        cell->setAnchorPoint(Point(0, 0));
        cell->setPosition(cellOrigin(i));
        cell->setContentSize(m_sizes[i]);
        if (cell->getParent() != m_container.get()) {
            cell->removeFromParent(false);
            m_container->addChild(cell.get());
        }
        // Scrolling back brings lower indices in after higher ones, so appending would break the
        // order: with 3, 4 and 5 built, cell 2 goes in front.
        auto at = std::lower_bound(m_used.begin(), m_used.end(), i,
                                   [](const RefPtr<TableCell>& c, int idx) { return c->getIdx() < idx; });
        m_used.insert(at, cell);
    }
    m_laying = false;
}

// Hands out the cell that has been free longest. The table lets go of it here, so one that
// cellAtIndex doesn't return isn't offered again.
TableCell* TableView::dequeueCell() {
    if (m_free.empty()) return nullptr;
    RefPtr<TableCell> cell = m_free.front();
    m_free.erase(m_free.begin());
    // Kept alive until the data source hands it back (or the frame ends).
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableCell* TableView::cellAtIndex(int index) const {
    for (const auto& c : m_used)
        if (c->getIdx() == index) return c.get();
    return nullptr;
}

std::vector<int> TableView::visibleIndices() const {
    std::vector<int> out;
    for (const auto& c : m_used) out.push_back(c->getIdx());
    return out;
}

// Each cell is tested with its own size, so a touch beside a narrow cell in a wider column finds
// none.
int TableView::indexAt(const Point& p) const {
    for (int i = 0; i < m_count; ++i) {
        Point o = cellOrigin(i);
        if (Rect(o, m_sizes[i]).contains(p)) return i;
    }
    return TableCell::kNoIndex;
}

void TableView::touchEnded(Touch* touch) {
    if (!touch || touch->id() != m_touchId) return;
    // Only travel along an allowed axis counts as a drag, so a sideways swipe in a vertical list
    // is still a tap, taken where the finger lifts. So is a touch that merely stopped a glide.
    bool tapped = !m_dragged;
    ScrollView::touchEnded(touch);
    if (!tapped || !m_tableDelegate || !m_container) return;
    // The delegate may remove the table or reload it, which recycles the cell, so both are held
    // until the call returns.
    RefPtr<TableView> self(this);
    int idx = indexAt(m_container->convertToNodeSpace(touch->location()));
    RefPtr<TableCell> cell(cellAtIndex(idx));
    if (cell) m_tableDelegate->cellTouched(this, cell.get());
}

void TableView::dumpState(std::string& out) const {
    ScrollView::dumpState(out);
    if (!horizontal()) out += m_order == FillOrder::TopDown ? " fill=topDown" : " fill=bottomUp";
    dump::field(out, "count", m_count);
    out += " cells=[";
    for (size_t i = 0; i < m_used.size(); ++i) {
        if (i) out += ",";
        out += std::to_string(m_used[i]->getIdx());
    }
    out += "]";
}

}  // namespace engine
