// SlotAction: one reel of the slot machine. A column of card sprites (the strip) inside a window
// that clips it, under the reel's frame picture. play(card, count) rebuilds the strip with count - 1
// random cards and the final card on top, and moves it down every 0.01 s (24 px, then 12 px for the
// last five cards) until the final card fills the window; then the owner's callback runs with the
// reel. Takes no touches. The owner is not retained. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Callbacks.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"

class SlotAction : public engine::Layer {
public:
    static constexpr float kStepSeconds = 0.01f;
    static constexpr int kMaskTag = 10;

    // A reel that starts at once on `count` cards ending with `card`.
    static SlotAction* create(engine::RefCounted* target, engine::ObjectFn callback, const std::string& maskImage,
                              int count, int card);

    void play(int card, int count);

    // What the strip holds, bottom first, and where it is.
    const std::vector<int>& cards() const { return m_cards; }
    int finalCard() const { return m_card; }
    float stripY() const;
    float stopY() const { return m_stopY; }
    bool isSpinning() const { return m_spinning; }
    engine::Node* strip() const { return m_pStrip; }
    engine::Sprite* mask() const { return m_pMask; }

    void registerTouch() override {}

public:
    SlotAction() = default;

private:
    bool init(engine::RefCounted* target, engine::ObjectFn callback, const std::string& maskImage, int count, int card);
    void StartAction();
    void updateTime(float dt);

    float m_step = 0;
    engine::ScrollView* m_pWindow = nullptr;
    std::string m_maskImage;
    engine::RefCounted* m_pTarget = nullptr;
    engine::ObjectFn m_pfnCallback = nullptr;
    engine::Sprite* m_pMask = nullptr;
    engine::Layer* m_pStrip = nullptr;
    int m_count = 0;
    int m_card = 0;
    std::vector<int> m_cards;
    float m_stopY = 0;
    bool m_spinning = false;
};
