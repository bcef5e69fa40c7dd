// A list on a scroll view: cells laid out in a row (horizontal) or a column (any other direction),
// built on demand from a data source, only the visible ones, and reused as they scroll out of view.
//
// Data source: cellCount, cellSize(i) and cellAtIndex(i); cellAtIndex should take a free cell with
// dequeueCell() before making a new one (a null answer leaves that row empty, with a log line). The
// table sets each cell's index, position and content size and adds it to the container.
// reloadData() recycles every cell, asks the count and the sizes again and builds the visible cells;
// the first load shows the start of the list (the top of a column, the left of a row), later loads
// keep the offset, brought within the bounds. create() loads at once; a new fill order or direction
// reloads.
//
// Fill order of a column: bottomUp (the default) puts cell 0 at the bottom of the content, topDown at
// the top. The delegate gets cellTouched(table, cell) for a touch that ends on a cell without having
// dragged the list, and the scroll view's didScroll and didZoom. Touch priority 0, not swallowing,
// like the scroll view. Neither the data source nor the delegate is retained (see ScrollView); the
// table and the cell are retained during the calls. A cell keeps its index until it is recycled
// (then TableCell::kNoIndex). Engine thread only.
#pragma once

#include <vector>

#include "engine/widgets/ScrollView.h"

namespace engine {

class TableView;

class TableCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    static TableCell* create();
    const char* kind() const override { return "TableCell"; }
    int getIdx() const { return m_idx; }
    void setIdx(int idx) { m_idx = idx; }
    void reset() { m_idx = kNoIndex; }

    void dumpState(std::string& out) const override;

private:
    int m_idx = kNoIndex;
};

class TableViewDataSource {
public:
    virtual int cellCount(TableView* table) = 0;
    virtual Size cellSize(TableView* table, int index) = 0;
    virtual TableCell* cellAtIndex(TableView* table, int index) = 0;

protected:
    ~TableViewDataSource() = default;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void cellTouched(TableView* table, TableCell* cell) {
        (void)table;
        (void)cell;
    }

protected:
    ~TableViewDelegate() = default;
};

enum class FillOrder { TopDown, BottomUp };

class TableView : public ScrollView {
public:
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container = nullptr);
    const char* kind() const override { return "TableView"; }

    void setDataSource(TableViewDataSource* dataSource);
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return m_tableDelegate; }
    void setVerticalFillOrder(FillOrder order);
    FillOrder getVerticalFillOrder() const { return m_order; }
    void setDirection(ScrollDirection direction) override;

    void reloadData();
    // A free cell (recycled, index kNoIndex), or null when there is none.
    TableCell* dequeueCell();
    // The visible cell showing the index, or null.
    TableCell* cellAtIndex(int index) const;
    // The indices of the built cells, ascending.
    std::vector<int> visibleIndices() const;
    int cellCountLoaded() const { return m_count; }
    size_t freeCellCount() const { return m_free.size(); }
    // Where the cell of the index starts in the container, along the list's axis.
    Point cellOrigin(int index) const;

    void touchEnded(Touch* touch) override;

    void dumpState(std::string& out) const override;

public:
    // Public for makeAutoreleased; prefer create().
    TableView(TableViewDataSource* dataSource, const Size& viewSize, Node* container);

protected:
    void offsetChanged() override;

private:
    bool horizontal() const { return m_direction == ScrollDirection::Horizontal; }
    void layoutCells();
    void recycle(TableCell* cell);
    int indexAt(const Point& inContainer) const;

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    FillOrder m_order = FillOrder::BottomUp;
    int m_count = 0;
    std::vector<float> m_starts;  // m_starts[i]: cell i's start along the axis; m_starts[count]: the length
    std::vector<Size> m_sizes;
    std::vector<RefPtr<TableCell>> m_used;  // sorted by index
    std::vector<RefPtr<TableCell>> m_free;
    bool m_loaded = false;
    bool m_laying = false;
};

}  // namespace engine
