// Conformance of every protocol message with its field table (data/messages.tsv).
//
// How it checks, and why this way: the messages are lite, so they carry no descriptors to compare
// with the table. Two independent routes are used instead.
// 1. The schemas themselves: protoc writes the descriptors of the same schema files at build time
//    (PLATMSG_DESCRIPTORS); they are read with the full runtime and compared with the table file by
//    file: package, proto2, lite runtime, messages in declaration order, and per field its number,
//    name, label, type, nested type and default, with no packed option anywhere.
// 2. The generated lite classes, through bytes built by hand from the table alone: for each message
//    a deliberately non-canonical encoding of every field (fields in descending order, singular
//    fields written twice, varints padded or in their five-byte form, bools as 2, repeated integers
//    split into unpacked and packed runs) must parse and serialise back to the canonical encoding in
//    ascending field order. A field the class did not know, or knew with another number or wire
//    type, would be kept as an unknown field and come back in the input's form and place. Required
//    fields are dropped one at a time, also inside nested messages, and the full parse must fail.
// The non-zero defaults are read through the generated accessors (a small typed table below).
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/stubs/logging.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Achieve.pb.h"
#include "AthleticsBullFight.pb.h"
#include "BullFight.pb.h"
#include "Goods.pb.h"
#include "LoadGameCfg.pb.h"
#include "tests/platmsg/MessageRegistry.h"
#include "Table.pb.h"
#include "User.pb.h"
#include "WinFare.pb.h"
#include "Core/platmsg/MsgWire.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// Parse failures are the point of several cases; keep the library's own error lines out of the log.
const google::protobuf::LogSilencer kQuietLibrary;

struct FieldRow {
    int number = 0;
    std::string name, type, label, defaultValue;  // defaultValue "-" when none
    bool repeated() const { return label == "repeated"; }
    bool required() const { return label == "required"; }
};

struct MessageRow {
    std::string file, package, name;
    std::vector<FieldRow> fields;
    std::string fullName() const { return package + "." + name; }
    bool hasRequired() const {
        for (const FieldRow& f : fields)
            if (f.required()) return true;
        return false;
    }
};

struct Table {
    std::vector<MessageRow> messages;
    std::map<std::string, const MessageRow*> byFullName;
    std::vector<std::string> files;  // in first-seen order
};

const Table& table() {
    static const Table t = [] {
        Table t;
        const char* root = std::getenv("HALL_SOURCE_DIR");
        std::ifstream in(std::string(root ? root : ".") + "/tests/platmsg/data/messages.tsv");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> cols;
            std::stringstream ss(line);
            for (std::string col; std::getline(ss, col, '\t');) cols.push_back(col);
            if (cols.size() != 8) {
                ADD_FAILURE() << "bad table line: " << line;
                continue;
            }
            if (t.messages.empty() || t.messages.back().file != cols[0] ||
                t.messages.back().name != cols[2]) {
                t.messages.push_back({cols[0], cols[1], cols[2], {}});
                bool known = false;
                for (const std::string& f : t.files) known = known || f == cols[0];
                if (!known) t.files.push_back(cols[0]);
            }
            if (cols[3] != "-")
                t.messages.back().fields.push_back({std::stoi(cols[3]), cols[4], cols[5], cols[6], cols[7]});
        }
        for (const MessageRow& m : t.messages) t.byFullName[m.fullName()] = &m;
        return t;
    }();
    return t;
}

const MessageRow& rowOf(const MessageRow& holder, const FieldRow& f) {
    return *table().byFullName.at(holder.package + "." + f.type);
}

bool isScalar(const std::string& type) {
    return type == "int32" || type == "int64" || type == "bool" || type == "string" || type == "bytes";
}
bool isVarint(const std::string& type) {
    return type == "int32" || type == "int64" || type == "bool";
}

// --- Hand-made wire bytes -------------------------------------------------------------------------

std::string varint(uint64_t v) {
    std::string out;
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
    return out;
}
// The same value with one redundant continuation byte: valid, but not what a writer produces.
std::string paddedVarint(uint64_t v) {
    std::string out = varint(v);
    out.back() = static_cast<char>(out.back() | 0x80);
    out += '\0';
    return out;
}
std::string tag(int number, int wireType) {
    return varint(static_cast<uint64_t>(number) << 3 | wireType);
}
std::string delimited(int number, const std::string& body) {
    return tag(number, 2) + varint(body.size()) + body;
}

