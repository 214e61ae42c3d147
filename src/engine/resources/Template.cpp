/*
 * Turns a template's JSON into a flat list of nodes and builds live objects from it as often as
 * asked. Parse() records faults it can skip in mErrors and carries on; it returns null when the
 * text is not JSON, is not an object, or reading it throws. Nodes are stored depth first with
 * parents ahead of children, so a part can be copied as one index range. Instantiation creates the
 * objects, then their components, then assigns the fields, and sets the top object's active state
 * last.
 */
#include "engine/resources/Template.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateJson.h"

namespace engine {

// Reads a template's JSON in two passes: the object tree first, so that field paths can be
// checked against it, then the components and their fields.
class TemplateBuilder {
public:
    explicit TemplateBuilder(Template& t) : mT(t) {}

    void Build(const Json::Value& root) {
        // Runs parallel to mNodes, one entry per node, null where there is no component list. The
        // pointers lead into root, which must therefore outlive this call.
        std::vector<const Json::Value*> componentLists;
        AddNode(root, -1, componentLists);
        for (size_t i = 0; i < mT.mNodes.size(); ++i)
            if (componentLists[i]) ReadComponents(int(i), *componentLists[i]);
    }

private:
    // Made afresh for each transform key or field, so mFailed speaks for that one value. Through
    // it the value parsers look up nodes and report errors without knowing the builder.
    class Context : public FieldParse {
    public:
        Context(TemplateBuilder& b, std::string where) : mBuilder(b), mWhere(std::move(where)) {}
        int NodeAt(std::string_view path) const override { return mBuilder.NodeAt(path); }
        void Fail(std::string message) override {
            if (mFailed) return;  // the first reason is the useful one
            mFailed = true;
            mBuilder.Error(mWhere + ": " + message + "; skipped");
        }
        std::string Where() const override { return "Template \"" + mBuilder.mT.mSource + "\": " + mWhere; }
        bool Failed() const { return mFailed; }

    private:
        TemplateBuilder& mBuilder;
        std::string mWhere;
        bool mFailed = false;
    };

    // Reporting does not stop the build: the line is logged and also kept with the template, and
    // the caller goes on to the next item.
    void Error(const std::string& message) {
        std::string line = "Template \"" + mT.mSource + "\": " + message;
        Log::Error("{}", line);
        mT.mErrors.push_back(std::move(line));
    }

    // Paths leave out the root's name, so it is put back here: root "Car" and path "Body/Wheel"
    // give "Car/Body/Wheel".
    std::string ObjectLabel(int node) const {
        const Template::Node& n = mT.mNodes[size_t(node)];
        const std::string& root = mT.mNodes.front().name;
        return "object \"" + (n.path.empty() ? root : root + "/" + n.path) + "\"";
    }

    // Finds a node by its path from the root. "./Body/Wheel" is looked up as "Body/Wheel", and "",
    // "." and "./" all mean node 0. If siblings share a name, the first one stored wins; -1 means
    // no match.
    int NodeAt(std::string_view path) const {
        while (path.size() >= 2 && path.substr(0, 2) == "./")
            path.remove_prefix(2);
        if (path.empty() || path == ".") return 0;
        for (size_t i = 0; i < mT.mNodes.size(); ++i)
            if (mT.mNodes[i].path == path) return int(i);
        return -1;
    }

    // Adds the node and then its whole subtree before returning, which gives the depth-first
    // order. For a root with children A and B, where A has a child C, the indices are root 0, A 1,
    // C 2, B 3.
    void AddNode(const Json::Value& json, int parent, std::vector<const Json::Value*>& componentLists) {
        int index = int(mT.mNodes.size());
        mT.mNodes.emplace_back();
        componentLists.push_back(nullptr);
        {
            Template::Node& node = mT.mNodes.back();
            node.parent = parent;
            // The name is read ahead of the other keys because the node's path, its children's
            // paths and the error labels are built from it. A missing name raises no error; one
            // that is not text does.
            if (auto name = JsonString(json["name"]))
                node.name = *name;
            else if (json.isMember("name"))
                Error("an object under " + (parent < 0 ? std::string("the root") : ObjectLabel(parent)) +
                      ": \"name\" must be text, got " + DescribeJson(json["name"]) + "; named GameObject");
            if (parent >= 0) {
                const std::string& parentPath = mT.mNodes[size_t(parent)].path;
                node.path = parentPath.empty() ? node.name : parentPath + "/" + node.name;
            }
        }
        for (const std::string& key : json.getMemberNames()) {
            const Json::Value& value = json[key];
            // Looked up again for each key: reading children grows mNodes, and a reference held
            // across that may no longer be valid.
            Template::Node& node = mT.mNodes[size_t(index)];
            auto bad = [&](const char* expected) {
                Error(ObjectLabel(index) + ": \"" + key + "\" expected " + expected + ", got " +
                      DescribeJson(value) + "; skipped");
            };
            if (key == "name") continue;
            if (key == "tag") {
                if (auto tag = JsonString(value))
                    node.tag = *tag;
                else
                    bad("text");
            } else if (key == "layer") {
                // Layers select bits in int masks such as ShadowProjector's mCasterLayers, hence
                // the range 0 to 31.
                if (auto layer = JsonInt(value); layer && *layer >= 0 && *layer < 32)
                    node.layer = *layer;
                else
                    bad("a layer number 0 to 31");
            } else if (key == "active") {
                if (auto active = JsonBool(value))
                    node.active = *active;
                else
                    bad("true or false");
            } else if (key == "transform") {
                ReadTransform(index, value);
            } else if (key == "components") {
                // Only remembered for now. Its fields may refer to objects that have not been
                // added yet.
                if (value.isArray())
                    componentLists[size_t(index)] = &value;
                else
                    bad("a list");
            } else if (key == "children") {
                if (!value.isArray()) {
                    bad("a list");
                    continue;
                }
                for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
                    if (!value[i].isObject()) {
                        Error(ObjectLabel(index) + ": child " + std::to_string(i) +
                              " expected an object, got " + DescribeJson(value[i]) + "; skipped");
                        continue;
                    }
                    // A skipped child gets no node, so later siblings simply take the next
                    // indices.
                    AddNode(value[i], index, componentLists);
                }
            } else {
                Error(ObjectLabel(index) + ": unknown key \"" + key + "\"; skipped");
            }
        }
    }

