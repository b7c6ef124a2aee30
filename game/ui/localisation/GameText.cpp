#include "game/ui/localisation/GameText.h"

#include <map>
#include <optional>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/resources/Resources.h"

namespace {

// Until the language model chooses the player's language, the code texts are English.
constexpr const char* kCodeTexts = "Langue/en_US_code";

std::optional<std::map<std::string, std::string, std::less<>>>& Texts() {
    static std::optional<std::map<std::string, std::string, std::less<>>> texts;
    return texts;
}

std::map<std::string, std::string, std::less<>> LoadTexts() {
    std::map<std::string, std::string, std::less<>> texts;
    const auto file = eng::Resources::LoadText(kCodeTexts);
    if (!file) {
        eng::Log::Error(std::string("un find langue code text @") + kCodeTexts);
        return texts;
    }
    pugi::xml_document doc;
    if (const auto parsed = doc.load_buffer(file->data(), file->size()); !parsed) {
        eng::Log::Error(fmt::format("@GameText \"{}\" is not XML ({}); the texts stay untranslated",
                                    kCodeTexts, parsed.description()));
        return texts;
    }
    pugi::xml_node container = doc.last_child();
    while (container && container.type() != pugi::node_element) container = container.previous_sibling();
    for (pugi::xml_node entry : container.children())
        if (entry.type() == pugi::node_element)
            texts.emplace(entry.attribute("original").as_string(), entry.first_child().value());
    return texts;
}

} // namespace

std::string GameText::_(std::string_view source) {
    auto& texts = Texts();
    if (!texts) {
        eng::ProcessReset::Register(&GameText::ResetInstance);
        texts = LoadTexts();
    }
    auto it = texts->find(source);
    return it == texts->end() ? std::string(source) : it->second;
}

std::string GameText::Format(const std::string& text, int value) {
    try {
        return fmt::format(fmt::runtime(text), value);
    } catch (const fmt::format_error& e) {
        eng::Log::Error(
            fmt::format("@GameText text \"{}\" does not format ({}); shown as it stands", text, e.what()));
        return text;
    }
}

void GameText::ResetInstance() {
    Texts().reset();
}
