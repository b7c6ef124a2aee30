/*
 * Turns JSON text into the nodes of a Template, recording problems as it meets them and carrying
 * on without the faulty part. Parse walks the JSON depth first: ParseNode appends a node to the
 * flat list in _out, hands its components to ParseComponent and calls itself for its children.
 * Field values go through ParseValue and ParseScalar, which leave references blank while their
 * paths are queued in _refs. ResolveRefs has to run last, because a path may lead to an object
 * that comes later in the text.
 */
#include "engine/scene/TemplateParser.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <glm/gtc/type_ptr.hpp>

#include "engine/resources/JsonNumber.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace eng {
using nlohmann::json;
namespace {

// Phrases for the "got" half of a message, with the article included. Signed and unsigned integers
// read alike.
const char* JsonTypeName(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    case json::value_t::number_float:
        return "a number";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "a list";
    case json::value_t::object:
        return "an object";
    default:
        return "something else";
    }
}

// Phrases for the "expected" half of a message. For a list field they describe one element;
// ParseValue words the list itself.
const char* Expected(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
        return "true or false";
    case FieldKind::Int:
    case FieldKind::Enum:
        return "an integer";
    case FieldKind::Float:
        return "a number";
    case FieldKind::String:
        return "a string";
    case FieldKind::Vec3:
        return "[x, y, z]";
    case FieldKind::Quat:
        return "[x, y, z, w] or Euler angles [x, y, z]";
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        return "an object path or null";
    case FieldKind::Resource:
        return "a resource path or null";
    }
    return "?";
}

// An Int field holding "7" gives "expected an integer, got a string". Only types are named, so
// callers prefer a more precise reason when they have one.
std::string Mismatch(FieldKind kind, const json& j) {
    return std::string("expected ") + Expected(kind) + ", got " + JsonTypeName(j);
}

// Writes straight into the three floats of out. On false with an empty why, the callers fall back
// to the wording of Mismatch.
bool ReadVec3(const json& j, glm::vec3& out, std::string& why) {
    return JsonNumber::ToFloats(j, std::span(glm::value_ptr(out), 3), why);
}

// [x, y, z, w] as a quaternion, or [x, y, z] as Euler angles in degrees.
bool ReadQuat(const json& j, glm::quat& out, std::string& why) {
    // Four numbers are tried first. The same value is tried as three only while why is still
    // empty, so a precise reason from the first attempt is not lost.
    float v[4];
    if (JsonNumber::ToFloats(j, v, why)) {
        // The JSON order ends with w, but glm's constructor takes w first. [0, 0, 0, 2] becomes w
        // = 2 with length 2, and is stored as w = 1, the identity.
        const glm::quat q(v[3], v[0], v[1], v[2]);
        const float length = glm::length(q);
        // The negated comparison also refuses a NaN length, which "length <= 1e-6f" would let
        // through.
        if (!(length > 1e-6f)) {
            why = "a zero quaternion is no rotation";
            return false;
        }
        out = q / length;
        return true;
    }
    if (why.empty() && JsonNumber::ToFloats(j, std::span(v, 3), why)) {
        out = Transform::Euler({v[0], v[1], v[2]});
        return true;
    }
    return false;
}

// A key that ParseNode learns to read must be listed here too: its loop tests this list first, so
// an unlisted key is reported and never reaches the later branches.
const std::vector<std::string> kNodeKeys = {"name",  "active",     "position", "rotation",
                                            "scale", "components", "children"};
const std::vector<std::string> kComponentKeys = {"type", "enabled", "fields"};

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

// A node of -1 stands for the file as a whole and leaves the object path empty. For a real node
// the path is copied now, so it must be set before anything is reported against that node.
void TemplateParser::Problem(int node, std::string field, std::string reason) {
    _problems.push_back(TemplateProblem{_out._path, node >= 0 ? _out._nodes[node].path : std::string(),
                                        std::move(field), std::move(reason)});
}

bool TemplateParser::Parse(std::string_view text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        Problem(-1, "", std::string("not valid JSON (") + e.what() + ")");
        return false;
    }
    if (!doc.is_object()) {
        Problem(-1, "", std::string("expected an object at the top, got ") + JsonTypeName(doc));
        return false;
    }
    // In the object format the document itself is the single root. Otherwise it is a wrapper
    // around the "objects" list, and each entry becomes a root. Roots have parent -1 and depth 1
    // either way.
    if (_out._format == Template::Format::Object) {
        ParseNode(doc, -1, "", 1);
    } else {
        for (auto& [key, value] : doc.items())
            if (key != "objects") Problem(-1, key, "unknown key");
        auto it = doc.find("objects");
        if (it == doc.end() || !it->is_array()) {
            Problem(-1, "objects",
                    std::string("expected a list of objects, got ") +
                        (it == doc.end() ? "nothing" : JsonTypeName(*it)));
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                ParseNode((*it)[i], -1, "objects[" + std::to_string(i) + "]", 1);
        }
    }
    // No nodes are added from here on, so paths can be looked up. The result is true even if
    // problems were recorded on the way.
    ResolveRefs();
    return true;
}

