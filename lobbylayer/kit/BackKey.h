// The back key of every screen, the hall's and the tables': one press closes one thing, the topmost
// thing open on screen, and the press ends there.
//
// A screen that answers the back key (every base scene, and a pop-up that closes itself on the key)
// is a BackKeyTaker and registers with the engine's back-key dispatcher (setBackKeyEnabled). The
// dispatcher calls every registered layer in turn; each forwards to pressBackKey(), which acts on the
// first call of a press and ignores the others (and every press within 400 ms of the last one it acted
// on). It asks each taker on stage what it would close (backKeyTarget), takes the one whose target is
// drawn topmost (on a tie, the newest registered: a screen inside another answers for itself) and lets
// that taker act (takeBackKey).
//
// A screen's own order is a BackKeyOrder: rows, each a child by tag (or a node a look-up finds) with
// how it closes (removal with clean-up unless said otherwise), asked in the screen's order; what the
// screen does when no row is open stays the screen's. Engine thread only.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {
class Node;
}

namespace kit {

class BackKeyTaker {
public:
    virtual ~BackKeyTaker() = default;
    // What the next press would close: an open pop-up, or the screen itself for its own step; null
    // when the taker has nothing to do with the key.
    virtual engine::Node* backKeyTarget() = 0;
    // Closes the target (or takes the screen's own step).
    virtual void takeBackKey() = 0;
};

class BackKeyOrder {
public:
    using Close = std::function<void(engine::Node*)>;
    using Find = std::function<engine::Node*()>;

    // Children with these tags, each removed with clean-up, in this order.
    BackKeyOrder& remove(std::initializer_list<int> tags);
    // The child with `tag`, closed by `close` (given the child).
    BackKeyOrder& close(int tag, Close close);
    // The node `find` gives (null while not open), closed by `close`.
    BackKeyOrder& shown(Find find, Close close);

    // The first open row's node under `screen`, or null when none is open.
    engine::Node* firstOpen(const engine::Node* screen) const;
    // Closes the first open row; false when none is open.
    bool closeFirst(engine::Node* screen) const;

private:
    struct Row {
        int tag;
        Find find;
        Close close;
    };
    const Row* openRow(const engine::Node* screen, engine::Node** node) const;

    std::vector<Row> m_rows;
};

// One call of a press (see above); false when the call was ignored (a later call of the same press,
// or a press within 400 ms of the last one acted on) or no taker was on stage.
bool pressBackKey();
// Tests: forget the last press acted on.
void resetBackKeyPress();

// Whether `a` is drawn over `b` (both in one tree): children are drawn by z, then arrival, those with
// a negative z beneath their parent, the others over it.
bool drawnAbove(const engine::Node* a, const engine::Node* b);

}  // namespace kit
