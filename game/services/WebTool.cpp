/*
 * Runs each request on a lazily created worker and hands the response to a closure, which sorts
 * success from failure by whether the error text is empty. Get keeps its callbacks in a table
 * keyed by url, while NewGet and SendPost carry what they need in the closure.
 */
#include "game/services/WebTool.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ServiceWorker.h"

std::map<std::string, WebTool::Pending> WebTool::_pending;
std::unique_ptr<ServiceWorker> WebTool::_worker;

// Once the table is cleared, a late answer to Get would find no entry and call nobody.
void WebTool::ResetInstance() {
    _worker.reset();
    _pending.clear();
}

// The transport: none in this build, so every request ends as it would with no network.
WebTool::Response WebTool::Transfer(const std::string& url) {
    (void)url;
    return {"", NO_TRANSPORT};
}

// The url is copied into the job, since the caller's string may be gone by the time it runs.
void WebTool::Request(const std::string& url, std::function<void(const Response&)> done) {
    if (!_worker) {
        eng::ProcessReset::Register(&WebTool::ResetInstance);
        _worker = std::make_unique<ServiceWorker>();
    }
    _worker->Run<Response>(
        ServiceSettings::inst().AnswerDelaySeconds(), [url] { return Transfer(url); },
        [done = std::move(done)](Response response) { done(response); });
}

// The url is the key, so a second Get for it before the answer replaces the first one's callbacks.
void WebTool::Get(const std::string& url, Callback callBack, Callback errorBack) {
    _pending[url] = {std::move(callBack), std::move(errorBack)};
    Request(url, [url](const Response& response) {
        auto it = _pending.find(url);
        if (it == _pending.end()) return;
        // The entry is taken out before the callback runs, so a callback may call Get for the same
        // url again without its new entry being erased.
        const Pending pending = std::move(it->second);
        _pending.erase(it);
        if (!response.error.empty()) {
            eng::Log::Warning("获取PHP数据失败： " + url + "  " + response.error);
            if (pending.errorBack) pending.errorBack(response.text);
        } else if (pending.callBack) {
            pending.callBack(response.text);
        }
    });
}

// A failure is silent here: no log and no call.
void WebTool::NewGet(const std::string& url, Callback callback) {
    Request(url, [callback = std::move(callback)](const Response& response) {
        if (response.error.empty() && callback) callback(response.text);
    });
}

void WebTool::SendPost(const std::string& url, const std::map<std::string, std::string>& form) {
    (void)form;
    Request(url, [url](const Response& response) {
        if (response.error.empty())
            eng::Log::Info("@WebTool->SendPost " + url + " answered " + response.text);
        else
            eng::Log::Warning("@WebTool->SendPost " + url + " failed: " + response.error);
    });
}
