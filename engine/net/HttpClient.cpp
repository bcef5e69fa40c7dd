/*
 * Sends GET requests on one worker thread and brings each result back to the engine thread. send()
 * retains the request and its target, copies what the transfer needs into an HttpJob and queues
 * it; the worker's run() starts the jobs, drives them through one libcurl multi handle and passes
 * finished ones to finish(). From there a posted task calls deliver(), which runs the handler and
 * releases both references. The queue and the stop flag are shared under a mutex.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/net/CurlGlobal.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    return makeAutoreleased<HttpRequest>();
}

HttpResponse::HttpResponse(HttpRequest* request, bool succeeded, int status, std::string body,
                           std::string error)
    : m_request(request),
      m_succeeded(succeeded),
      m_status(status),
      m_body(std::move(body)),
      m_error(std::move(error)) {
    // Keeps the request valid for as long as a handler holds on to the response.
    if (m_request) m_request->retain();
}

HttpResponse::~HttpResponse() {
    if (m_request) m_request->release();
}

std::string HttpResponse::bodyForLog() const {
    if (m_body.size() <= kLogBodyBytes) return m_body;
    return m_body.substr(0, kLogBodyBytes) + format("... (%zu bytes)", m_body.size());
}

HttpInterceptor* HttpClient::s_recorder = nullptr;

bool HttpClient::isSuccessStatus(int status) { return status >= 200 && status <= 299; }

std::string HttpClient::statusError(int status) { return format("HTTP status %d", status); }

std::string HttpClient::overCapError(size_t maxBodyBytes) { return format("reply body over %zu bytes", maxBodyBytes); }

// One transfer in the worker's hands. The request pointer is only carried back to the engine thread;
// the worker reads nothing from it.
struct HttpJob {
    HttpRequest* request = nullptr;
    std::string url;
    long connectMillis = 0;
    long totalMillis = 0;
    size_t maxBodyBytes = 0;
    bool overCap = false;
    CURL* easy = nullptr;
    std::string body;
    // libcurl writes here during the transfer, so the buffer lives in the job, whose address stays
    // the same when its unique_ptr moves.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// The long-lived libcurl worker: a multi handle running every transfer handed to it, woken by
// curl_multi_wakeup when a new one arrives or when the process ends.
class HttpWorker {
public:
    static HttpWorker& instance() {
        static HttpWorker worker;
        return worker;
    }

    void add(std::unique_ptr<HttpJob> job) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_incoming.push_back(std::move(job));
        }
        // A wakeup sent before the worker reaches its poll is not lost: that poll then returns at
        // once. m_multi needs no lock here, since it is set in the constructor and not changed
        // after.
        if (m_multi) curl_multi_wakeup(m_multi);
    }

    // A transfer the worker could not start (no libcurl) fails at once.
    static void failNow(HttpRequest* request, const std::string& error) {
        postToEngine([request, error] {
            HttpClient::instance().deliver(request,
                                           new HttpResponse(request, false, 0, std::string(), error));
        });
    }

private:
    // Each early return leaves no thread running and m_multi null, which is how send() learns that
    // no transfer can be made.
    HttpWorker() {
        if (!ensureCurlInitialised()) return;
        m_multi = curl_multi_init();
        if (!m_multi) {
            log("http: cannot create the transfer handle");
            return;
        }
        // Started last, because run() uses m_multi from its first pass.
        m_thread = std::thread([this] { run(); });
    }

    ~HttpWorker() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        // The order matters: the flag is set, the poll woken and the thread joined before the
        // multi handle goes, since run() uses it until it returns.
        if (m_multi) curl_multi_wakeup(m_multi);
        if (m_thread.joinable()) m_thread.join();
        if (m_multi) curl_multi_cleanup(m_multi);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* job = static_cast<HttpJob*>(user);
        const size_t n = size * count;
        // The body never exceeds the cap, so this subtraction cannot wrap, whereas adding n to the
        // size could overflow. With a cap of 100 and 60 bytes held, 40 more are taken and 41 end
        // the transfer.
        if (n > job->maxBodyBytes - job->body.size()) {
            // Returning less than was handed over ends the transfer with a write error.
            job->overCap = true;
            // Swapping with an empty string frees the memory at once; clear() may keep it.
            std::string().swap(job->body);
            return 0;
        }
        job->body.append(data, n);
        return n;
    }

    bool start(HttpJob& job) {
        job.easy = curl_easy_init();
        if (!job.easy) return false;
        CURL* e = job.easy;
        curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        // Without this libcurl may use signals for time-outs, which does not work in a program
        // with several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.connectMillis);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.totalMillis);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpWorker::onBody);
        // libcurl keeps this address until the handle is removed, so the job must stay on the heap
        // until finish() or the end of run().
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
        // A reply that announces a longer body is refused before any of it is read.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer);
        if (curl_multi_add_handle(m_multi, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            // run() sees false and fails the request, so its handler is still called.
            job.easy = nullptr;
            return false;
        }
        return true;
    }

    void finish(std::unique_ptr<HttpJob> job, CURLcode result) {
        long status = 0;
        // Must be read before the handle is freed. The status stays 0 when no reply arrived.
        curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
        // libcurl wants a handle taken out of the multi handle before it is cleaned up.
        curl_multi_remove_handle(m_multi, job->easy);
        curl_easy_cleanup(job->easy);
        job->easy = nullptr;

        bool ok = false;
        std::string error;
        // Tested first, because a body cut off in onBody() shows up as a plain write error. Both
        // ways of passing the cap give the same message and an empty body.
        if (job->overCap || result == CURLE_FILESIZE_EXCEEDED) {
            error = HttpClient::overCapError(job->maxBodyBytes);
            job->body.clear();
        } else if (result != CURLE_OK) {
            error = job->errorBuffer[0] ? job->errorBuffer : curl_easy_strerror(result);
        } else if (!HttpClient::isSuccessStatus(static_cast<int>(status))) {
            // Only the success flag and the error change here: a 404 still delivers its status and
            // the body that came with it.
            error = HttpClient::statusError(static_cast<int>(status));
        } else {
            ok = true;
        }
        HttpRequest* request = job->request;
        int code = static_cast<int>(status);
        // The response is created inside the task because it retains the request, which the worker
        // must not touch. The lambda is mutable so that the strings can be moved out of it.
        postToEngine([request, ok, code, body = std::move(job->body), error = std::move(error)]() mutable {
            HttpClient::instance().deliver(
                request, new HttpResponse(request, ok, code, std::move(body), std::move(error)));
        });
    }

    void run() {
        std::map<CURL*, std::unique_ptr<HttpJob>> active;
        for (;;) {
            std::deque<std::unique_ptr<HttpJob>> incoming;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop) break;
                // Taking the whole queue in one swap keeps the lock short, so send() does not wait
                // while transfers start.
                incoming.swap(m_incoming);
            }
            for (auto& job : incoming) {
                if (!start(*job)) {
                    failNow(job->request, "cannot start the transfer");
                    continue;
                }
                // Copied out first, because the move in the next call may empty `job` before its
                // field is read.
                CURL* easy = job->easy;
                active.emplace(easy, std::move(job));
            }
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active.find(msg->easy_handle);
                if (it == active.end()) continue;
                // The job leaves the map before finish() frees the handle that is its key. The
                // result is passed by value, since libcurl's message is no longer valid once the
                // handle is removed.
                std::unique_ptr<HttpJob> job = std::move(it->second);
                active.erase(it);
                finish(std::move(job), msg->data.result);
            }
            // Sleeps until a socket is ready, a wakeup arrives or a second has passed, then the
            // loop looks at the stop flag and the queue again.
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
        // The process is ending: abandon what is still running. The requests stay retained; nothing
        // will run their completions any more.
        for (auto& [easy, job] : active) {
            curl_multi_remove_handle(m_multi, easy);
            curl_easy_cleanup(easy);
        }
    }

    friend class HttpClient;

    std::mutex m_mutex;
    std::deque<std::unique_ptr<HttpJob>> m_incoming;
    bool m_stop = false;
    CURLM* m_multi = nullptr;
    std::thread m_thread;
};

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

void HttpClient::setTimeouts(long connectMillis, long totalMillis) {
    // Zero or less restores the default. Each job copies the values in send(), so a change affects
    // only later requests.
    m_connectMillis.store(connectMillis > 0 ? connectMillis : kDefaultConnectMillis);
    m_totalMillis.store(totalMillis > 0 ? totalMillis : kDefaultTotalMillis);
}

void HttpClient::send(HttpRequest* request) {
    checkEngineThread("HttpClient::send");
    if (!request) {
        log("http: send without a request");
        return;
    }
    // These two references keep the request and its target alive while the transfer runs, and
    // deliver() gives them back. They are taken before the paths split, so a recorded request or
    // an immediate failure needs the same deliver() call.
    request->retain();
    if (request->target()) request->target()->retain();
    if (s_recorder) {
        s_recorder->intercept(request);
        return;
    }
    HttpWorker& worker = HttpWorker::instance();
    if (!worker.m_multi) {
        HttpWorker::failNow(request, "libcurl is not available");
        return;
    }
    auto job = std::make_unique<HttpJob>();
    // Everything the worker needs is copied now, on the engine thread.
    job->request = request;
    job->url = request->url();
    job->connectMillis = m_connectMillis.load();
    job->totalMillis = m_totalMillis.load();
    job->maxBodyBytes = request->maxBodyBytes();
    worker.add(std::move(job));
}

// Must run exactly once for each send(), or the references taken there leak or are released twice.
// Without a target or a handler the result is dropped, but the releases still happen.
void HttpClient::deliver(HttpRequest* request, HttpResponse* response) {
    RefCounted* target = request->target();
    HttpHandler handler = request->handler();
    if (response && !response->succeeded()) log("http: request failed: %s", response->error().c_str());
    if (target && handler) (target->*handler)(this, response);
    // Gives up the reference from `new`; a handler that wants the response later must retain it.
    // The request goes last, as the response and the target come from it.
    if (response) response->release();
    if (target) target->release();
    request->release();
}


}  // namespace engine
