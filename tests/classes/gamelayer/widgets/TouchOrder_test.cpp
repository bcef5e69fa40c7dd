// The modal order of the table widgets: each widget read from its layout registers exactly these
// touch receivers (priority, whether it swallows, how many), and none once it is gone. A lower
// priority is asked first, so these numbers are what keeps the player detail over a seat head, the
// chat panel's parts over the table, the slot's pay table over the slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "tests/support/TableWidgetHarness.h"

namespace {

struct Receivers {
    int priority;
    bool swallows;
    int count;
    bool operator==(const Receivers& o) const {
        return priority == o.priority && swallows == o.swallows && count == o.count;
    }
};

void PrintTo(const Receivers& r, std::ostream* os) {
    *os << "{" << r.priority << (r.swallows ? ", swallows, " : ", passes, ") << r.count << "}";
}

bool inside(const engine::Node* node, const engine::Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}

// The receivers of the widget and its children, by priority (passing ones first at a priority), the
// same kind counted together.
std::vector<Receivers> receiversOf(const engine::Node* widget) {
    std::vector<std::pair<int, bool>> found;
    for (const auto& r : engine::Director::instance()->touchDispatcher().receivers())
        if (inside(r.node, widget)) found.emplace_back(r.priority, r.swallows);
    std::sort(found.begin(), found.end());
    std::vector<Receivers> out;
    for (const auto& f : found) {
        if (!out.empty() && out.back().priority == f.first && out.back().swallows == f.second)
            ++out.back().count;
        else
            out.push_back({f.first, f.second, 1});
    }
    return out;
}

class TouchOrderTest : public tablewidgettest::TableWidgetTest {};

TEST_F(TouchOrderTest, EachWidgetRegistersItsReceiversAtItsPriorities) {
    const struct {
        const char* layout;
        std::vector<Receivers> receivers;
    } widgets[] = {
        // The head at -300; its sit button's menu keeps the menus' own priority.
        {"ccb/UserHeadItem.ccbi", {{-300, true, 1}, {-128, true, 1}}},
        // The player detail: its menu five below the pop-up.
        {"ccb/UserDetail.ccbi", {{-405, true, 1}, {-400, true, 1}}},
        {"ccb/Help.ccbi", {{-301, true, 1}, {-300, true, 1}}},
        // The chat panel: its menu, text input, history table and scroll view at -401 (the two lists
        // let touches through), the panel at -400, each face cell's menu at -399, its floor at -398.
        {"ccb/ChatCombine.ccbi", {{-401, false, 2}, {-401, true, 2}, {-400, true, 1}, {-399, true, 30}, {-398, true, 1}}},
        // The slot: its menu at -403 over the machine at -402; the three reels take no touch of theirs.
        {"Hall/ccb/Tiger.ccbi", {{-403, true, 1}, {-402, true, 1}, {0, false, 3}}},
        // The pay table over the slot.
        {"Hall/ccb/TigerDetail.ccbi", {{-405, true, 1}, {-404, true, 1}}},
    };
    for (const auto& w : widgets) {
        SCOPED_TRACE(w.layout);
        engine::RefPtr<engine::Node> widget(addWidget<engine::Node>(w.layout, 50));
        ASSERT_NE(widget.get(), nullptr);
        frames(1);
        EXPECT_EQ(receiversOf(widget.get()), w.receivers);
        widget->removeFromParent(true);
        frames(1);
        EXPECT_TRUE(receiversOf(widget.get()).empty());
    }
}

}  // namespace