// A value of the field's kind, distinct per field and element; int32 values alternate in sign so that
// negative numbers (ten bytes on the wire) are covered throughout.
int64_t intValue(const FieldRow& f, int element) {
    if (f.type == "int64") return (int64_t{1} << 32) + f.number * 10 + element;
    if (f.type == "bool") return 1;
    int64_t v = 100 + f.number * 10 + element;
    return (f.number + element) % 2 ? -v : v;
}
// The canonical varint of an integer value, and a non-canonical one the reader must accept.
std::string canonicalInt(int64_t v) {
    return varint(static_cast<uint64_t>(v));
}
std::string oddInt(const FieldRow& f, int64_t v) {
    if (f.type == "bool") return varint(2);  // any non-zero value reads as true
    if (f.type == "int32" && v < 0) return varint(static_cast<uint32_t>(v));  // the five-byte form
    return paddedVarint(static_cast<uint64_t>(v));
}
std::string textValue(const FieldRow& f, int element) {
    return f.name + "#" + std::to_string(element);
}

struct Bytes {
    std::string input;      // what is fed to the parser
    std::string canonical;  // what the class must write back
};

struct Encoding {
    int skipNumber = 0;         // leave this field out of the top-level message
    bool onlyRequired = false;  // write only the required fields (recursively)
};

Bytes encodeMessage(const MessageRow& m, int depth, const Encoding& enc = {});

Bytes encodeField(const MessageRow& m, const FieldRow& f, int depth, bool onlyRequired) {
    Bytes b;
    const int wire = isVarint(f.type) ? 0 : 2;
    if (!f.repeated()) {
        if (isVarint(f.type)) {
            const int64_t v = intValue(f, 0);
            b.input = tag(f.number, wire) + varint(0) + tag(f.number, wire) + oddInt(f, v);
            b.canonical = tag(f.number, wire) + canonicalInt(v);
        } else if (isScalar(f.type)) {
            b.input = delimited(f.number, "x") + delimited(f.number, textValue(f, 0));
            b.canonical = delimited(f.number, textValue(f, 0));
        } else {
            Encoding inner;
            inner.onlyRequired = onlyRequired;
            const Bytes nested = encodeMessage(rowOf(m, f), depth + 1, inner);
            b.input = delimited(f.number, nested.input);
            b.canonical = delimited(f.number, nested.canonical);
        }
        return b;
    }
    if (isVarint(f.type)) {
        // One element alone, two in a packed run, one alone again.
        const int64_t v0 = intValue(f, 0), v1 = intValue(f, 1), v2 = intValue(f, 2), v3 = intValue(f, 3);
        b.input = tag(f.number, 0) + oddInt(f, v0) +
                  delimited(f.number, canonicalInt(v1) + canonicalInt(v2)) + tag(f.number, 0) + oddInt(f, v3);
        for (int64_t v : {v0, v1, v2, v3}) b.canonical += tag(f.number, 0) + canonicalInt(v);
    } else if (isScalar(f.type)) {
        for (int e = 0; e < 2; ++e) b.input += delimited(f.number, textValue(f, e));
        b.canonical = b.input;
    } else {
        Encoding inner;
        inner.onlyRequired = onlyRequired;
        for (int e = 0; e < 2; ++e) {
            const Bytes nested = encodeMessage(rowOf(m, f), depth + 1, inner);
            b.input += delimited(f.number, nested.input);
            b.canonical += delimited(f.number, nested.canonical);
        }
    }
    return b;
}

// Fields in descending number for the input, ascending for the canonical form.
Bytes encodeMessage(const MessageRow& m, int depth, const Encoding& enc) {
    Bytes b;
    if (depth > 8) {
        ADD_FAILURE() << m.fullName() << ": nested deeper than expected";
        return b;
    }
    std::vector<Bytes> parts;
    for (const FieldRow& f : m.fields) {
        if (depth == 0 && f.number == enc.skipNumber) continue;
        if (enc.onlyRequired && !f.required()) continue;
        parts.push_back(encodeField(m, f, depth, enc.onlyRequired));
    }
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) b.input += it->input;
    for (const Bytes& p : parts) b.canonical += p.canonical;
    return b;
}

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