// A value that is not an object gets no node, so its problem is filed under the parent, with its
// place given by where, such as "children[2]".
void TemplateParser::ParseNode(const json& j, int parent, const std::string& where, int depth) {
    if (!j.is_object()) {
        Problem(parent, where, std::string("expected an object, got ") + JsonTypeName(j) + "; it is skipped");
        return;
    }
    // The size before the append is the new node's index. Parents precede their children: a root
    // with children A and B, where A has a child C, gives root 0, A 1, C 2, B 3.
    const int index = static_cast<int>(_out._nodes.size());
    _out._nodes.emplace_back();
    {
        // The reference is confined to this block and fetched again in the loop below. The
        // recursion for children appends to the list, and a reference held across that could go
        // stale.
        Template::Node& node = _out._nodes.back();
        node.parent = parent;
        // The name comes before everything else because the path is built from it, and problems
        // quote the path. A missing name falls back silently; one of the wrong type falls back and
        // is reported.
        auto it = j.find("name");
        node.name = it != j.end() && it->is_string() ? it->get<std::string>() : "GameObject";
        node.path = parent >= 0 ? _out._nodes[parent].path + "/" + node.name : node.name;
        if (it != j.end() && !it->is_string())
            Problem(index, "name", std::string("expected a string, got ") + JsonTypeName(*it));
    }
    if (parent >= 0)
        _out._nodes[parent].children.push_back(index);
    else
        _out._roots.push_back(index);

    // "name", "components" and "children" pass through without a branch: the name is already read,
    // and the two lists are handled after the loop.
    for (auto& [key, value] : j.items()) {
        Template::Node& node = _out._nodes[index];
        if (!Contains(kNodeKeys, key)) {
            Problem(index, key, "unknown key");
        } else if (key == "active") {
            if (value.is_boolean())
                node.active = value.get<bool>();
            else
                Problem(index, key, Mismatch(FieldKind::Bool, value));
        } else if (key == "position" || key == "scale") {
            glm::vec3 v;
            std::string why;
            // The node is written only on success, so a bad value leaves its default in place.
            // ReadQuat keeps the same rule, which is why node.rotation can be passed to it
            // directly.
            if (ReadVec3(value, v, why))
                (key == "position" ? node.position : node.scale) = v;
            else
                Problem(index, key, why.empty() ? Mismatch(FieldKind::Vec3, value) : why);
        } else if (key == "rotation") {
            std::string why;
            if (!ReadQuat(value, node.rotation, why))
                Problem(index, key, why.empty() ? Mismatch(FieldKind::Quat, value) : why);
        }
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            Problem(index, "components", std::string("expected a list, got ") + JsonTypeName(*it));
        } else {
            for (size_t i = 0; i < it->size(); ++i) ParseComponent((*it)[i], index, i);
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            // An object at level kMaxDepth is kept but its children are not. With a limit of 3, a
            // root, its child and its grandchild stay and anything below is left out. An empty
            // list at the last level is no problem.
            Problem(index, "children", std::string("expected a list, got ") + JsonTypeName(*it));
        } else if (!it->empty() && depth >= Template::kMaxDepth) {
            Problem(index, "children",
                    "objects nest deeper than " + std::to_string(Template::kMaxDepth) +
                        " levels; these children are left out");
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                ParseNode((*it)[i], index, "children[" + std::to_string(i) + "]", depth + 1);
        }
    }
}

