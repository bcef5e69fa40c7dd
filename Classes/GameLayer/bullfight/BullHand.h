// BullHand: what the own hand (DN_myPoker) and a seat's hand (DN_userPoker) share: five card slots
// whose layout positions are the cards' home positions, the cards dealt this hand, the settled hand
// drawn face up with its tints, the hand-type picture (types 0-10), the special-hand effect (types
// 11-13) and the hand-type voice of the player at a seat.
//
// A derived hand binds the members and captures its slots at its first entry (captureSlots); a hand
// at a mirrored seat maps card n to another slot (slotOf). Card sprites are bound by the derived
// class and borrowed here. A missing sprite or member is skipped. Engine thread only.
#pragma once

#include <map>

#include "engine/geom/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "lobbylayer/kit/ScreenKit.h"

class BullHand : public engine::Layer {
public:
    static constexpr engine::Color3 kDimmed{166, 166, 166};
    static constexpr engine::Color3 kWhite{255, 255, 255};
    static constexpr float kFlight = 0.3f;

    // The slot card n uses (n itself unless the hand is mirrored).
    virtual int slotOf(int card) const { return card; }
    engine::Sprite* getPokerSprite(int card) const;
    engine::Point getPokerPos(int card) const;
    // The cards dealt or placed this hand, by index.
    const std::map<int, int>& dealt() const { return m_dealt; }
    float cardScale() const { return m_cardScale; }

    void worldresult(int seat, const int values[5], int type);
    void result(const int values[5], int type);
    void displayNiu(int seat, int type);
    void showPaixing(int seat, int type);
    void showVoice(int seat, int type);
    void cleanPokerType();
    void recoverColor();
    void setAchieve(bool shown);
    void clearPokerVal();

    kit::Bound<engine::Sprite> m_pResult;
    kit::Bound<engine::Sprite> m_achieve;
    kit::Bound<engine::Layer> m_pResultLayer;
    kit::Bound<engine::Sprite> m_pResultBg;
    kit::Bound<engine::Sprite> m_pPokerType;

protected:
    // At the first entry (while no slot is known): the card scale from slot 0, the slots and their
    // home positions. Then the special-hand effect's positions are saved and the effect hidden.
    void captureSlots(engine::Sprite* const slots[5]);
    // Records value under the next index (an index already present keeps its value) and draws it on
    // that card's sprite (none past the fifth card); the index.
    int recordAndDraw(int value);
    // Hides the special-hand effect's two parts and puts them back where the layout had them.
    void cleanPokerTypeParts();
    // Card n at the centre of the screen, scale 0, hidden: where a dealt card starts its flight.
    void startFlight(engine::Sprite* card);
    // The tints of a settled hand: none for 11-13 (and a negative type), all five for 0, cards 0-2
    // (the three that make the ten) for 1-10.
    void tint(int type);
    void drawCard(int card, int value);

    float m_cardScale = 1.0f;
    std::map<int, engine::Sprite*> m_slots;
    std::map<int, engine::Point> m_home;
    std::map<int, int> m_dealt;
    engine::Point m_typePos, m_typeBgPos;
};
