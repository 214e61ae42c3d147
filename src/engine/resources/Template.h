#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/TemplateRegistry.h"

namespace engine {

// A scene template: a tree of objects read from a JSON file (resource path without extension,
// file "<path>.json"):
//
//   { "name": "Ball", "tag": "Hero", "layer": 8, "active": true,
//     "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": 0.5 },
//     "components": [ { "type": "BallHero", "enabled": true, "fields": { "mSpeed": 2, "mBody": "Body" } } ],
//     "children": [ { "name": "Body" } ] }
//
// Rotation is Euler degrees [x, y, z] or a quaternion [x, y, z, w]; scale is [x, y, z] or one
// number. A problem (an unknown component type or key, a field of the wrong type, a path that
// names no object of the template) is logged once at load with the file, the object and the
// field, and that piece is skipped; the rest of the template still loads.
class Template {
public:
    // nullptr (logged) when the file is missing or is not a JSON object.
    static std::shared_ptr<const Template> Load(std::string_view resourcePath);
    // The same from text; `source` names it in error lines.
    static std::shared_ptr<const Template> Parse(std::string_view json, std::string_view source);

    // A new copy under `parent` (a root when null), with the template's local placement. Fields
    // and references are in place before any component's Awake runs.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    // A new copy of one object of the template and everything under it ("Panel/Row", a path as
    // in field references), under `parent`. References to objects outside that part are null.
    // nullptr (logged) when the template has no object at that path.
    GameObject* InstantiatePart(std::string_view path, GameObject* parent) const;

    const std::string& Source() const { return mSource; }
    const std::string& RootName() const { return mNodes.front().name; }
    size_t NodeCount() const { return mNodes.size(); }
    // The problems found while loading, as logged.
    const std::vector<std::string>& Errors() const { return mErrors; }

    struct ComponentPlan {
        const ComponentRegistry::Entry* type = nullptr;
        bool enabled = true;
        std::vector<FieldAssign> fields;
    };
    struct Node {
        std::string name = "GameObject";
        std::string tag = "Untagged";
        std::string path;  // inside the template: "" for the root, "Gate/Spawn"
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        int parent = -1;
        std::vector<ComponentPlan> components;
    };

private:
    friend class TemplateBuilder;
    GameObject* InstantiateNodes(size_t first, size_t end, GameObject* parent) const;
    std::string mSource;
    std::vector<Node> mNodes;  // pre-order: parents before children
    std::vector<std::string> mErrors;
};

}  // namespace engine
