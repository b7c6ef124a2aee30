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
// load still gives a template of its own, and logs the file's problems as a parse would;
// the data check's Validate reads the same parse.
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

namespace {

// The parse of `text` for this path and format, from the cache while the text is unchanged.
const CachedParse& Parsed(std::string_view path, Template::Format format, std::string text) {
    auto& cache = ParseCache();
    const auto key = std::make_pair(std::string(path), format);
    auto it = cache.find(key);
    if (it == cache.end() || it->second.text != text) {
        CachedParse entry{std::move(text), nullptr, {}};
        entry.tpl = Template::Parse(entry.text, path, format, &entry.problems);
        it = cache.insert_or_assign(key, std::move(entry)).first;
    }
    return it->second;
}

} // namespace

std::shared_ptr<Template> Template::Load(std::string_view path, Format format) {
    auto text = Resources::LoadText(path, kExtensions);
    if (!text) {
        ParseCache().erase(std::make_pair(std::string(path), format));
        return nullptr;
    }
    const CachedParse& parsed = Parsed(path, format, std::move(*text));
    for (auto& p : parsed.problems) Log::Error("@Template->Load " + p.Text());
    return parsed.tpl ? std::make_shared<Template>(*parsed.tpl) : nullptr;
}

std::vector<TemplateProblem> Template::Validate(std::string_view path, Format format) {
    std::vector<TemplateProblem> problems;
    auto text = Resources::LoadText(path, kExtensions);
    if (!text) {
        problems.push_back({std::string(path), "", "", "no such file"});
        return problems;
    }
    const CachedParse& parsed = Parsed(path, format, std::move(*text));
    problems = parsed.problems;
    const auto& tpl = parsed.tpl;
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
