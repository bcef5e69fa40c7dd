/*
 * Answers which pictures and sheets exist and how large they are, from pictures.json under the
 * resource root, entries added at run time and PNG headers on disk. Look-ups and changes call
 * ensureLoaded first, so the file is read on first use and again after reload() or a change of
 * root. Names are looked up relative to the root, as given and then under each search path.
 * m_removed is one set for pictures and sheets, and a name in it is hidden from both.
 */
#include "engine/textures/PictureManifest.h"

#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// A negative width or height fails after out has been written, so callers must ignore out when
// this returns false.
bool readRect(const Json::Value& v, Rect* out) {
    if (!v.isArray() || v.size() != 4) return false;
    for (const auto& n : v)
        if (!n.isNumeric()) return false;
    *out = Rect(v[0].asFloat(), v[1].asFloat(), v[2].asFloat(), v[3].asFloat());
    return out->size.width >= 0 && out->size.height >= 0;
}

bool readSize(const Json::Value& v, Size* out) {
    if (!v.isArray() || v.size() != 2 || !v[0].isNumeric() || !v[1].isNumeric()) return false;
    *out = Size(v[0].asFloat(), v[1].asFloat());
    return out->width >= 0 && out->height >= 0;
}

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

PictureManifest& PictureManifest::instance() {
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static PictureManifest* m = new PictureManifest;
    return *m;
}

bool PictureManifest::pngSize(const std::string& path, Size* out) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24];
    // The size sits in the first 24 bytes, so the image is never decoded; a shorter file fails
    // here.
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, h) || h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    auto be = [&](int i) {
        // Each byte is widened to unsigned before the shift, as a byte of 128 or more shifted by
        // 24 would overflow an int. Bytes 0, 0, 1, 0 give 256.
        return (uint32_t(h[i]) << 24) | (uint32_t(h[i + 1]) << 16) | (uint32_t(h[i + 2]) << 8) | uint32_t(h[i + 3]);
    };
    uint32_t w = be(16), hgt = be(20);
    if (w == 0 || hgt == 0 || w > 65535 || hgt > 65535) return false;
    if (out) *out = Size(static_cast<float>(w), static_cast<float>(hgt));
    return true;
}

void PictureManifest::ensureLoaded() {
    // The root is compared only after the file utilities' paths changed (a look-up a sprite).
    const uint64_t changes = FileUtils::instance().resolutionChanges();
    // The cheap counter check comes first; the root string is fetched only when the counter has
    // moved, and an unchanged root keeps the loaded data.
    if (m_loaded && changes == m_seenChanges) return;
    std::string root = FileUtils::instance().resourceRoot();
    m_seenChanges = changes;
    if (m_loaded && root == m_root) return;
    // Set before the file is read because addSheet below calls ensureLoaded again and must return
    // at once instead of loading recursively. It also means that an unreadable or malformed file
    // isn't retried on each look-up.
    m_loaded = true;
    m_root = root;
    m_rootPrefix = m_root.empty() || m_root.back() == '/' ? m_root : m_root + "/";
    // Entries added at run time are dropped here along with the file's own.
    m_pictures.clear();
    m_sheets.clear();
    std::string text;
    std::string path = join(root, "pictures.json");
    if (!FileUtils::readFile(path, &text)) {
        log("picture manifest: cannot read %s", path.c_str());
        return;
    }
    Json::CharReaderBuilder builder;
    builder["allowTrailingCommas"] = true;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value doc;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &doc, &errors) || !doc.isObject()) {
        log("picture manifest: %s is malformed: %s", path.c_str(), errors.c_str());
        return;
    }
    const Json::Value& pictures = doc["pictures"];
    // A bad entry is logged and skipped, and the rest still load.
    if (pictures.isObject())
        for (const auto& name : pictures.getMemberNames()) {
            Size s;
            if (readSize(pictures[name], &s))
                m_pictures[name] = s;
            else
                log("picture manifest: bad size for %s", name.c_str());
        }
    // Sheets come after pictures so that a texture's listed size is already known and addSheet
    // doesn't estimate one from the frames.
    const Json::Value& sheets = doc["sheets"];
    if (sheets.isObject())
        for (const auto& name : sheets.getMemberNames()) {
            const Json::Value& s = sheets[name];
            Sheet sheet;
            sheet.name = name;
            if (!s.isObject() || !s["texture"].isString() || !s["frames"].isObject()) {
                log("picture manifest: bad sheet %s", name.c_str());
                continue;
            }
            sheet.texture = s["texture"].asString();
            const Json::Value& frames = s["frames"];
            for (const auto& f : frames.getMemberNames()) {
                Rect r;
                if (readRect(frames[f], &r))
                    sheet.frames[f] = r;
                else
                    log("picture manifest: bad frame %s in %s", f.c_str(), name.c_str());
            }
            addSheet(sheet);
        }
}

