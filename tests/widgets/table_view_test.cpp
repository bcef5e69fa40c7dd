// The table view: cells built only where visible, reused as they scroll away, in either fill order;
// reloads; taps that reach the delegate and drags that do not.
#include <gtest/gtest.h>

#include <vector>

#include "tests/widgets/WidgetFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneDump.h"
#include "engine/widgets/TableView.h"
#include "engine/test/WidgetTestHooks.h"

using namespace engine;

namespace {

// A list of `count` rows 40 high that records what the table asks of it.
struct Rows : TableViewDataSource, TableViewDelegate {
    int count = 20;
    std::vector<int> asked;    // cellAtIndex calls
    int made = 0;              // cells made new (not dequeued)
    std::vector<int> touched;  // cellTouched indices
    int scrolls = 0;
    bool giveNull = false;

    int cellCount(TableView*) override { return count; }
    Size cellSize(TableView*, int) override { return Size(200, 40); }
    TableCell* cellAtIndex(TableView* table, int index) override {
        asked.push_back(index);
        if (giveNull) return nullptr;
        TableCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableCell::create();
            ++made;
        }
        return cell;
    }
    void cellTouched(TableView*, TableCell* cell) override { touched.push_back(cell->getIdx()); }
    void didScroll(ScrollView*) override { ++scrolls; }
};

std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

class TableViewTest : public WidgetTest {
protected:
    TableView* makeTable(FillOrder order) {
        TableView* t = TableView::create(&rows, Size(200, 200));
        t->setVerticalFillOrder(order);
        t->setDelegate(&rows);
        t->setPosition(100, 100);
        layer->addChild(t);
        return t;
    }
    Rows rows;  // outlives the table: TearDown resets the engine first
};

struct FillCase {
    FillOrder order;
    std::vector<int> first;      // visible after the first load (showing the top)
    std::vector<int> afterDrag;  // after dragging the list up by 100
    float topCellY;              // where cell 0 sits in the container
};
// A case prints as its fill order, so that the test's name is the same in every build (not its bytes).
void PrintTo(const FillCase& c, std::ostream* os) { *os << (c.order == FillOrder::TopDown ? "top down" : "bottom up"); }

class TableViewFill : public TableViewTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(TableViewFill, BuildsOnlyVisibleCellsAndReusesThemInOrderAfterScrolling) {
    const FillCase& c = GetParam();
    TableView* t = makeTable(c.order);
    // 20 rows of 40 in a 200-high view: the content is 800 high and the top shows first.
    EXPECT_EQ(t->getContainerSize(), Size(200, 800));
    EXPECT_EQ(t->getContentOffset(), Point(0, -600));
    EXPECT_EQ(t->visibleIndices(), c.first);
    EXPECT_EQ(t->cellOrigin(0), Point(0, c.topCellY));
    int madeAtFirst = rows.made;
    EXPECT_EQ(madeAtFirst, 5);
    std::vector<TableCell*> firstCells;
    for (int i : c.first) firstCells.push_back(t->cellAtIndex(i));

    rows.asked.clear();
    test::drag(t, Point(0, 100));  // the finger pushes the content up: the offset grows
    EXPECT_EQ(t->getContentOffset(), Point(0, -500));
    EXPECT_EQ(t->visibleIndices(), c.afterDrag);
    // Every visible cell sits at its index's place, in index order among the container's children.
    for (int i : c.afterDrag) {
        TableCell* cell = t->cellAtIndex(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->getIdx(), i);
        EXPECT_EQ(cell->getPosition(), t->cellOrigin(i)) << i;
        EXPECT_EQ(cell->getParent(), t->getContainer());
    }
    // Cells that scrolled away were reused: only one more cell was ever made (6 now show).
    EXPECT_EQ(rows.made, madeAtFirst + 1);
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 6u);
    // Cells still visible were not asked for again.
    for (int i : rows.asked) {
        bool wasVisible = false;
        for (int f : c.first) wasVisible |= f == i;
        EXPECT_FALSE(wasVisible) << "asked again for " << i;
    }
    // A cell that kept its row is the same object.
    int kept = c.afterDrag.front() > c.first.front() ? c.afterDrag.front() : c.first.front();
    bool found = false;
    for (TableCell* f : firstCells) found |= f == t->cellAtIndex(kept);
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Orders, TableViewFill,
                         ::testing::Values(FillCase{FillOrder::TopDown, range(0, 4), range(2, 7), 760},
                                           FillCase{FillOrder::BottomUp, range(15, 19), range(12, 17), 0}),
                         [](const ::testing::TestParamInfo<FillCase>& i) {
                             return i.param.order == FillOrder::TopDown ? "TopDown" : "BottomUp";
                         });

