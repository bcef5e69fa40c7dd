/*
 * Fetches one file over HTTP with libcurl into a temporary name and renames it to the target only
 * after every check has passed. downLoadFile shares a Transfer record with two libcurl callbacks,
 * one storing the body and one reporting progress; either can stop the transfer and leaves the
 * reason in tooLarge. Each failure goes through fail, so a call ends with either the done or the
 * failed event. The lock guards the limits only; m_target belongs to the download in progress.
 */
#include "Core/res/DownLoadFile.h"

#include <curl/curl.h>

#include <cstdio>

#include "Core/GameEventIds.h"
#include "engine/base/Log.h"
#include "engine/net/CurlGlobal.h"

namespace {

// Lives on downLoadFile's stack, which is long enough because curl_easy_perform makes its
// callbacks before it returns.
struct Transfer {
    DownLoadFile* owner;
    FILE* file;
    long long maxBytes;
    long long written = 0;
    bool tooLarge = false;
    // No byte count is -1, so the first report differs and is raised even when it is 0 of 0.
    double lastTotal = -1;
    double lastNow = -1;
};

// Writes what arrived, unless it takes the package past its limit: then the transfer ends.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    Transfer* transfer = static_cast<Transfer*>(user);
    const long long bytes = static_cast<long long>(size * count);
    // Compares with the room left: with maxBytes 100 and written 90, 10 more bytes pass and 11 end
    // the transfer.
    if (bytes > transfer->maxBytes - transfer->written) {
        transfer->tooLarge = true;
        // Taking fewer bytes than were delivered makes libcurl stop with a write error; tooLarge
        // tells this case from a failed disk write.
        return 0;
    }
    transfer->written += bytes;
    // fwrite counts items, so the product is bytes; a short write gives a smaller number and fails
    // the transfer.
    return std::fwrite(data, size, count, transfer->file) * size;
}

int reportProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    Transfer* transfer = static_cast<Transfer*>(user);
    // A declared length over the limit ends the transfer before its body is taken.
    if (total > transfer->maxBytes) {
        transfer->tooLarge = true;
        // A non-zero result makes libcurl abort the transfer.
        return 1;
    }
    double progress[2] = {static_cast<double>(total), static_cast<double>(now)};
    // libcurl calls back often without news; only a change is worth an event.
    if (progress[0] != transfer->lastTotal || progress[1] != transfer->lastNow) {
        transfer->lastTotal = progress[0];
        transfer->lastNow = progress[1];
        // The array lives in this call only, so a listener that needs the numbers later must copy
        // them.
        transfer->owner->fireEvent(0, RES_EVT_PROGRESS, static_cast<void*>(progress));
    }
    return 0;
}

}  // namespace

DownLoadFile* DownLoadFile::instance() {
    static DownLoadFile* const downloader = new DownLoadFile();
    return downloader;
}

void DownLoadFile::setLimits(const DownloadLimits& limits) {
    std::lock_guard<std::mutex> lock(m_limitsLock);
    m_limits = limits;
}

DownloadLimits DownLoadFile::limits() {
    std::lock_guard<std::mutex> lock(m_limitsLock);
    return m_limits;
}

bool DownLoadFile::fail() {
    // Either file may be absent here, so the results of both removals are ignored.
    std::remove(getDownFileTempName(m_target).c_str());
    std::remove(m_target.c_str());
    fireEvent(0, RES_EVT_DOWNLOAD_FAILED);
    return false;
}

bool DownLoadFile::downLoadFile(const std::string& url, const std::string& target) {
    m_target = target;
    if (!engine::ensureCurlInitialised()) {
        engine::printOut("init libcurl failed.");
        return fail();
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        engine::printOut("get a easy handle failed.");
        return fail();
    }
    const std::string temp = getDownFileTempName(target);
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        engine::log("download: cannot open %s", temp.c_str());
        curl_easy_cleanup(curl);
        return fail();
    }
    // One copy serves the whole transfer, so a setLimits call meanwhile changes neither the checks
    // nor the logged numbers.
    const DownloadLimits limit = limits();
    Transfer transfer{this, file, limit.maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its timeouts, which matters because the download runs
    // on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects have their own protocol list, so the restriction is set for them as well.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    // A transfer that stalls (slower than the limit's rate over its time) fails instead of holding
    // the worker; a package declared or arriving over the size limit fails too.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limit.minBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limit.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl leaves progress reports off by default; without this line reportProgress is not
    // called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &reportProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    // Closing flushes the buffered bytes, so a write error may show only here; it also has to come
    // before the rename.
    const bool closed = std::fclose(file) == 0;
    // Tested before the general result, because a stop by a callback would otherwise be logged as
    // a plain write or abort error.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        engine::log("download failed: the package is over %lld bytes", limit.maxBytes);
        return fail();
    }
    if (result == CURLE_OPERATION_TIMEDOUT) {
        engine::log("download failed: the transfer stalled (under %ld bytes/s for %ld s)", limit.minBytesPerSecond,
                    limit.stallSeconds);
        return fail();
    }
    if (result != CURLE_OK) {
        engine::log("download failed: %s", curl_easy_strerror(result));
        return fail();
    }
    // libcurl returns CURLE_OK for a 404 too; without this test the error page would be kept as
    // the package.
    if (status < 200 || status > 299) {
        engine::log("download failed: HTTP status %ld", status);
        return fail();
    }
    if (!closed || std::rename(temp.c_str(), target.c_str()) != 0) {
        engine::log("download: cannot keep %s", target.c_str());
        return fail();
    }
    fireEvent(0, RES_EVT_DOWNLOAD_DONE);
    return true;
}
