#pragma once
// One item of a package: a component (or button) description, built on demand.
#include <string>

#include <nlohmann/json.hpp>

namespace uikit {

class UIPackage;

struct PackageItem {
    std::string name;
    std::string id;
    std::string url;  // "ui://<package id><item id>"
    std::string type; // "component" or "button"
    nlohmann::json desc;
    UIPackage* package = nullptr;
};

} // namespace uikit