std::unique_ptr<google::protobuf::MessageLite> liteMessage(const MessageRow& m) {
    auto msg = msgtest::newMessage(m.fullName());
    EXPECT_TRUE(msg) << m.fullName() << " has no generated class";
    return msg;
}

// --- The table itself -----------------------------------------------------------------------------

TEST(MessageTable, CountsOfTheProtocol) {
    const Table& t = table();
    std::set<std::string> games = {"BullFight", "HundredBullFight", "AthleticsBullFight"};
    int hallMessages = 0, hallFields = 0, gameMessages = 0;
    for (const MessageRow& m : t.messages) {
        if (games.count(m.file)) {
            ++gameMessages;
        } else {
            ++hallMessages;
            hallFields += static_cast<int>(m.fields.size());
        }
    }
    EXPECT_EQ(hallMessages, 224);
    EXPECT_EQ(hallFields, 812);
    EXPECT_EQ(gameMessages, 17 + 18 + 21);
    EXPECT_EQ(t.files.size(), 33u);
    EXPECT_EQ(t.byFullName.size(), t.messages.size()) << "a message name is used twice";
}

// --- Route 1: the schemas' descriptors ------------------------------------------------------------

std::string labelName(const FieldDescriptor* f) {
    switch (f->label()) {
        case FieldDescriptor::LABEL_REQUIRED:
            return "required";
        case FieldDescriptor::LABEL_OPTIONAL:
            return "optional";
        case FieldDescriptor::LABEL_REPEATED:
            return "repeated";
    }
    return "?";
}

std::string defaultText(const FieldDescriptor* f) {
    if (!f->has_default_value()) return "-";
    switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return std::to_string(f->default_value_int32());
        case FieldDescriptor::CPPTYPE_INT64:
            return std::to_string(f->default_value_int64());
        case FieldDescriptor::CPPTYPE_BOOL:
            return f->default_value_bool() ? "true" : "false";
        case FieldDescriptor::CPPTYPE_STRING:
            return "\"" + f->default_value_string() + "\"";
        default:
            return "?";
    }
}

TEST(MessageSchemas, MatchTheFieldTables) {
    std::ifstream in(PLATMSG_DESCRIPTORS, std::ios::binary);
    google::protobuf::FileDescriptorSet set;
    ASSERT_TRUE(set.ParseFromIstream(&in)) << "cannot read " << PLATMSG_DESCRIPTORS;
    google::protobuf::DescriptorPool pool;
    for (const auto& file : set.file()) ASSERT_TRUE(pool.BuildFile(file)) << file.name();

    const Table& t = table();
    EXPECT_EQ(static_cast<size_t>(set.file_size()), t.files.size());
    for (const std::string& fileName : t.files) {
        SCOPED_TRACE(fileName);
        const FileDescriptor* file = pool.FindFileByName(fileName + ".proto");
        ASSERT_TRUE(file) << "no schema file " << fileName << ".proto";
        EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO2);
        EXPECT_EQ(file->options().optimize_for(), google::protobuf::FileOptions::LITE_RUNTIME);
        EXPECT_EQ(file->enum_type_count(), 0);
        EXPECT_EQ(file->extension_count(), 0);

        std::vector<const MessageRow*> rows;
        for (const MessageRow& m : t.messages)
            if (m.file == fileName) rows.push_back(&m);
        ASSERT_EQ(file->message_type_count(), static_cast<int>(rows.size()));
        for (int i = 0; i < file->message_type_count(); ++i) {
            const Descriptor* d = file->message_type(i);
            const MessageRow& m = *rows[i];
            SCOPED_TRACE(m.fullName());
            EXPECT_EQ(d->full_name(), m.fullName()) << "declaration order";
            EXPECT_EQ(d->nested_type_count(), 0);
            EXPECT_EQ(d->oneof_decl_count(), 0);
            ASSERT_EQ(d->field_count(), static_cast<int>(m.fields.size()));
            for (int j = 0; j < d->field_count(); ++j) {
                const FieldDescriptor* f = d->field(j);
                const FieldRow& r = m.fields[j];
                SCOPED_TRACE(r.name);
                EXPECT_EQ(f->number(), r.number);
                EXPECT_EQ(f->name(), r.name);
                EXPECT_EQ(labelName(f), r.label);
                if (isScalar(r.type)) {
                    EXPECT_EQ(f->type_name(), r.type);
                } else {
                    ASSERT_EQ(f->type(), FieldDescriptor::TYPE_MESSAGE);
                    EXPECT_EQ(f->message_type()->full_name(), m.package + "." + r.type);
                }
                EXPECT_EQ(defaultText(f), r.defaultValue);
                EXPECT_FALSE(f->options().has_packed());
                EXPECT_FALSE(f->is_packed());
            }
        }
    }
}

