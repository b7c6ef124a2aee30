#pragma once
// Web requests. This build has no web transport and no feature of the game issues a request,
// so every request fails, honestly and asynchronously, with the error a device without a
// network would give; callbacks run on the main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

class ServiceWorker;

class WebTool {
public:
    using Callback = std::function<void(const std::string&)>;
    static constexpr const char* NO_TRANSPORT = "no network transport in this build";

    // `callBack` gets the body, `errorBack` the response text of a failed request (logged).
    static void Get(const std::string& url, Callback callBack, Callback errorBack);
    // `callback` gets the body unless the request had a network error.
    static void NewGet(const std::string& url, Callback callback);
    // Logs the answer or the error.
    static void SendPost(const std::string& url, const std::map<std::string, std::string>& form);
    static void ResetInstance();

private:
    struct Response {
        std::string text;
        std::string error;
    };
    static Response Transfer(const std::string& url);
    static void Request(const std::string& url, std::function<void(const Response&)> done);

    struct Pending {
        Callback callBack;
        Callback errorBack;
    };
    static std::map<std::string, Pending> _pending;
    static std::unique_ptr<ServiceWorker> _worker;
};
