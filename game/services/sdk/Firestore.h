#pragma once
// The backend's document store in this build: inert, every save reports success at once.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class Firestore {
public:
    void SaveDocument(const std::string& collection, const std::string& document, const nlohmann::json& data,
                      const std::function<void(bool)>& callback) {
        (void)collection;
        (void)document;
        (void)data;
        if (callback) callback(true);
    }
};
