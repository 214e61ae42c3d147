#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

// Everything a reader can learn from the UI layout: each rect's results and Transform, and what a
// tap finds on a grid of window points. Two snapshots compare equal only when bit for bit the same.
struct LayoutSnapshot {
    struct Node {
        const engine::GameObject* object;
        bool laidOut;
        engine::UiRect local, canvas, visible;
        engine::UiAffine toCanvas;
        const engine::Canvas* owner;
        float alpha;
        bool interactable, blocks;
        glm::vec3 position, scale;
        glm::vec2 anchored;
        bool operator==(const Node&) const = default;
    };
    std::vector<Node> nodes;
    std::vector<const engine::GameObject*> hits;

    static LayoutSnapshot Take(engine::UiSystem& ui) {
        LayoutSnapshot s;
        for (engine::GameObject* root : engine::Scene::Active().Roots())
            s.Add(*root);
        const glm::vec2 window(float(engine::Screen::Width()), float(engine::Screen::Height()));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 12; ++x)
                s.hits.push_back(
                    ui.Raycast({(float(x) + 0.5f) * window.x / 12.0f, (float(y) + 0.5f) * window.y / 24.0f}));
        return s;
    }

    bool operator==(const LayoutSnapshot&) const = default;

    // The first node or tap that differs, for a failure message.
    std::string FirstDifference(const LayoutSnapshot& other) const {
        if (nodes.size() != other.nodes.size()) return "a different number of rects";
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!(nodes[i] == other.nodes[i])) return engine::UiSystem::PathOf(nodes[i].object);
        for (size_t i = 0; i < hits.size(); ++i)
            if (hits[i] != other.hits[i]) return "the tap at grid point " + std::to_string(i);
        return "";
    }

private:
    void Add(engine::GameObject& go) {
        if (go.IsDestroyed()) return;
        if (const auto* rt = go.GetComponent<engine::RectTransform>()) {
            const engine::Transform& t = go.transform();
            nodes.push_back({&go, rt->LaidOut(), rt->LocalRect(), rt->CanvasRect(), rt->VisibleRect(),
                             rt->ToCanvas(), rt->OwningCanvas(), rt->GroupAlpha(), rt->GroupInteractable(),
                             rt->GroupBlocksRaycasts(), t.LocalPosition(), t.LocalScale(),
                             rt->AnchoredPosition()});
        }
        for (engine::GameObject* child : go.Children())
            Add(*child);
    }
};

}  // namespace testing_support