// The early returns skip the component whole, as nothing has been added to the node yet. The
// position is the place in the JSON list and can differ from the index in the node: in [5, {...}]
// the second entry has position 1 but becomes component 0.
void TemplateParser::ParseComponent(const json& j, int node, size_t position) {
    const std::string where = "components[" + std::to_string(position) + "]";
    if (!j.is_object()) {
        Problem(node, where, std::string("expected an object, got ") + JsonTypeName(j) + "; it is skipped");
        return;
    }
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
        Problem(node, where, "a component needs a \"type\" name; it is skipped");
        return;
    }
    const std::string typeName = typeIt->get<std::string>();
    auto type = ComponentRegistry::Main().FindShared(typeName);
    if (!type) {
        Problem(node, "", "unknown component type \"" + typeName + "\"; it is skipped");
        return;
    }
    if (type->OncePerScene()) {
        // emplace leaves an existing entry alone, so on failure first->second is the node that
        // claimed the type earlier. The claim covers the whole document, not just this node.
        auto [first, added] = _oncePerScene.emplace(type.get(), node);
        if (!added) {
            Problem(node, "",
                    typeName + " may exist only once in a scene and \"" + _out._nodes[first->second].path +
                        "\" has it already; this one is skipped");
            return;
        }
    }
    Template::ComponentDef def;
    def.type = type;
    for (auto& [key, value] : j.items())
        if (!Contains(kComponentKeys, key)) Problem(node, typeName + "." + key, "unknown key");
    if (auto it = j.find("enabled"); it != j.end()) {
        if (it->is_boolean())
            def.enabled = it->get<bool>();
        else
            Problem(node, typeName + ".enabled", Mismatch(FieldKind::Bool, *it));
    }
    // Nothing below appends nodes, so this reference holds to the end. componentIndex is the slot
    // def takes in the final push_back; the queued references need it before then.
    auto& components = _out._nodes[node].components;
    const int componentIndex = static_cast<int>(components.size());
    if (auto it = j.find("fields"); it != j.end()) {
        if (!it->is_object()) {
            Problem(node, typeName + ".fields", std::string("expected an object, got ") + JsonTypeName(*it));
        } else {
            for (auto& [name, value] : it->items()) {
                const std::string label = typeName + "." + name;
                const int fieldIndex = type->FieldIndex(name);
                if (fieldIndex < 0) {
                    Problem(node, label, "unknown field of " + typeName);
                    continue;
                }
                const FieldInfo& info = type->Fields()[fieldIndex];
                Template::Field field{fieldIndex, {}};
                std::string why;
                // References are collected here first, so a field that fails halfway through a
                // list leaves nothing behind in _refs.
                std::vector<std::pair<size_t, std::string>> refs;
                if (!ParseValue(info, value, field.value, why, refs)) {
                    Problem(node, label, why + "; the field keeps its default");
                    continue;
                }
                // The size of def.fields is the slot this field is about to take, so this must
                // come before the push. Slots count accepted fields only: if the first of two
                // fields fails, the second gets slot 0, while field.index still tells which field
                // of the type it is.
                for (auto& [item, path] : refs)
                    _refs.push_back({node, componentIndex, static_cast<int>(def.fields.size()), item, path});
                def.fields.push_back(std::move(field));
            }
        }
    }
    components.push_back(std::move(def));
}

bool TemplateParser::ParseValue(const FieldInfo& info, const json& j, FieldValue& value, std::string& why,
                                std::vector<std::pair<size_t, std::string>>& refs) {
    const bool isRef = info.kind == FieldKind::ObjectRef || info.kind == FieldKind::ComponentRef;
    auto one = [&](const json& element, std::string prefix) {
        FieldScalar scalar;
        if (!ParseScalar(info.kind, element, scalar, why)) {
            why = prefix + why;
            return false;
        }
        // Null and "" keep the blank TemplateRef and need no lookup. The item index is the size
        // before the push: ["A", null, "B"] queues items 0 and 2.
        if (isRef && element.is_string() && !element.get<std::string>().empty())
            refs.emplace_back(value.items.size(), element.get<std::string>());
        value.items.push_back(std::move(scalar));
        return true;
    };
    if (!info.isList) return one(j, "");
    if (!j.is_array()) {
        why = std::string("expected a list of ") + FieldKindName(info.kind) + ", got " + JsonTypeName(j);
        return false;
    }
    // One bad element rejects the whole list. For a list of floats, [1, "a"] gives "element 1:
    // expected a number, got a string".
    for (size_t i = 0; i < j.size(); ++i)
        if (!one(j[i], "element " + std::to_string(i) + ": ")) return false;
    return true;
}