// With the root /res, "/res/./ui/a.png" loses "/res/" and then "./", giving "ui/a.png". The prefix
// ends in a slash, so "/res2/a.png" is left alone.
std::string PictureManifest::canonical(const std::string& name) const {
    std::string n = name;
    const std::string& root = m_rootPrefix;
    if (!root.empty() && n.compare(0, root.size(), root) == 0) n = n.substr(root.size());
    while (n.compare(0, 2, "./") == 0) n = n.substr(2);
    return n;
}

std::optional<PictureManifest::Picture> PictureManifest::picture(const std::string& name) {
    if (name.empty()) return std::nullopt;
    ensureLoaded();
    std::string n = canonical(name);
    // Checked before the search paths and the disk, so a removed name isn't found again by a later
    // step.
    if (m_removed.count(n)) return std::nullopt;
    auto it = m_pictures.find(n);
    if (it != m_pictures.end()) return Picture{n, it->second};
    if (!FileUtils::isAbsolute(n))
        for (const std::string& sp : FileUtils::instance().searchPaths()) {
            std::string c = canonical(join(sp, n));
            auto f = m_pictures.find(c);
            if (f != m_pictures.end() && !m_removed.count(c)) return Picture{c, f->second};
        }
    std::string full = FileUtils::instance().fullPath(name);
    Size s;
    // The last resort is a real PNG file. The result carries its full path as the name and isn't
    // stored, so the header is read again on each such look-up.
    if (FileUtils::isRegularFile(full) && pngSize(full, &s)) return Picture{full, s};
    return std::nullopt;
}

// The pointer leads into m_sheets, so it must not be kept across a removal of that sheet or a
// reload.
const PictureManifest::Sheet* PictureManifest::sheet(const std::string& name) {
    ensureLoaded();
    std::string n = canonical(name);
    if (m_removed.count(n)) return nullptr;
    auto it = m_sheets.find(n);
    if (it != m_sheets.end()) return &it->second;
    for (const std::string& sp : FileUtils::instance().searchPaths()) {
        auto f = m_sheets.find(canonical(join(sp, n)));
        if (f != m_sheets.end()) return &f->second;
    }
    return nullptr;
}

// The name is stored as given while look-ups use the canonical form, so pass it relative to the
// root and without a leading "./". Adding a removed name makes it visible again.
void PictureManifest::addPicture(const std::string& name, const Size& size) {
    ensureLoaded();
    m_removed.erase(name);
    m_pictures[name] = size;
}

void PictureManifest::removePicture(const std::string& name) {
    ensureLoaded();
    m_pictures.erase(name);
    // Erasing alone would let picture() go on to the search paths or a file on disk; the mark
    // stops that, even for a name that was never listed.
    m_removed[name] = true;
}

void PictureManifest::addSheet(const Sheet& sheet) {
    ensureLoaded();
    m_removed.erase(sheet.name);
    m_sheets[sheet.name] = sheet;
    // An unknown texture gets the smallest size that holds the frames: at (0, 0) 64 by 64 and at
    // (64, 0) 32 by 48 give 96 by 64. A known size is kept, a removed texture stays removed, and a
    // sheet without frames gives 0 by 0.
    if (!m_pictures.count(sheet.texture) && !m_removed.count(sheet.texture)) {
        float w = 0, h = 0;
        for (const auto& [n, r] : sheet.frames) {
            w = std::max(w, r.maxX());
            h = std::max(h, r.maxY());
        }
        m_pictures[sheet.texture] = Size(w, h);
    }
}

void PictureManifest::removeSheet(const std::string& name) {
    ensureLoaded();
    m_sheets.erase(name);
    m_removed[name] = true;
}

// Nothing is read here: the next call that needs the manifest does it, and run-time entries remain
// in the maps until then.
void PictureManifest::reload() {
    m_loaded = false;
    m_removed.clear();
}

}  // namespace engine
