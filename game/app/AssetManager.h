#pragma once
// Loads resources by path for every part of the game. Synchronous loads call back before
// returning; asynchronous ones on a later frame. A missing resource is reported here.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Resources.h"

class AssetManager {
public:
    template <typename T>
    using Callback = std::function<void(std::shared_ptr<T>)>;
    template <typename T>
    using PathCallback = std::function<void(std::shared_ptr<T>, const std::string&)>;

    template <typename T>
    static void LoadResource(const std::string& url, Callback<T> callback, bool isAysnc = false) {
        LoadResource<T>(url, PathCallback<T>([cb = std::move(callback)](std::shared_ptr<T> res, const std::string&) {
                            if (cb) cb(std::move(res));
                        }),
                        isAysnc);
    }

    template <typename T>
    static void LoadResource(const std::string& url, PathCallback<T> callback, bool isAysnc) {
        if (!isAysnc) {
            auto res = LoadNow<T>(url);
            if (callback) callback(std::move(res), url);
            return;
        }
        eng::Resources::RunNextFrame([url, cb = std::move(callback)] {
            auto res = LoadNow<T>(url);
            if (cb) cb(std::move(res), url);
        });
    }

    // The synchronous load on its own, for callers that want the result as a value.
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& url) {
        std::shared_ptr<T> out;
        LoadResource<T>(url, Callback<T>([&out](std::shared_ptr<T> res) { out = std::move(res); }));
        return out;
    }

private:
    template <typename T>
    static std::shared_ptr<T> LoadNow(const std::string& url) {
        auto res = eng::ResourceLoader<T>::Load(url);
        if (!res) eng::Log::Warning("Failed to load resource   " + url);
        return res;
    }
};
