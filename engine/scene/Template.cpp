#include "engine/scene/Template.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/TemplateParser.h"

namespace eng {
namespace {

const std::vector<std::string> kExtensions = {".json"};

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
    if (!text) return nullptr;
    return Parse(*text, path, format);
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