// --- Route 2: the generated lite classes, through bytes -------------------------------------------

TEST(MessageClasses, EveryMessageHasItsFullTypeName) {
    std::size_t count = 0;
    msgtest::allMessages(&count);
    EXPECT_EQ(count, table().messages.size());
    for (const MessageRow& m : table().messages) {
        auto msg = liteMessage(m);
        if (!msg) continue;
        EXPECT_EQ(msg->GetTypeName(), m.fullName());
        EXPECT_EQ(msg->ByteSizeLong(), 0u) << m.fullName() << ": a fresh message writes nothing";
    }
}

TEST(MessageClasses, EveryFieldReadsItsNumberAndWireTypeAndWritesBackCanonically) {
    for (const MessageRow& m : table().messages) {
        auto msg = liteMessage(m);
        if (!msg) continue;
        const Bytes b = encodeMessage(m, 0);
        if (!platmsg::parseMessage(*msg, b.input)) {
            ADD_FAILURE() << m.fullName() << " rejects " << hex(b.input);
            continue;
        }
        EXPECT_EQ(hex(platmsg::serializeRequest(*msg)), hex(b.canonical)) << m.fullName();
        // And the canonical form reads back to the same message.
        auto again = liteMessage(m);
        EXPECT_TRUE(platmsg::parseMessage(*again, b.canonical)) << m.fullName();
        EXPECT_EQ(hex(again->SerializeAsString()), hex(b.canonical)) << m.fullName();
    }
}

TEST(MessageClasses, EmptyBodyParsesExactlyWhenNothingIsRequired) {
    for (const MessageRow& m : table().messages) {
        auto msg = liteMessage(m);
        if (!msg) continue;
        EXPECT_EQ(platmsg::parseMessage(*msg, std::string()), !m.hasRequired()) << m.fullName();
        EXPECT_TRUE(platmsg::parsePartialFromString(*msg, std::string(), true)) << m.fullName();
    }
}

TEST(MessageClasses, EachMissingRequiredFieldFailsTheFullParse) {
    int cases = 0;
    for (const MessageRow& m : table().messages) {
        for (const FieldRow& f : m.fields) {
            if (!f.required()) continue;
            auto msg = liteMessage(m);
            if (!msg) break;
            Encoding enc;
            enc.skipNumber = f.number;
            const std::string body = encodeMessage(m, 0, enc).canonical;
            EXPECT_FALSE(platmsg::parseMessage(*msg, body)) << m.fullName() << " without " << f.name;
            EXPECT_TRUE(platmsg::parsePartialFromString(*msg, body, true))
                << m.fullName() << " without " << f.name;
            ++cases;
        }
    }
    EXPECT_GT(cases, 0);
}

// A nested message (singular or an element of a list) that lacks one of its own required fields makes
// the whole holder fail, whatever the holder's own fields.
TEST(MessageClasses, MissingRequiredFieldInsideANestedMessageFailsTheHolder) {
    int cases = 0;
    for (const MessageRow& m : table().messages) {
        for (const FieldRow& holderField : m.fields) {
            if (isScalar(holderField.type)) continue;
            const MessageRow& nested = rowOf(m, holderField);
            for (const FieldRow& inner : nested.fields) {
                if (!inner.required()) continue;
                auto msg = liteMessage(m);
                if (!msg) break;
                std::string body;
                for (const FieldRow& f : m.fields) {
                    if (f.number != holderField.number) {
                        body += encodeField(m, f, 0, false).canonical;
                        continue;
                    }
                    Encoding enc;
                    enc.skipNumber = inner.number;
                    body += delimited(f.number, encodeMessage(nested, 0, enc).canonical);
                }
                EXPECT_FALSE(platmsg::parseMessage(*msg, body))
                    << m.fullName() << "." << holderField.name << " without " << inner.name;
                ++cases;
            }
        }
    }
    EXPECT_GT(cases, 0);
}

