// Resource-package downloads against a loopback HTTP server of the test's own: events in order on the
// engine thread, failed transfers leaving nothing behind (also a package over the size limit and a
// stalled transfer, with the next package going ahead), bad archives, the version purge, and a
// package queued while the worker is finishing another.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Core/GameEventIds.h"
#include "Core/IGameEvent.h"
#include "tests/support/LoopServer.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "Core/res/DownLoadFile.h"
#include "Core/res/GameResDown.h"
#include "tests/support/TestZip.h"
#include "engine/platform/Settings.h"

namespace fs = std::filesystem;

namespace {

using looptest::pumpFor;
using looptest::pumpUntil;

using hall_test::listTree;

// The bytes of a deflated archive of the entries (written at `path`), or "" when it cannot be written.
std::string makeZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<hall_test::TestZipEntry> list;
    for (const auto& [name, data] : entries) list.push_back({name, data});
    if (!hall_test::writeTestZip(path, list, true)) return "";
    return hall_test::readFileBytes(path);
}

// One event as heard. The package is copied into text at once, so a test can read the record long
// after the data pointer was handed over.
struct Event {
    int id;
    std::string package;  // "module:version" for 403-405
    bool onEngineThread;
};

// Keeps the events in the order they arrive. Tests compare trace() for the exact sequence and use
// finished() to know when to stop waiting; both look at what has come since events was last
// cleared.
class Listener : public IGameEvent {
public:
    void onGameEvent(int, int id, void* data) override {
        Event e{id, "", engine::isEngineThread()};
        // The cast is unchecked, so the id has to settle the type: these three carry a DownRes,
        // progress carries two doubles, and for other ids the data is not touched.
        if ((id == RES_EVT_READY || id == RES_EVT_UNZIP_FAILED || id == RES_EVT_ALREADY_PRESENT) && data) {
            const DownRes* res = static_cast<const DownRes*>(data);
            e.package = res->module + ":" + std::to_string(res->version);
        }
        if (id == RES_EVT_PROGRESS && data) {
            const double* progress = static_cast<const double*>(data);
            // Overwritten by each progress event, so it shows the latest pair; after a complete
            // download both numbers equal the size of the archive.
            lastProgress = {progress[0], progress[1]};
        }
        events.push_back(e);
    }
    // The ids heard, progress events folded into one "406".
    std::string trace() const {
        std::string out;
        int last = 0;
        for (const Event& e : events) {
            // Skips a progress event only when the one before it was progress too. The ids 406 406
            // 406 401 403 become "406 401 403(sound:4)", while progress after some other event
            // starts a new "406".
            if (e.id == RES_EVT_PROGRESS && last == RES_EVT_PROGRESS) continue;
            out += (out.empty() ? "" : " ") + std::to_string(e.id) +
                   (e.package.empty() ? "" : "(" + e.package + ")");
            last = e.id;
        }
        return out;
    }
    size_t count(int id) const {
        size_t n = 0;
        for (const Event& e : events) n += e.id == id;
        return n;
    }
    // Packages finished: 400, 403 and 404 each end one.
    size_t finished() const {
        // 401 and 405 are left out because an unpacking result still follows them. A package
        // already on disk gives 405 and then 403, and counts once.
        return count(RES_EVT_DOWNLOAD_FAILED) + count(RES_EVT_READY) + count(RES_EVT_UNZIP_FAILED);
    }

    std::vector<Event> events;
    std::pair<double, double> lastProgress{0, 0};
};

// Each test gets its own folder, server and listener, but GameResDown and DownLoadFile are shared
// singletons, so whatever a test changes in them has to be undone in TearDown.
class DownloadTest : public ::testing::Test {
protected:
    // The game number shows up in the names under test: 7 gives the folder V7 and archives that
    // start with R7_.
    static constexpr int kGame = 7;

