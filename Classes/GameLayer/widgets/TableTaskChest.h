// TableTaskChest: the play-count task of a six-seat table, as its scene lays it out: the chest
// sprite, its caption and the count of hands still to play, and (where the layout has one) the area
// that holds them.
//
// The scene binds its layout members (not retained: they are the scene's own) and forwards the
// server's task state and the task finished. A task of fewer than one hand hides the chest; a task
// under way shows the closed chest with the caption and the hands to go; a task done shows the open
// chest without them. With an area bound, showing and hiding is the area's; without one, the chest's
// and the labels'. A member left unbound is skipped. Engine thread only.
#pragma once

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class TableTaskChest {
public:
    static constexpr const char* kOpenPicture = "game/images/duijubaobox_open.png";
    static constexpr const char* kClosedPicture = "game/images/duijubaobox_close.png";

    void bind(engine::Node* area, engine::Sprite* chest, engine::Label* caption, engine::Label* handsToGo);
    // A task state: `needed` hands, `played` of them played.
    void setState(int needed, int played);
    // The task finished: the open chest, the labels hidden.
    void finished();
    // Shows or hides the task (the area, else the chest and the labels).
    void show(bool shown);

private:
    void showLabels(bool shown);
    void showChest(const char* picture);

    engine::Node* m_area = nullptr;
    engine::Sprite* m_chest = nullptr;
    engine::Label* m_caption = nullptr;
    engine::Label* m_handsToGo = nullptr;
};
