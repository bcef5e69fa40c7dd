/*
 * Supplies the server settings the bullfight widget tests run under and reads back what the table
 * sent. A test seats the local player with seatOwn, works a widget and then looks at m_table.sent,
 * through sentCommands for the order of commands or lastFields for one request's values. The
 * bodies are decoded straight from the protobuf wire format, so no message type is needed.
 */
#include "tests/classes/gamelayer/bullfight/BullTestKit.h"

namespace bulltest {

std::string BullWidgetTest::serverConfig() {
    // Shared by the three tables, which therefore differ only in bound, description and goods.
    const std::string room =
        "multyuser=\"0\" goldup=\"-1\" pointup=\"-1\" pointlower=\"0\" pourcoinup=\"5000\" pourcoinlower=\"100\" "
        "ticket=\"100\" peopleup=\"6\" peoplelower=\"2\" skin=\"100\" flag=\"0\" goodcount=\"2\"";
    return "<config>"
           "<goods channel=\"default\"><good goodid=\"1\" goodname=\"coins\" gooddesc=\"\" goodpic=\"\" "
           "goodmoney=\"6\" coin=\"60000\" goodtype=\"1\" flag=\"0\" onoff=\"1\" platcoincount=\"0\" "
           "platcointype=\"\"/></goods>"
           "<scenes>"
           "<table scenetype=\"1\" goldlower=\"1000\" desc=\"one\" goodid=\"1\" " + room + "/>"
           "<table scenetype=\"2\" goldlower=\"0\" desc=\"two\" goodid=\"1\" " + room + "/>"
           "<table scenetype=\"3\" goldlower=\"1000\" desc=\"three\" goodid=\"99\" " + room + "/>"
           "</scenes>"
           "<dongtaibiaoqings><dongtaibiaoqing sceneid=\"1\" percoin=\"100\" mincoin=\"5000\"/></dongtaibiaoqings>"
           "</config>";
}

std::vector<int> BullWidgetTest::sentCommands() const {
    std::vector<int> ids;
    for (const auto& s : m_table.sent) ids.push_back(s.gameCmd);
    return ids;
}

// Searches from the newest request back, so earlier ones with the same command do not matter.
std::vector<int> BullWidgetTest::lastFields(int gameCmd) const {
    std::vector<int> fields;
    for (auto it = m_table.sent.rbegin(); it != m_table.sent.rend(); ++it) {
        if (it->gameCmd != gameCmd) continue;
        // Varint fields only (what these requests hold), packed or not.
        const std::string& b = it->body;
        size_t i = 0;
        // Seven bits a byte, lowest group first, until a byte without the top bit: AC 02 gives
        // 0x2C + (2 << 7) = 300.
        auto varint = [&]() {
            unsigned long long v = 0;
            for (int shift = 0; i < b.size(); shift += 7) {
                const unsigned char c = static_cast<unsigned char>(b[i++]);
                v |= static_cast<unsigned long long>(c & 0x7f) << shift;
                if (!(c & 0x80)) break;
            }
            return v;
        };
        while (i < b.size()) {
            const unsigned long long key = varint();
            // The key's low three bits are the wire type: 0 is a single varint, 2 a length
            // followed by packed values. Other types end the decoding.
            if ((key & 7) == 0) {
                fields.push_back(static_cast<int>(varint()));
            } else if ((key & 7) == 2) {
                const size_t end = i + static_cast<size_t>(varint());
                while (i < end && i < b.size()) fields.push_back(static_cast<int>(varint()));
            } else {
                break;
            }
        }
        return fields;
    }
    return fields;
}

void BullWidgetTest::seatOwn(int seat, int coins) {
    enter(tablewidgettest::player(tablewidgettest::kOwnUserId, seat, "me", coins));
    pump();
}

}  // namespace bulltest