    void SetUp() override {
        // Makes the test's thread the engine thread, so onEngineThread is true just for events
        // delivered while the test pumps.
        engine::markEngineThread();
        // The process id and the test name keep runs side by side out of each other's folders.
        m_dir = fs::temp_directory_path() / ("hall-res-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "writable");
        engine::FileUtils::instance().setWritablePath((m_dir / "writable").string() + "/");
        // Worked out but not created: the downloader has to make this folder itself, and one test
        // checks that it does.
        m_root = m_dir / "writable" / ("V" + std::to_string(kGame));

        // Runs on a server thread, hence the lock around m_files and m_dropName. The content
        // providers below are called after this handler has returned and the lock is gone, so they
        // use captured copies or constants, not the members.
        m_server.server().Get(R"(/res/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(m_mutex);
            const std::string name = req.matches[1];
            if (name == m_hugeName) {
                // Declare ten gigabytes and send as much as the client takes.
                res.set_content_provider(kHugeLength, "application/zip",
                                         [](size_t, size_t length, httplib::DataSink& sink) {
                                             const std::string chunk(64 * 1024, 'h');
                                             // The smaller of the two lengths keeps the last chunk
                                             // within what was declared.
                                             return sink.write(chunk.data(), std::min(length, chunk.size()));
                                         });
                return;
            }
            if (name == m_streamName) {
                // No declared length, and far more than the limit as fast as it goes.
                res.set_chunked_content_provider("application/zip", [](size_t offset, httplib::DataSink& sink) {
                    // Ends after 128 chunks of 64 KiB. With a limit of 100000 bytes the second
                    // chunk, at 131072, is already past it.
                    if (offset >= 8 * 1024 * 1024) {
                        sink.done();
                        return true;
                    }
                    const std::string chunk(64 * 1024, 's');
                    return sink.write(chunk.data(), chunk.size());
                });
                return;
            }
            if (name == m_dripName) {
                // Two bytes every 100 ms, until the client goes (or ten seconds have passed).
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                res.set_chunked_content_provider("application/zip", [end](size_t, httplib::DataSink& sink) {
                    if (std::chrono::steady_clock::now() > end) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    // Twenty bytes a second keeps the connection alive yet stays far under the
                    // 4096 a second that the stall test asks for.
                    return sink.write("PK", 2);
                });
                return;
            }
            if (name == m_dropName) {
                // Promise the whole body, send half, then drop the connection.
                const std::string body = m_files[name];
                res.set_content_provider(body.size(), "application/zip",
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             // The first call sends half and returns true; the
                                             // second sees an offset above 0 and returns false,
                                             // which makes the server close the connection short
                                             // of the declared length.
                                             if (offset > 0) return false;
                                             sink.write(body.data(), body.size() / 2);
                                             return true;
                                         });
                return;
            }
            // Reached by names that have no special behaviour. A name never passed to serve() gets
            // the 404 with an HTML body, which must not end up on disk as an archive.
            auto found = m_files.find(name);
            if (found == m_files.end()) {
                res.status = 404;
                res.set_content("<html>not found</html>", "text/html");
                return;
            }
            res.set_content(found->second, "application/zip");
        });
        ASSERT_TRUE(m_server.start());
        GameResDown::instance()->addListener(&m_listener);
    }
    void TearDown() override {
        // The limits live in the singleton, so small ones set by a test would otherwise apply to
        // the tests after it.
        DownLoadFile::instance()->setLimits(DownloadLimits());
        // Comes before the pumping below, so late events no longer reach a listener that is about
        // to be destroyed with the fixture.
        GameResDown::instance()->removeListener(&m_listener);
        m_server.stop();
        pumpFor(std::chrono::milliseconds(5));
        engine::Settings::instance().sync();  // no pending write lands in the folder once it is gone
        fs::remove_all(m_dir);
    }

    // Takes the lock because server threads read the map. Serving a name a second time replaces
    // its bytes.
    void serve(const std::string& name, const std::string& data) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[name] = data;
    }
    std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
        return makeZip(m_dir / "build.zip", entries) + std::string(fs::remove(m_dir / "build.zip") ? "" : "");
    }
    void queue(const std::string& module, int version) {
        // The request has to arrive under the name the server knows: version 4 of sound is asked
        // for as /res/R7_sound_4_default.zip.
        GameResDown::instance()->downResFile(m_server.base() + "/res/", kGame, version, module, "default");
    }
    bool waitFinished(size_t n) {
        // Pumps the engine thread until n packages have ended, well or badly, since events was
        // last cleared. Counting failures too lets a test see a wrong outcome instead of waiting
        // for the time-out.
        return pumpUntil([&] { return m_listener.finished() >= n; });
    }

    fs::path m_dir, m_root;
    looptest::LoopServer m_server;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::string m_dropName;
    // Ten thousand million does not fit in 32 bits, so this relies on a 64-bit size_t.
    static constexpr size_t kHugeLength = 10ULL * 1000 * 1000 * 1000;
    // These three names are matched before m_files is looked at, so version 8 of sound, head and
    // active cannot be given ordinary content with serve().
    const std::string m_hugeName = "R7_sound_8_default.zip";
    const std::string m_streamName = "R7_head_8_default.zip";
    const std::string m_dripName = "R7_active_8_default.zip";
    Listener m_listener;
};

