#include "engine/scene/Template.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TemplateParser.h"

namespace eng {
namespace {

const std::vector<std::string> kExtensions = {".json"};

// Races load the same templates again and again: a parse is kept per path and format and
// copied while the file's text is unchanged (an edited overlay file is parsed afresh). Each
// load still gives a template of its own, and logs the file's problems as a parse would.
struct CachedParse {
    std::string text;
    std::shared_ptr<Template> tpl;
    std::vector<TemplateProblem> problems;
};

std::map<std::pair<std::string, Template::Format>, CachedParse>& ParseCache() {
    static std::map<std::pair<std::string, Template::Format>, CachedParse> cache;
    return cache;
}

} // namespace

const std::vector<std::string>& Template::ResourceExtensions() {
    return kExtensions;
}

std::shared_ptr<Template> Template::Parse(std::string_view text, std::string_view path, Format format,
                                          std::vector<TemplateProblem>* problems) {
    auto tpl = std::make_shared<Template>();
    tpl->_path = std::string(path);
    tpl->_format = format;
    std::vector<TemplateProblem> found;
    const bool parsed = TemplateParser(*tpl, found).Parse(text);
    if (problems) {
        problems->insert(problems->end(), found.begin(), found.end());
    } else {
        for (auto& p : found) Log::Error("@Template->Load " + p.Text());
    }
    return parsed ? tpl : nullptr;
}

std::shared_ptr<Template> Template::Load(std::string_view path, Format format) {
    auto text = Resources::LoadText(path, kExtensions);
    auto& cache = ParseCache();
    const auto key = std::make_pair(std::string(path), format);
    if (!text) {
        cache.erase(key);
        return nullptr;
    }
    if (auto it = cache.find(key); it != cache.end() && it->second.text == *text) {
        for (auto& p : it->second.problems) Log::Error("@Template->Load " + p.Text());
        return it->second.tpl ? std::make_shared<Template>(*it->second.tpl) : nullptr;
    }
    CachedParse entry{std::move(*text), nullptr, {}};
    entry.tpl = Parse(entry.text, path, format, &entry.problems);
    for (auto& p : entry.problems) Log::Error("@Template->Load " + p.Text());
    auto tpl = entry.tpl ? std::make_shared<Template>(*entry.tpl) : nullptr;
    cache[key] = std::move(entry);
    return tpl;
}

std::vector<TemplateProblem> Template::Validate(std::string_view path, Format format) {
    std::vector<TemplateProblem> problems;
    auto text = Resources::LoadText(path, kExtensions);
    if (!text) {
        problems.push_back({std::string(path), "", "", "no such file"});
        return problems;
    }
    auto tpl = Parse(*text, path, format, &problems);
    if (!tpl) return problems;
    for (auto& node : tpl->_nodes) {
        for (auto& def : node.components) {
            for (auto& field : def.fields) {
                const FieldInfo& info = def.type->Fields()[field.index];
                if (info.kind != FieldKind::Resource || info.resourceExtensions.empty()) continue;
                for (auto& item : field.value.items) {
                    const std::string* resource = std::get_if<std::string>(&item);
                    if (!resource || resource->empty() ||
                        Resources::Resolve(*resource, info.resourceExtensions))
                        continue;
                    problems.push_back({std::string(path), node.path, def.type->Name() + "." + info.name,
                                        "no resource \"" + *resource + "\""});
                }
            }
        }
    }
    return problems;
}

} // namespace eng