// There are two ways to fail: break leads to the general mismatch message at the end, while return
// false keeps the more specific reason already in why.
bool TemplateParser::ParseScalar(FieldKind kind, const json& j, FieldScalar& out, std::string& why) {
    switch (kind) {
    case FieldKind::Bool:
        if (!j.is_boolean()) break;
        out = j.get<bool>();
        return true;
    case FieldKind::Int:
    case FieldKind::Enum: {
        if (!JsonNumber::IsInteger(j)) break;
        auto v = JsonNumber::ToInt(j, &why);
        if (!v) return false;
        out = *v;
        return true;
    }
    case FieldKind::Float: {
        // is_number holds for integers too, so 3 is accepted where a float is wanted.
        if (!j.is_number()) break;
        auto v = JsonNumber::ToFloat(j, &why);
        if (!v) return false;
        out = *v;
        return true;
    }
    case FieldKind::String:
        if (!j.is_string()) break;
        out = j.get<std::string>();
        return true;
    case FieldKind::Vec3: {
        glm::vec3 v;
        if (!ReadVec3(j, v, why)) {
            if (!why.empty()) return false;
            break;
        }
        out = v;
        return true;
    }
    case FieldKind::Quat: {
        glm::quat q;
        if (!ReadQuat(j, q, why)) {
            if (!why.empty()) return false;
            break;
        }
        out = q;
        return true;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        if (!j.is_null() && !j.is_string()) break;
        out = TemplateRef{}; // resolved once the whole tree is known
        return true;
    case FieldKind::Resource: {
        // Null and "" both end up as an empty string; only a non-empty path goes through the path
        // check.
        if (j.is_null()) {
            out = std::string();
            return true;
        }
        if (!j.is_string()) break;
        const std::string path = j.get<std::string>();
        if (!path.empty() && !Resources::IsSafePath(path)) {
            why = "\"" + path + "\" is not a resource path inside the package";
            return false;
        }
        out = path;
        return true;
    }
    }
    why = Mismatch(kind, j);
    return false;
}

// When siblings share a name, the first one in document order wins.
int TemplateParser::ChildNamed(int node, std::string_view name) const {
    for (int child : _out._nodes[node].children)
        if (_out._nodes[child].name == name) return child;
    return -1;
}

// "." is the root of the referring object's tree, "A/B" a path below that root, and "/R/A"
// starts at the root named R (in a scene, any of its roots).
int TemplateParser::ResolvePath(const std::string& path, int from) const {
    int root = from;
    while (_out._nodes[root].parent >= 0) root = _out._nodes[root].parent;
    if (path == ".") return root;
    std::string_view rest = path;
    int at = root;
    // front() needs a non-empty path, which holds because ParseValue queues no empty ones. For
    // "/R/A", first is "R" and rest becomes "A"; for "/R", rest becomes empty and the root itself
    // is the answer.
    if (rest.front() == '/') {
        rest.remove_prefix(1);
        const size_t slash = rest.find('/');
        const std::string_view first = rest.substr(0, slash);
        at = -1;
        for (int r : _out._roots)
            if (_out._nodes[r].name == first) {
                at = r;
                break;
            }
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // Each turn uses up one name, and an unknown one sets at to -1 and ends the walk. The npos
    // test matters: npos + 1 wraps to 0, so the last name would be searched for again below
    // itself.
    while (at >= 0 && !rest.empty()) {
        const size_t slash = rest.find('/');
        at = ChildNamed(at, rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return at;
}

void TemplateParser::ResolveRefs() {
    const char* whole = _out._format == Template::Format::Scene ? "scene" : "template";
    // A field with a reference that does not resolve is dropped after the loop, so the
    // indexes recorded in _refs stay valid while it runs.
    std::set<std::tuple<int, int, int>> dropped; // node, component, field
    for (const PendingRef& ref : _refs) {
        Template::ComponentDef& def = _out._nodes[ref.node].components[ref.component];
        Template::Field& field = def.fields[ref.field];
        const FieldInfo& info = def.type->Fields()[field.index];
        // Both kinds of reference name an object and store its node index; a component reference
        // also requires a fitting component on that object.
        const int target = ResolvePath(ref.path, ref.node);
        std::string why;
        if (target < 0) {
            why = std::string("no object \"") + ref.path + "\" in the " + whole;
        } else if (info.kind == FieldKind::ComponentRef && !HasComponent(target, info)) {
            why = "\"" + _out._nodes[target].path + "\" has no " +
                  ComponentRegistry::Main().NameOf(info.target);
        }
        // One unresolved item drops the whole field, good items included. The insert succeeds once
        // per field, so a list with two bad paths is reported only for the first.
        if (why.empty()) {
            field.value.items[ref.item] = TemplateRef{target};
        } else if (dropped.emplace(ref.node, ref.component, ref.field).second) {
            Problem(ref.node, def.type->Name() + "." + info.name, why + "; the field keeps its default");
        }
    }
    // Highest field index first, so erasing keeps the lower ones in place.
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) {
        auto& [node, component, field] = *it;
        auto& fields = _out._nodes[node].components[component].fields;
        fields.erase(fields.begin() + field);
    }
}

// Only accepted components are looked at, so one that was skipped does not satisfy a reference.
// The exact type is compared first, which avoids creating an instance when it matches.
bool TemplateParser::HasComponent(int node, const FieldInfo& info) const {
    for (auto& candidate : _out._nodes[node].components) {
        if (candidate.type->Type() == info.target) return true;
        // A derived type may do as well: ask an instance that is never awoken.
        if (info.isTarget) {
            auto probe = candidate.type->Create();
            if (probe && info.isTarget(*probe)) return true;
        }
    }
    return false;
}

} // namespace eng
