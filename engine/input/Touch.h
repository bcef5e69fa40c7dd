// One finger on the screen: its id and its locations in world (design) coordinates.
//
// location() is where the finger is now, previousLocation() where it was at the last event and
// startLocation() where it came down. locationInView() is in screen pixels, top-left origin
// (Director::toWorld converts back). Created and owned by the TouchDispatcher; receivers that keep
// a touch beyond the call retain it. Engine thread only.
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/geom/Geometry.h"

namespace engine {

class Touch : public RefCounted {
public:
    Touch(int id, const Point& world) : m_id(id), m_location(world), m_previous(world), m_start(world) {}

    int id() const { return m_id; }
    const Point& location() const { return m_location; }
    const Point& previousLocation() const { return m_previous; }
    const Point& startLocation() const { return m_start; }
    Point delta() const { return m_location - m_previous; }
    Point locationInView() const;

    void moveTo(const Point& world) {
        m_previous = m_location;
        m_location = world;
    }

private:
    int m_id;
    Point m_location, m_previous, m_start;
};

}  // namespace engine