// Every repeated integer accepts its elements one per tag, as one packed run, or mixed, in order;
// the class always writes them one per tag.
TEST(MessageClasses, RepeatedIntegersReadPackedUnpackedOrMixed) {
    int cases = 0;
    for (const MessageRow& m : table().messages) {
        for (const FieldRow& f : m.fields) {
            if (!f.repeated() || !isVarint(f.type)) continue;
            Encoding required;
            required.onlyRequired = true;
            const std::string minimal = encodeMessage(m, 0, required).canonical;
            std::string packedRun, expected;
            for (int e = 0; e < 3; ++e) {
                packedRun += canonicalInt(intValue(f, e));
                expected += tag(f.number, 0) + canonicalInt(intValue(f, e));
            }
            const std::string unpacked = expected;
            const std::string mixed = tag(f.number, 0) + canonicalInt(intValue(f, 0)) +
                                      delimited(f.number, canonicalInt(intValue(f, 1))) + tag(f.number, 0) +
                                      canonicalInt(intValue(f, 2));
            for (const std::string& run : {delimited(f.number, packedRun), unpacked, mixed}) {
                auto msg = liteMessage(m);
                if (!msg) break;
                // The list field goes after the required fields; the class writes fields in number order.
                ASSERT_TRUE(platmsg::parseMessage(*msg, minimal + run)) << m.fullName() << "." << f.name;
                const std::string written = platmsg::serializeRequest(*msg);
                EXPECT_NE(written.find(expected), std::string::npos)
                    << m.fullName() << "." << f.name << ": " << hex(written);
                EXPECT_EQ(written.size(), minimal.size() + expected.size()) << m.fullName() << "." << f.name;
                ++cases;
            }
        }
    }
    EXPECT_GT(cases, 0);
}

// --- Non-zero defaults, through the generated accessors ------------------------------------------

struct DefaultCase {
    const char* message;
    const char* field;
    std::string expected;                   // as the table writes it
    std::function<std::string()> absent;    // the value of a fresh message
    std::function<std::string()> zeroRead;  // the value after reading the field with 0 / ""
};

template <class T>
T parsed(const std::string& bytes) {
    T msg;
    platmsg::parsePartialFromString(msg, bytes, true);
    return msg;
}

