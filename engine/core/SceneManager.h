#pragma once
// Scenes by name: registered builders (or a resolver such as the asset
// library's scene files), single loads that switch on the next frame, and
// asynchronous single or additive loads whose activation the caller holds
// back and releases. Also the per-frame lists, the pending Start calls and
// the deferred-destroy queue shared by every loaded scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/TickList.h"

namespace engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

// Progress of one asynchronous load: it reaches 0.9 once the scene is built
// and waits there until allowSceneActivation is set; then the scene is
// activated, progress is 1 and the completion callbacks run.
class SceneLoadOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }
    Scene* scene() const { return scene_; }
    // Runs at once if the load is already done.
    void OnCompleted(std::function<void(SceneLoadOperation&)> callback);

private:
    friend class SceneManager;
    std::string name_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    float progress_ = 0.0f;
    bool done_ = false;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(SceneLoadOperation&)>> callbacks_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // Gives a builder for a name that was not registered, or an empty function.
    using Resolver = std::function<Builder(const std::string& name)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    Engine& engine() const { return engine_; }
    void Register(std::string name, Builder builder);
    void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }
    bool HasScene(const std::string& name) const;

    // Throws std::runtime_error at once when no scene has that name.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                       LoadSceneMode mode);
    // An empty, activated scene made now (code-built scenes and tests).
    Scene& CreateScene(std::string name);
    void UnloadScene(Scene& scene);

    // Loaded scenes in load order; the persistent scene is not among them.
    std::vector<Scene*> LoadedScenes() const;
    Scene* GetSceneByName(std::string_view name) const;
    // Where new objects go by default: the first loaded scene unless set.
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    // Moves a root object (and its children) to the scene that survives loads.
    void DontDestroyOnLoad(GameObject& object);
    Scene& PersistentScene() { return *persistent_; }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* s : AllScenes())
            for (T* t : s->FindObjectsOfType<T>(includeInactive)) out.push_back(t);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : AllScenes())
            for (GameObject* root : s->RootObjects())
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Deferred to the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);

private:
    friend class Engine;
    friend class GameObject;
    friend class Component;
    friend class Scene;

    std::vector<Scene*> AllScenes() const;  // loaded ones, then the persistent one
    Builder FindBuilder(const std::string& name) const;
    void ProcessLoads();
    void RunStarts();
    void RunDestroys();
    void DestroyComponentNow(Component& c);
    void UnloadAllExcept(Scene* keep);
    void Build(Scene& scene, const std::string& name);

    Engine& engine_;
    std::vector<std::pair<std::string, Builder>> builders_;
    Resolver resolver_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<std::shared_ptr<SceneLoadOperation>> pendingLoads_;

    TickList update_{0}, lateUpdate_{1}, fixedUpdate_{2};
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
};

}  // namespace engine
