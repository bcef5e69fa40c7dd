/*
 * Keeps one process-wide map from dialog tag to its functions. open(), close() and refresh() each
 * start from the same lookup, plugged(), and cope with a tag that has no entry or an entry lacking
 * the function they need. plug() is the only writer, so a tag must be plugged before open() can
 * build anything for it. The opened node is not kept here: the caller hands it back together with
 * its tag.
 */
#include "lobbylayer/HallDialogs.h"

#include <map>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/geom/Geometry.h"
#include "engine/scene/Node.h"

namespace {

// A function-local static is built on first use, so plug() also works during static
// initialisation, when g_lobby's constructor runs registerHallScreens().
std::map<int, HallDialogs::Entry>& entries() {
    static std::map<int, HallDialogs::Entry> table;
    return table;
}

// The class each tag stands for, for the stand-in's log line.
const char* dialogName(int tag) {
    static const std::pair<int, const char*> kNames[] = {
        {HallDialogs::kTagVip, "VipLayer"},
        {HallDialogs::kTagActivity, "ActivityLayer"},
        {HallDialogs::kTagMail, "MailLayer"},
        {HallDialogs::kTagRank, "RankListLayer"},
        {HallDialogs::kTagShop, "ShopLayer"},
        {HallDialogs::kTagOption, "OptionLayer"},
        {HallDialogs::kTagSelfInfo, "SelfInfoLayer"},
        {HallDialogs::kTagFirstRecharge, "AlertFirstRechargeLayer"},
        {HallDialogs::kTagPrompt, "CommPromptDialog"},
        {HallDialogs::kTagSevenDays, "NewSevenDaysLayer"},
        {HallDialogs::kTagNewerGive, "NewerGiveLayer"},
    };
    for (const auto& name : kNames)
        if (name.first == tag) return name.second;
    return "unknown";
}

// The pointer leads into the map itself, so it must not be used after plug() has erased that tag.
const HallDialogs::Entry* plugged(int tag) {
    auto found = entries().find(tag);
    return found == entries().end() ? nullptr : &found->second;
}

}  // namespace

void HallDialogs::plug(int tag, const Entry& entry) {
    if (!entry.open && !entry.close && !entry.refresh) {
        entries().erase(tag);
        return;
    }
    entries()[tag] = entry;
}

bool HallDialogs::isPlugged(int tag) {
    // An entry with only close or refresh counts as not plugged in.
    const Entry* entry = plugged(tag);
    return entry && entry->open;
}

engine::Node* HallDialogs::open(engine::Node* parent, int tag, int z, const HallDialogRequest& request) {
    const Entry* entry = plugged(tag);
    if (!entry || !entry->open) {
        engine::log("hall dialog %s (tag %d) is not there", dialogName(tag), tag);
        return nullptr;
    }
    engine::Node* dialog = entry->open(request);
    if (!dialog) {
        engine::log("hall dialog %s (tag %d) could not be built", dialogName(tag), tag);
        return nullptr;
    }
    dialog->setAnchorPoint(engine::Point(0, 0));
    dialog->setPosition(engine::Point(0, 0));
    // With a null parent the dialog comes back unattached, and the caller must add or retain it
    // before the autorelease pool drains.
    if (parent) parent->addChild(dialog, z, tag);
    return dialog;
}

void HallDialogs::close(engine::Node* dialog, int tag) {
    if (!dialog) return;
    const Entry* entry = plugged(tag);
    if (entry && entry->close) {
        entry->close(dialog);
        return;
    }
    dialog->removeFromParent(true);
}

void HallDialogs::refresh(engine::Node* dialog, int tag, int eventId) {
    const Entry* entry = plugged(tag);
    if (dialog && entry && entry->refresh) entry->refresh(dialog, eventId);
}