TEST_F(TableViewTest, ScrollingToTheEndAndBackRecyclesWithoutLeakingCells) {
    TableView* t = makeTable(FillOrder::TopDown);
    t->setContentOffset(Point(0, 0));  // the bottom: rows 15..19
    EXPECT_EQ(t->visibleIndices(), range(15, 19));
    t->setContentOffset(Point(0, -600));
    EXPECT_EQ(t->visibleIndices(), range(0, 4));
    EXPECT_EQ(rows.made, 5);  // each jump recycled all five
    // A position between rows shows the partial rows at both edges.
    t->setContentOffset(Point(0, -590));
    EXPECT_EQ(t->visibleIndices(), range(0, 5));
    EXPECT_EQ(t->getContainer()->getChildrenCount() + t->freeCellCount(), static_cast<size_t>(rows.made));
}

TEST_F(TableViewTest, ReloadRecountsRecyclesEveryCellAndKeepsTheOffsetInBounds) {
    TableView* t = makeTable(FillOrder::TopDown);
    t->setContentOffset(Point(0, -100));
    EXPECT_EQ(t->visibleIndices(), range(12, 17));
    EXPECT_EQ(rows.made, 6);
    rows.asked.clear();
    rows.count = 8;  // 320 high: the offset -100 is still inside [-120, 0]
    t->reloadData();
    EXPECT_EQ(t->cellCountLoaded(), 8);
    EXPECT_EQ(t->getContentOffset(), Point(0, -100));
    // Every visible row was asked again, and got a recycled cell.
    EXPECT_EQ(rows.asked, range(0, 5));
    EXPECT_EQ(rows.made, 6);

    rows.count = 2;  // shorter than the view: the offset moves into [0, 120]
    t->reloadData();
    EXPECT_EQ(t->getContentOffset(), Point(0, 0));
    EXPECT_EQ(t->visibleIndices(), range(0, 1));

    rows.count = 0;
    t->reloadData();
    EXPECT_TRUE(t->visibleIndices().empty());
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, ATapReachesTheDelegateWithTheCellADragDoesNot) {
    TableView* t = makeTable(FillOrder::TopDown);
    // The view spans (100..300, 100..300) in the world; row 0 is its top 40 points.
    test::tap(Point(150, 290));
    test::tap(Point(150, 215));  // row 2 lies at 180..220 in the world
    EXPECT_EQ(rows.touched, (std::vector<int>{0, 2}));

    test::drag(t, Point(0, 60));
    EXPECT_EQ(rows.touched.size(), 2u);
    // A small wobble is still a tap.
    test::touchDown(1, Point(150, 290));
    test::touchMove(1, Point(152, 293));
    test::touchUp(1, Point(152, 293));
    EXPECT_EQ(rows.touched.size(), 3u);
    EXPECT_GT(rows.scrolls, 0);
}

TEST_F(TableViewTest, ANullCellLeavesItsRowEmptyWithALogLine) {
    rows.giveNull = true;
    TableView* t = makeTable(FillOrder::TopDown);
    EXPECT_TRUE(t->visibleIndices().empty());
    EXPECT_TRUE(test::logContains("the data source gave no cell for index 0"));
    test::tap(Point(150, 290));
    EXPECT_TRUE(rows.touched.empty());
}

TEST_F(TableViewTest, TheDumpShowsTheVisibleCells) {
    TableView* t = makeTable(FillOrder::TopDown);
    t->setName("list");
    std::string d = dumpTree(t);
    EXPECT_NE(d.find("TableView name=\"list\""), std::string::npos) << d;
    EXPECT_NE(d.find("offset=(0,-600)"), std::string::npos) << d;
    EXPECT_NE(d.find("fill=topDown count=20 cells=[0,1,2,3,4]"), std::string::npos) << d;
    EXPECT_NE(d.find("TableCell pos=(0,760) size=(200x40) idx=0"), std::string::npos) << d;
}

}  // namespace
