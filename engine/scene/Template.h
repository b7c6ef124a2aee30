#pragma once
// A scene object template (prefab): a parsed, read-only tree of objects with their
// components and field values, ready to be instantiated any number of times. Templates are
// shared; callers that use one often keep it in a cache of their own. The file format is
// described in docs/templates.md; scene files ("Scenes/<name>") use the same object format.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/resources/ResourceLoader.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldInfo.h"
#include "engine/scene/TemplateProblem.h"

namespace eng {

class Template {
public:
    enum class Format {
        Object, // a template file: one root object
        Scene,  // a scene file: {"objects": [root, root, ...]}
    };

    // Objects below this many levels are left out (reported): the loader, the object tree and
    // each object's path all grow with the depth, and no real template comes near it.
    static constexpr int kMaxDepth = 32;

    struct Field {
        int index = 0; // into the component type's Fields()
        FieldValue value;
    };
    struct ComponentDef {
        std::shared_ptr<const ComponentType> type;
        bool enabled = true;
        std::vector<Field> fields;
    };
    struct Node {
        std::string name;
        std::string path; // "Root/Child", for messages
        int parent = -1;
        std::vector<int> children;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::vector<ComponentDef> components;
    };

    // Loads "<path>.json" through Resources. Null when the file is missing (the caller says
    // so) or is not valid JSON; every problem is logged as one error line, and the rest of
    // the template is kept (unknown components skipped, bad fields at their defaults).
    static std::shared_ptr<Template> Load(std::string_view path, Format format = Format::Object);
    // As Load, from text. With `problems`, they are collected there instead of logged.
    static std::shared_ptr<Template> Parse(std::string_view text, std::string_view path,
                                           Format format = Format::Object,
                                           std::vector<TemplateProblem>* problems = nullptr);
    // Every problem of the file, nothing logged; also checks that resource paths resolve.
    // Empty when the file is sound. For `korvel --check-data`.
    static std::vector<TemplateProblem> Validate(std::string_view path, Format format = Format::Object);

    // Lets a ResourcePath<Template> field be checked against the files.
    static const std::vector<std::string>& ResourceExtensions();

    const std::string& Path() const { return _path; }
    Format GetFormat() const { return _format; }
    // Depth first, each node before its children; roots have parent -1.
    const std::vector<Node>& Nodes() const { return _nodes; }
    const std::vector<int>& Roots() const { return _roots; }

private:
    friend class TemplateParser;

    std::string _path;
    Format _format = Format::Object;
    std::vector<Node> _nodes;
    std::vector<int> _roots;
};

template <> struct ResourceLoader<Template> {
    static std::shared_ptr<Template> Load(std::string_view path) { return Template::Load(path); }
};

} // namespace eng
