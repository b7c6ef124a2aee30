#pragma once
// Engine-internal: JSON text to a Template, with every problem reported. Used by Template.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Template.h"

namespace eng {

class TemplateParser {
public:
    TemplateParser(Template& out, std::vector<TemplateProblem>& problems) : _out(out), _problems(problems) {}

    // False when there is no template at all (not JSON, or not an object at the top).
    bool Parse(std::string_view text);

private:
    struct PendingRef {
        int node;      // the node holding the field
        int component; // index in the node's components
        int field;     // index in the component's fields
        size_t item;   // element of the value
        std::string path;
    };

    void ParseNode(const nlohmann::json& j, int parent, const std::string& where, int depth);
    void ParseComponent(const nlohmann::json& j, int node, size_t position);
    bool ParseValue(const FieldInfo& info, const nlohmann::json& j, FieldValue& value, std::string& why,
                    std::vector<std::pair<size_t, std::string>>& refs);
    bool ParseScalar(FieldKind kind, const nlohmann::json& j, FieldScalar& out, std::string& why);
    void ResolveRefs();
    int ResolvePath(const std::string& path, int from) const;
    int ChildNamed(int node, std::string_view name) const;
    bool HasComponent(int node, const FieldInfo& info) const;
    void Problem(int node, std::string field, std::string reason);

    Template& _out;
    std::vector<TemplateProblem>& _problems;
    std::vector<PendingRef> _refs;
    std::map<const ComponentType*, int> _oncePerScene; // the node that has each such type
};

} // namespace eng
