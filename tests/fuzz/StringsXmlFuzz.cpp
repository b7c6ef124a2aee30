// Translation files (<resources><string name="Lobby/FinishFrame/lblTitle">...</string>) over
// the shipped UI packages: the file is read and checked against the packages, and the
// items it translates are built with its texts.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "FuzzSetup.h"
#include "uikit/GComponent.h"
#include "uikit/StringsSource.h"
#include "uikit/UIPackage.h"

namespace {

using namespace uikit;

constexpr size_t kItemsBuilt = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::Once();
    static const bool loaded = UIPackage::AddPackage("UI/Preload") && UIPackage::AddPackage("UI/Lobby");
    FuzzSetup::Require(loaded, "the shipped UI packages did not load");
    StringsSource::LoadXml(std::string_view(reinterpret_cast<const char*>(data), size), "Langue/fuzz_ui");

    std::set<std::pair<std::string, std::string>> items;
    for (const auto& [key, text] : StringsSource::All()) {
        const size_t first = key.find('/'), second = key.find('/', first + 1);
        if (second == std::string::npos) continue;
        items.emplace(key.substr(0, first), key.substr(first + 1, second - first - 1));
        if (items.size() == kItemsBuilt) break;
    }
    for (const auto& [package, item] : items)
        if (UIPackage* p = UIPackage::GetByName(package); p && p->GetItem(item))
            UIPackage::CreateObject(package, item);
    StringsSource::Clear();
    return 0;
}