std::vector<DefaultCase> defaultCases() {
    const std::string zeroAt1 = std::string("\x08\x00", 2), zeroAt2 = std::string("\x10\x00", 2),
                      zeroAt3 = std::string("\x18\x00", 2), zeroAt4 = std::string("\x20\x00", 2),
                      zeroAt14 = std::string("\x70\x00", 2);
    auto num = [](int v) { return std::to_string(v); };
    auto text = [](const std::string& v) { return "\"" + v + "\""; };
    std::vector<DefaultCase> cases = {
        {"tutorial.Req_AchieveList", "UserID", "-1",
         [=] { return num(tutorial::Req_AchieveList().userid()); },
         [=] { return num(parsed<tutorial::Req_AchieveList>(zeroAt1).userid()); }},
        {"tutorial.Rsp_AchieveList", "UserID", "-1",
         [=] { return num(tutorial::Rsp_AchieveList().userid()); },
         [=] { return num(parsed<tutorial::Rsp_AchieveList>(zeroAt2).userid()); }},
        {"tutorial.Rsp_AchieveCompleted", "Status", "1",
         [=] { return num(tutorial::Rsp_AchieveCompleted().status()); },
         [=] { return num(parsed<tutorial::Rsp_AchieveCompleted>(zeroAt3).status()); }},
        {"tutorial.Req_GetTimelimitGoods", "Ticket", "-1",
         [=] { return num(tutorial::Req_GetTimelimitGoods().ticket()); },
         [=] { return num(parsed<tutorial::Req_GetTimelimitGoods>(zeroAt2).ticket()); }},
        {"gamecfg.GameAchieveCfg", "Itemid", "-1", [=] { return num(gamecfg::GameAchieveCfg().itemid()); },
         [=] { return num(parsed<gamecfg::GameAchieveCfg>(zeroAt14).itemid()); }},
        {"tutorial.Req_ChangeTable", "TableID", "-1",
         [=] { return num(tutorial::Req_ChangeTable().tableid()); },
         [=] { return num(parsed<tutorial::Req_ChangeTable>(zeroAt4).tableid()); }},
        {"tutorial.Req_LeaveTable", "IsForce", "1", [=] { return num(tutorial::Req_LeaveTable().isforce()); },
         [=] { return num(parsed<tutorial::Req_LeaveTable>(zeroAt3).isforce()); }},
        {"test.Ans_Pro_GetUserInfo", "UserID", "-1",
         [=] { return num(test::Ans_Pro_GetUserInfo().userid()); },
         [=] { return num(parsed<test::Ans_Pro_GetUserInfo>(zeroAt3).userid()); }},
        {"test.Req_GetUserInfo", "UserID", "-1", [=] { return num(test::Req_GetUserInfo().userid()); },
         [=] { return num(parsed<test::Req_GetUserInfo>(zeroAt1).userid()); }},
        {"tutorial.Req_ApllyForFare", "ItemID", "-1",
         [=] { return num(tutorial::Req_ApllyForFare().itemid()); },
         [=] { return num(parsed<tutorial::Req_ApllyForFare>(zeroAt4).itemid()); }},
        {"test.Req_Login", "Imei", "\"0\"", [=] { return text(test::Req_Login().imei()); },
         [=] { return text(parsed<test::Req_Login>(std::string("\x52\x00", 2)).imei()); }},
        {"test.Req_Login", "Channel", "\"0\"", [=] { return text(test::Req_Login().channel()); },
         [=] { return text(parsed<test::Req_Login>(std::string("\x5A\x00", 2)).channel()); }},
        {"test.Req_Login", "Ver", "\"0\"", [=] { return text(test::Req_Login().ver()); },
         [=] { return text(parsed<test::Req_Login>(std::string("\x62\x00", 2)).ver()); }},
        {"test.Req_Login", "Lang", "\"zh_CN\"", [=] { return text(test::Req_Login().lang()); },
         [=] { return text(parsed<test::Req_Login>(std::string("\x6A\x00", 2)).lang()); }},
        {"test.Req_Login", "Network", "\"0\"", [=] { return text(test::Req_Login().network()); },
         [=] { return text(parsed<test::Req_Login>(std::string("\x72\x00", 2)).network()); }},
        {"tutorial.DN_Ans_OnEnterGame", "BankerUserID", "-1",
         [=] { return num(tutorial::DN_Ans_OnEnterGame().bankeruserid()); },
         [=] { return num(parsed<tutorial::DN_Ans_OnEnterGame>(zeroAt4).bankeruserid()); }},
        {"tutorial.Ans_ABFOnEnterGame", "BankerUserID", "-1",
         [=] { return num(tutorial::Ans_ABFOnEnterGame().bankeruserid()); },
         [=] { return num(parsed<tutorial::Ans_ABFOnEnterGame>(zeroAt4).bankeruserid()); }},
    };
    return cases;
}

TEST(MessageClasses, NonZeroDefaultsReadWhileAbsentAndGiveWayToAValueRead) {
    const std::vector<DefaultCase> cases = defaultCases();
    std::set<std::string> covered;
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(std::string(c.message) + "." + c.field);
        covered.insert(std::string(c.message) + "." + c.field);
        EXPECT_EQ(c.absent(), c.expected);
        EXPECT_EQ(c.zeroRead(), c.expected[0] == '"' ? "\"\"" : "0");
    }
    // Every default of the table is checked here, and nothing else has one.
    for (const MessageRow& m : table().messages) {
        for (const FieldRow& f : m.fields) {
            if (f.defaultValue == "-") continue;
            EXPECT_TRUE(covered.count(m.fullName() + "." + f.name)) << m.fullName() << "." << f.name;
            for (const DefaultCase& c : cases) {
                if (m.fullName() != c.message || f.name != c.field) continue;
                EXPECT_EQ(f.defaultValue, c.expected);
            }
        }
    }
    EXPECT_EQ(covered.size(), cases.size());
}

}  // namespace