// Seeds the root with an older version, a partial file of the wanted version, another module and
// another game. The first two must go and the last two stay; R70 is there because it shares its
// first characters with R7.
TEST_F(DownloadTest, PackageIsDownloadedUnpackedAndOlderVersionsPurged) {
    fs::create_directories(m_root);
    std::ofstream(m_root / "R7_sound_3_default.zip") << "old";
    std::ofstream(m_root / "R7_sound_4_default.zip.tmp") << "partial";
    std::ofstream(m_root / "R7_head_1_default.zip") << "other module";
    std::ofstream(m_root / "R70_sound_1_default.zip") << "other game";
    const std::string archive =
        zipOf({{"sound/win.mp3", std::string(300000, 'w')}, {"sound/lose.mp3", "lose"}});
    serve("R7_sound_4_default.zip", archive);

    queue("sound", 4);
    ASSERT_TRUE(waitFinished(1));
    EXPECT_EQ(m_listener.trace(), "406 401 403(sound:4)");
    for (const Event& e : m_listener.events) EXPECT_TRUE(e.onEngineThread) << e.id;
    // Progress counts the bytes transferred, which is the size of the archive and not the 300004
    // bytes it unpacks to.
    EXPECT_EQ(m_listener.lastProgress.first, static_cast<double>(archive.size()));
    EXPECT_EQ(m_listener.lastProgress.second, static_cast<double>(archive.size()));
    // Comparing the whole tree also catches leftovers nobody thought to look for, such as a
    // temporary file.
    EXPECT_EQ(listTree(m_root),
              (std::set<std::string>{"R7_sound_4_default.zip", "R7_head_1_default.zip",
                                     "R70_sound_1_default.zip", "sound", "sound/win.mp3", "sound/lose.mp3"}));
    struct stat info;
    ASSERT_EQ(::stat(m_root.c_str(), &info), 0);
    EXPECT_TRUE(GameResDown::isFileExist(kGame, 4, "sound", "default"));

    // Asked again, the archive is found and unpacked again without a download.
    const size_t requests = m_server.targets().size();
    // Without this the 403 of the first round would satisfy waitFinished(1) at once.
    m_listener.events.clear();
    queue("sound", 4);
    ASSERT_TRUE(waitFinished(1));
    EXPECT_EQ(m_listener.trace(), "405(sound:4) 403(sound:4)");
    // An unchanged request count shows that the second round was served from disk.
    EXPECT_EQ(m_server.targets().size(), requests);
}

TEST_F(DownloadTest, RootIsCreatedPrivateWhenMissing) {
    serve("R7_head_2_default.zip", zipOf({{"head/1.png", "png"}}));
    // The mode below says something about the downloader only if the folder was not there
    // beforehand.
    ASSERT_FALSE(fs::exists(m_root));
    queue("head", 2);
    ASSERT_TRUE(waitFinished(1));
    struct stat info;
    ASSERT_EQ(::stat(m_root.c_str(), &info), 0);
    // st_mode also holds the file type, so it is masked down to the permission bits before
    // comparing.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::exists(m_root / "head" / "1.png"));
}