    void ReadTransform(int index, const Json::Value& json) {
        if (!json.isObject()) {
            Error(ObjectLabel(index) + ": \"transform\" expected an object, got " + DescribeJson(json) +
                  "; skipped");
            return;
        }
        for (const std::string& key : json.getMemberNames()) {
            Context ctx(*this, ObjectLabel(index) + ", transform \"" + key + "\"");
            Template::Node& node = mT.mNodes[size_t(index)];
            const Json::Value& value = json[key];
            if (key == "position") {
                // Parsed into a local first, so a value that fails leaves the node's position as
                // it was; rotation and scale do the same.
                glm::vec3 p;
                if (FieldCodec<glm::vec3>::Parse(value, p, ctx)) node.position = p;
            } else if (key == "rotation") {
                glm::quat q;
                if (FieldCodec<glm::quat>::Parse(value, q, ctx)) node.rotation = q;
            } else if (key == "scale") {
                // A single number scales all axes: 2 becomes (2, 2, 2). Anything else must parse
                // as a vector.
                if (auto uniform = JsonFloat(value)) {
                    node.scale = glm::vec3(*uniform);
                } else {
                    glm::vec3 s;
                    if (FieldCodec<glm::vec3>::Parse(value, s, ctx)) node.scale = s;
                }
            } else {
                ctx.Fail("unknown key");
            }
        }
    }

    // An entry that is not an object, has no type text or names an unknown type is dropped whole.
    // A bad key or field inside an accepted entry costs only itself, and the component is still
    // created.
    void ReadComponents(int index, const Json::Value& list) {
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            const Json::Value& json = list[i];
            std::string label = ObjectLabel(index) + ", component " + std::to_string(i);
            if (!json.isObject()) {
                Error(label + " expected an object, got " + DescribeJson(json) + "; skipped");
                continue;
            }
            auto typeName = JsonString(json["type"]);
            if (!typeName) {
                Error(label + " has no \"type\" text; skipped");
                continue;
            }
            // From here on errors name the type instead of the position in the list.
            label = ObjectLabel(index) + ", component \"" + *typeName + "\"";
            const ComponentRegistry::Entry* type = ComponentRegistry::Find(*typeName);
            if (!type) {
                Error(label + ": unknown component type; skipped");
                continue;
            }
            Template::ComponentPlan plan;
            // The plan keeps a pointer to the registry entry and uses it at each instantiation, so
            // the entry must outlive the template.
            plan.type = type;
            for (const std::string& key : json.getMemberNames()) {
                const Json::Value& value = json[key];
                if (key == "type") continue;
                if (key == "enabled") {
                    if (auto enabled = JsonBool(value))
                        plan.enabled = *enabled;
                    else
                        Error(label + ": \"enabled\" expected true or false, got " + DescribeJson(value) +
                              "; skipped");
                } else if (key == "fields") {
                    ReadFields(label, *type, value, plan);
                } else {
                    Error(label + ": unknown key \"" + key + "\"; skipped");
                }
            }
            mT.mNodes[size_t(index)].components.push_back(std::move(plan));
        }
    }

    void ReadFields(const std::string& label, const ComponentRegistry::Entry& type, const Json::Value& fields,
                    Template::ComponentPlan& plan) {
        if (!fields.isObject()) {
            Error(label + ": \"fields\" expected an object, got " + DescribeJson(fields) + "; skipped");
            return;
        }
        for (const std::string& name : fields.getMemberNames()) {
            Context ctx(*this, label + ", field \"" + name + "\"");
            const FieldBinding* binding = type.FindField(name);
            if (!binding) {
                ctx.Fail("the component has no such field");
                continue;
            }
            // Parsing yields a stored assignment that is replayed on every new instance. It is
            // kept only if nothing was reported through ctx, so a value already logged as skipped
            // is not applied after all.
            if (auto assign = binding->Parse(fields[name], ctx); assign && !ctx.Failed())
                plan.fields.push_back(std::move(*assign));
        }
    }

    Template& mT;
};

