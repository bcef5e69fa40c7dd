// HallDialogs: the one table through which a hall screen opens the dialogs that other folders build
// (shop, VIP, first recharge, settings, profile, rankings, mail, newcomer and seven-day gifts, the
// activity centre, the relief prompt), keyed by the dialog's tag.
//
// A dialog's folder plugs it in once with plug(tag, entry), from its catalogue line; until then the
// tag's entry is the stand-in, which logs "hall dialog %s (tag %d) is not there" and opens nothing.
// An entry has three functions, each optional:
//   open(request)      builds the dialog (autoreleased; null when it cannot be read) and applies the
//                      request: the opener's target and callbacks and the values listed below;
//   close(dialog)      the dialog's own close step, used by the opener's back key (null: the opener
//                      removes the dialog);
//   refresh(dialog, e) tells an open dialog that hall event e changed the player's record, or (107,
//                      an error reply) may have given a claim back.
// open(parent, tag, z, request) adds what the entry built to `parent` at (0, 0) with that z and tag and
// returns it, or null when nothing opened; the entry applies the request before the dialog is added,
// and copies what it keeps (the record is valid during open only). The request's meaning per tag:
//   1001 VIP         callBack1 the quick start; values[0] 1 when VIP goods are on offer ("setOn")
//   1002 activity    callBack1 the quick start, callBack2 the close of the consecutive-login panel
//   1003 mail, 1004 rankings, 1005 shop, 1006 settings, 1007 profile: nothing
//   1011 first recharge  values[0] the gift type
//   1030 relief prompt   callBack1..3 buy VIP, confirm, close; values[0] the relief coins, values[1]
//                        the reliefs left
//   9999 seven-day gift  callBack1 its close; record: the seven-day query (NewSevenQuery)
//   10000 newcomer gift  callBack1 its close; values[0] the fare, values[1] the coins (when present)
// Engine thread only.
#pragma once

#include <vector>

#include "engine/base/Callbacks.h"

namespace engine {
class Node;
}

struct HallDialogRequest {
    engine::RefCounted* target = nullptr;
    engine::MenuFn callBack1 = nullptr;
    engine::MenuFn callBack2 = nullptr;
    engine::MenuFn callBack3 = nullptr;
    std::vector<int> values;
    const void* record = nullptr;
};

class HallDialogs {
public:
    // Tags of the dialogs in the table.
    static constexpr int kTagVip = 1001;
    static constexpr int kTagActivity = 1002;
    static constexpr int kTagMail = 1003;
    static constexpr int kTagRank = 1004;
    static constexpr int kTagShop = 1005;
    static constexpr int kTagOption = 1006;
    static constexpr int kTagSelfInfo = 1007;
    static constexpr int kTagFirstRecharge = 1011;
    static constexpr int kTagPrompt = 1030;
    // The VIP dialog (1001's entry) as the activity centre opens it, in the centre's place.
    static constexpr int kTagActivityVip = 1040;
    static constexpr int kTagSevenDays = 9999;
    static constexpr int kTagNewerGive = 10000;

    struct Entry {
        engine::Node* (*open)(const HallDialogRequest& request) = nullptr;
        void (*close)(engine::Node* dialog) = nullptr;
        void (*refresh)(engine::Node* dialog, int eventId) = nullptr;
    };

    // Replaces the entry of the tag (an empty entry puts the stand-in back).
    static void plug(int tag, const Entry& entry);
    // Whether a dialog is plugged in under the tag.
    static bool isPlugged(int tag);

    static engine::Node* open(engine::Node* parent, int tag, int z, const HallDialogRequest& request);
    // The dialog's own close step when it has one, else removal from its parent; null does nothing.
    static void close(engine::Node* dialog, int tag);
    // Hands the event to the dialog's refresh; nothing for a null dialog or without one.
    static void refresh(engine::Node* dialog, int tag, int eventId);
};