TEST_F(DownloadTest, FailedTransfersLeaveNothingBehind) {
    serve("R7_active_5_default.zip", zipOf({{"active/a.png", std::string(200000, 'a')}}));
    {
        // The inner block gives up the lock before anything is queued; held any longer, it would
        // keep the server's handler waiting and no reply would come.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dropName = "R7_active_5_default.zip";
    }
    struct Case {
        const char* what;
        const char* module;
        int version;
    };
    const Case cases[] = {{"an HTTP 404", "sound", 9}, {"a dropped connection", "active", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_listener.events.clear();
        queue(c.module, c.version);
        ASSERT_TRUE(waitFinished(1));
        EXPECT_EQ(m_listener.count(RES_EVT_DOWNLOAD_FAILED), 1u);
        EXPECT_EQ(m_listener.count(RES_EVT_DOWNLOAD_DONE), 0u);
        // Neither unpacking result may appear: a failed transfer ends the package before its
        // archive is opened.
        EXPECT_EQ(m_listener.count(RES_EVT_READY) + m_listener.count(RES_EVT_UNZIP_FAILED), 0u);
        // The streamed part is evaluated only when the check fails, that is when the tree has an
        // entry, so begin() is not read on an empty set.
        EXPECT_TRUE(listTree(m_root).empty()) << *listTree(m_root).begin();
    }
}

TEST_F(DownloadTest, APackageOverTheLimitOrAStalledTransferFailsAndTheNextOneStarts) {
    // Small limits: 100 kB a package, and a transfer under 4 kB/s for a second has stalled.
    DownLoadFile::instance()->setLimits(DownloadLimits{100000, 4096, 1});
    serve("R7_gift_1_default.zip", zipOf({{"gift/g.png", "g"}}));
    // The log text tells the reasons apart, since all three failures reach the listener as the
    // same event.
    struct Case {
        const char* what;
        const char* module;
        const char* log;
    };
    const Case cases[] = {
        {"a declared length of 10 GB", "sound", "the package is over 100000 bytes"},
        {"a body past the limit with no declared length", "head", "the package is over 100000 bytes"},
        {"a drip of 20 bytes a second", "active", "the transfer stalled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_listener.events.clear();
        // Clears the log for each case, so that the two cases expecting the same words cannot pass
        // on each other's line.
        engine::test::clearLog();
        const auto start = std::chrono::steady_clock::now();
        queue(c.module, 8);
        queue("gift", 1);  // waits behind it
        // Two endings are expected: 400 for the failed package and 403 for gift.
        ASSERT_TRUE(waitFinished(2));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Failed as any download fails, and the package behind it was fetched and unpacked.
        EXPECT_EQ(m_listener.count(RES_EVT_DOWNLOAD_FAILED), 1u);
        const std::string trace = m_listener.trace();
        // An "ends with" check: the wanted text is 11 characters long, so in a trace of 30 it has
        // to start at 19.
        EXPECT_EQ(trace.rfind("403(gift:1)"), trace.size() - std::string("403(gift:1)").size()) << trace;
        EXPECT_TRUE(engine::test::logContains(c.log));
        EXPECT_LE(m_listener.lastProgress.second, 100000.0);
        // The drip would go on for ten seconds, so finishing within five shows that the client
        // gave it up itself.
        EXPECT_LT(seconds, 5.0);
        // Nothing of the failed package is left, partial or whole.
        EXPECT_EQ(listTree(m_root), (std::set<std::string>{"R7_gift_1_default.zip", "gift", "gift/g.png"}));
        // Removes the gift archive as well; otherwise the next case would find it on disk and not
        // download it.
        fs::remove_all(m_root);
    }
}

TEST_F(DownloadTest, BadArchivesEndInUnzipFailedAndWriteNothingOutside) {
    std::string corrupt = zipOf({{"sound/a.mp3", std::string(5000, 'x')}});
    // A zip keeps its directory at the end, so cutting off the second half leaves an archive that
    // cannot be opened.
    corrupt.resize(corrupt.size() / 2);
    serve("R7_sound_1_default.zip", corrupt);
    // The first entry is harmless, yet it must not be unpacked either: one bad name makes the
    // whole archive fail before anything is written.
    serve("R7_head_1_default.zip", zipOf({{"head/ok.png", "ok"}, {"../escaped.png", "bad"}}));
    serve("R7_active_1_default.zip", zipOf({{"/tmp/abs-escaped.png", "bad"}}));
    queue("sound", 1);
    queue("head", 1);
    queue("active", 1);
    ASSERT_TRUE(waitFinished(3));
    // The 404 here is the event for a failed unpacking, not an HTTP status. The 401 before it
    // shows that the transfer itself succeeded.
    EXPECT_EQ(m_listener.trace(), "406 401 404(sound:1) 406 401 404(head:1) 406 401 404(active:1)");
    // Seen from V7, "../escaped.png" would land in this parent folder.
    EXPECT_FALSE(fs::exists(m_dir / "writable" / "escaped.png"));
    EXPECT_FALSE(fs::exists("/tmp/abs-escaped.png"));
    EXPECT_EQ(listTree(m_dir / "writable"),
              (std::set<std::string>{"V7", "V7/R7_sound_1_default.zip", "V7/R7_head_1_default.zip",
                                     "V7/R7_active_1_default.zip"}))
        << "the archives stay, nothing is unpacked";
}

TEST_F(DownloadTest, PackagesAreTakenUpInQueueOrderAlsoWhileTheWorkerFinishes) {
    serve("R7_sound_1_default.zip", zipOf({{"s.mp3", "s"}}));
    serve("R7_head_1_default.zip", zipOf({{"h.png", "h"}}));
    serve("R7_active_1_default.zip", zipOf({{"a.png", "a"}}));
    fs::create_directories(m_root);
    // Written straight into the root before queueing, so for this package the served copy is never
    // requested.
    std::ofstream(m_root / "R7_head_1_default.zip", std::ios::binary) << zipOf({{"h.png", "h"}});
    queue("sound", 1);
    queue("head", 1);  // already present: 405, then unpacked; the one behind it still downloads
    queue("active", 1);
    ASSERT_TRUE(waitFinished(3));
    EXPECT_EQ(m_listener.trace(), "406 401 403(sound:1) 405(head:1) 403(head:1) 406 401 403(active:1)");

    // A package queued the moment the worker reports its last one is still downloaded.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        m_listener.events.clear();
        // Rounds use versions 10 to 29 and 110 to 129, which never meet, so no round finds its
        // package already on disk.
        const int version = 10 + round;
        serve("R7_sound_" + std::to_string(version) + "_default.zip", zipOf({{"s.mp3", "s"}}));
        serve("R7_sound_" + std::to_string(version + 100) + "_default.zip", zipOf({{"s.mp3", "t"}}));
        queue("sound", version);
        // Wait on the worker itself, not on the engine thread: it is about to wait for more work.
        for (int i = 0; i < 5000 && GameResDown::instance()->queuedPackages() > 0; ++i) usleep(100);
        // Varies the moment of queueing: even rounds go on at once, odd ones wait from 200
        // microseconds in round 1 to 3.8 milliseconds in round 19, to hit the worker at different
        // points of going idle.
        if (round % 2) usleep(200 * round);
        queue("sound", version + 100);
        ASSERT_TRUE(waitFinished(2));
        EXPECT_EQ(m_listener.count(RES_EVT_READY), 2u);
    }
}

TEST_F(DownloadTest, ListenerThatLeftBeforeTheEventDoesNotHearIt) {
    serve("R7_sound_2_default.zip", zipOf({{"s.mp3", "s"}}));
    Listener leaving;
    GameResDown::instance()->addListener(&leaving);
    queue("sound", 2);
    // The worker finishes without the engine thread running: nothing is heard yet.
    for (int i = 0; i < 5000 && !fs::exists(m_root / "s.mp3"); ++i) usleep(1000);
    // Leaves the worker time to post its last event after the file has appeared.
    usleep(20000);
    EXPECT_TRUE(leaving.events.empty());
    // Leaves while the events are still waiting. Since it then hears nothing and m_listener does,
    // the receivers are settled on delivery and not when the event is posted.
    GameResDown::instance()->removeListener(&leaving);
    ASSERT_TRUE(waitFinished(1));
    EXPECT_TRUE(leaving.events.empty());
    EXPECT_EQ(m_listener.count(RES_EVT_READY), 1u);
}

TEST_F(DownloadTest, NamesThatLeaveTheRootAreRefused) {
    // Both the module and the last argument become part of a file name, so each is tried with
    // parts that would lead out of the root or into a subfolder.
    for (const char* module : {"../x", "a/b", "", ".."}) {
        GameResDown::instance()->downResFile(m_server.base() + "/res/", kGame, 1, module, "default");
    }
    GameResDown::instance()->downResFile(m_server.base() + "/res/", kGame, 1, "sound", "../../x");
    // A refusal gives no event to wait for, so the test pumps for a fixed time and then checks
    // that nothing was heard, queued or requested.
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(m_listener.events.empty());
    EXPECT_EQ(GameResDown::instance()->queuedPackages(), 0u);
    EXPECT_TRUE(m_server.targets().empty());
}

TEST_F(DownloadTest, FileHelpers) {
    EXPECT_EQ(GameResDown::getFileName(7, 3, "sound", "default"), "R7_sound_3_default.zip");
    EXPECT_EQ(GameResDown::getResPath(7), (m_dir / "writable").string() + "/V7/");
    fs::create_directories(m_root / "sub");
    std::ofstream(m_root / "R7_sound_1_default.zip") << "x";
    std::ofstream(m_root / "keep.txt") << "x";
    std::vector<std::string> files = GameResDown::getFiles(m_root.string());
    std::set<std::string> names(files.begin(), files.end());
    // Full paths come back and the folder "sub" is not among them. They are compared as a set
    // because the order of a directory listing is not fixed.
    EXPECT_EQ(names, (std::set<std::string>{m_root.string() + "/R7_sound_1_default.zip",
                                            m_root.string() + "/keep.txt"}));
    EXPECT_TRUE(GameResDown::getFiles((m_dir / "missing").string()).empty());
    EXPECT_TRUE(GameResDown::isFile(files[0]));
    // The two checks differ on a folder: isFile says no, while isFileExist says yes.
    EXPECT_FALSE(GameResDown::isFile((m_root / "sub").string()));
    EXPECT_TRUE(GameResDown::isFileExist((m_root / "sub").string()));
    // The list holds full paths but the second argument is the start of a bare file name; keep.txt
    // is in the list too and survives because its name does not match.
    GameResDown::deleteResFile(files, "R7_sound_");
    EXPECT_EQ(listTree(m_root), (std::set<std::string>{"keep.txt", "sub"}));
}

}  // namespace