std::shared_ptr<const Template> Template::Parse(std::string_view json, std::string_view source) {
    std::string error;
    auto document = ParseJsonDocument(json, error);
    if (!document) {
        Log::Error("Template \"{}\": not valid JSON: {}", source, error);
        return nullptr;
    }
    if (!document->isObject()) {
        Log::Error("Template \"{}\": the document must be one object (the root), got {}", source,
                   DescribeJson(*document));
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->mSource = std::string(source);
    // Unlike the errors collected in mErrors, an exception discards the whole template, including
    // the parts already read.
    try {
        TemplateBuilder(*t).Build(*document);
    } catch (const std::exception& e) {  // jsoncpp throws on misuse; never let it reach a caller
        Log::Error("Template \"{}\": {}", source, e.what());
        return nullptr;
    }
    return t;
}

std::shared_ptr<const Template> Template::Load(std::string_view resourcePath) {
    auto text = Resources::LoadFile(resourcePath, ".json");
    if (!text) return nullptr;
    return Parse(*text, resourcePath);
}

GameObject* Template::Instantiate(GameObject* parent) const {
    return InstantiateNodes(0, mNodes.size(), parent);
}

GameObject* Template::InstantiatePart(std::string_view path, GameObject* parent) const {
    size_t first = 0;
    if (!path.empty() && path != ".") {
        // The node count stands for "not found". The search starts at 1 because the root was
        // covered by the empty path and ".", and the first of several equal paths is taken.
        first = mNodes.size();
        for (size_t i = 1; i < mNodes.size(); ++i)
            if (mNodes[i].path == path) {
                first = i;
                break;
            }
    }
    if (first == mNodes.size()) {
        Log::Error("Template \"{}\": no object \"{}\" to copy", mSource, path);
        return nullptr;
    }
    // Nodes are stored parents first, so an object's descendants follow it without a gap.
    auto under = [this, first](size_t i) {
        // Climbs the parent links until it meets first or passes the root, so descendants at any
        // depth count.
        for (int p = mNodes[i].parent; p >= 0; p = mNodes[size_t(p)].parent)
            if (size_t(p) == first) return true;
        return false;
    };
    // With root 0, A 1, C 2 under A and B 3 under the root, copying A starts at 1, accepts 2 and
    // stops at 3, giving the range 1 up to but not including 3.
    size_t end = first + 1;
    while (end < mNodes.size() && under(end))
        ++end;
    return InstantiateNodes(first, end, parent);
}

GameObject* Template::InstantiateNodes(size_t first, size_t end, GameObject* parent) const {
    // Sized for the whole template even when a part is copied, so the node indices stored in the
    // template still fit. Slots outside the range stay null.
    std::vector<GameObject*> objects(mNodes.size(), nullptr);
    for (size_t i = first; i < end; ++i) {
        const Node& node = mNodes[i];
        // The top object takes the caller's parent, since its own parent index is -1 for the root
        // or points to an uncopied object. For the others the parent lies earlier in the range and
        // already exists.
        GameObject* object =
            GameObject::Create(node.name, i == first ? parent : objects[size_t(node.parent)]);
        // The top object waits inactive until everything is in place, so no Awake sees a half-made copy.
        object->SetActive(i == first ? false : node.active);
        object->SetTag(node.tag);
        object->SetLayer(node.layer);
        Transform& t = object->transform();
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        objects[i] = object;
    }
    // Pairs each new component with its plan for the field pass. The plan pointers lead into
    // mNodes, which does not change during this const method.
    std::vector<std::pair<Component*, const ComponentPlan*>> made;
    for (size_t i = first; i < end; ++i)
        for (const ComponentPlan& plan : mNodes[i].components) {
            Component* c = objects[i]->AddComponent(plan.type->make());
            // Switched off while the top object is still inactive, so the component is already
            // disabled when the copy comes to life.
            if (!plan.enabled) c->SetEnabled(false);
            made.emplace_back(c, &plan);
        }
    // Fields are assigned only after every object and component of the copy exists, so a field may
    // refer to one that comes later in the list.
    InstanceRefs refs(objects);
    for (auto& [component, plan] : made)
        for (const FieldAssign& assign : plan->fields)
            assign(*component, refs);
    // Applies the active flag held back above, so a template whose top object is marked inactive
    // yields an inactive copy.
    objects[first]->SetActive(mNodes[first].active);
    return objects[first];
}

}  // namespace engine
