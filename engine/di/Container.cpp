/*
 * Keeps the bindings of one container, finds the one that serves a request, and makes, shares and
 * frees the instances. A request looks in its own container and then up the parent chain, and the
 * container that owns the chosen binding makes the instance, so its dependencies are looked up
 * from there. Bindings are checked and indexed lazily, by the next binding added, a lookup or
 * Build. Build validates the declared dependencies before it makes anything, then enrols instances
 * in the lifecycle lists, injects the scene and calls Initialize. Dispose works backwards through
 * children, enrolled instances and kept instances.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine::di {
namespace detail {

// Two types serve as markers here: void is what CurrentRequester gives when nothing is being made,
// and Container is what Build passes for the instances it makes itself.
std::string RequesterName(std::type_index requester) {
    if (requester == typeid(void)) return "a Resolve call";
    if (requester == typeid(Container)) return "the container";
    return "'" + TypeName(requester) + "'";
}

// Remembers the position after the last "::" seen outside angle brackets. For "ns::Foo<ns::Bar>"
// start becomes 4 at the first "::", the inner one is passed over at depth 1, and the result is
// "Foo<ns::Bar>".
std::string SimpleName(const std::string& typeName) {
    // Skip template arguments, whose own names may hold "::".
    size_t depth = 0, start = 0;
    for (size_t i = 0; i < typeName.size(); ++i) {
        const char ch = typeName[i];
        if (ch == '<') ++depth;
        // depth is unsigned, so a '>' with no open '<' must not lower it below zero.
        if (ch == '>' && depth > 0) --depth;
        if (depth == 0 && ch == ':' && i + 1 < typeName.size() && typeName[i + 1] == ':')
            start = i + 2;
    }
    return typeName.substr(start);
}

void ThrowReturnedNothing(std::type_index type) {
    throw CompositionError("The source bound for '" + TypeName(type) + "' gave nothing");
}

}  // namespace detail

namespace {

std::string Quoted(std::type_index type) {
    return "'" + TypeName(type) + "'";
}

[[noreturn]] void ThrowWantsShared(std::type_index type, std::type_index requester) {
    throw CompositionError(detail::RequesterName(requester) + " asks for " + Quoted(type) +
                           " by reference, but it is bound transient: ask for std::unique_ptr<" +
                           TypeName(type) + ">");
}

[[noreturn]] void ThrowWantsOwned(std::type_index type, std::type_index requester) {
    throw CompositionError(detail::RequesterName(requester) + " asks for std::unique_ptr<" +
                           TypeName(type) + ">, but " + Quoted(type) +
                           " is not bound as a transient new instance: ask for a reference");
}

}  // namespace

// The parent check comes before the registration, so a constructor that throws leaves no pointer
// to this container in the parent.
Container::Container(Container* parent, Scene* scene) : parent_(parent), scene_(scene) {
    if (parent_) {
        parent_->RequireUsable();
        parent_->children_.push_back(this);
    }
}

// Child containers may outlive this object, though Dispose has already disposed them. Clearing
// their parent_ keeps their own destructors from reaching into this one.
Container::~Container() {
    Dispose();
    for (Container* child : children_) child->parent_ = nullptr;
    if (parent_) std::erase(parent_->children_, this);
}

void Container::RequireUsable() const {
    if (disposed_) throw CompositionError("The container has been disposed");
}

// The reference stays valid as more bindings are added, because each binding is held by its own
// unique_ptr. The new binding is left unfinalized so the caller can fill it in; only the earlier
// ones are checked here, so a mistake in one statement shows up at the next statement, lookup or
// Build.
detail::Binding& Container::AddBinding() {
    RequireUsable();
    if (building_ || built_)
        throw CompositionError("Bindings cannot be added once the container is built");
    FinalizeBindings();
    bindings_.push_back(std::make_unique<detail::Binding>());
    detail::Binding& b = *bindings_.back();
    b.owner = this;
    return b;
}

// finalized_ counts the leading bindings already processed, so a call with nothing new costs one
// comparison. Contracts are indexed in binding order, which is the order FindAll reports them in.
void Container::FinalizeBindings() {
    while (finalized_ < bindings_.size()) {
        detail::Binding& b = *bindings_[finalized_++];
        b.finalized = true;
        if (!b.make) throw CompositionError(Quoted(b.concrete) + " is bound without a source");
        // insert gives false in second when the class is already in the set. The set belongs to
        // this container, so a parent may bind the same class as single too.
        if (b.lifetime == detail::Lifetime::Single && !singles_.insert(b.concrete).second)
            throw CompositionError(Quoted(b.concrete) +
                                   " is bound as single twice in one container");
        // The receiver deletes the instance through the contract type, which need not be the
        // concrete class, so each contract has to be deletable that way.
        if (b.YieldsOwned())
            for (const detail::Contract& c : b.contracts)
                if (!c.deletable)
                    throw CompositionError(Quoted(b.concrete) +
                                           " is handed out as std::unique_ptr<" + TypeName(c.type) +
                                           ">, which needs a virtual destructor");
        for (const detail::Contract& c : b.contracts) byContract_[c.type].push_back({&b, c.cast});
    }
}

// The nearest container with a usable binding wins. Within it, if some binding accepts the
// requester, only accepting ones count; otherwise only those with no whenInjectedInto condition
// do. A binding aimed at the requester thus replaces the general one instead of making the request
// ambiguous.
void Container::FindCandidates(std::type_index type, std::type_index requester,
                               std::vector<Match>& out) {
    for (Container* c = this; c; c = c->parent_) {
        c->FinalizeBindings();
        auto it = c->byContract_.find(type);
        if (it == c->byContract_.end()) continue;
        bool conditional = false;
        for (const Match& m : it->second) conditional |= m.binding->Accepts(requester);
        for (const Match& m : it->second)
            if (conditional ? m.binding->Accepts(requester) : m.binding->whenInjectedInto.empty())
                out.push_back(m);
        // Bindings here hide those of the parents. When the entries are all reserved for other
        // requesters, out is still empty and the search goes on upwards, so callers must pass in
        // an empty vector.
        if (!out.empty()) return;
    }
}

// Unlike FindCandidates, this gathers from the whole parent chain and takes general and accepting
// bindings together. Finding none is not an error.
void Container::FindAll(std::type_index type, std::type_index requester, std::vector<Match>& out) {
    for (Container* c = this; c; c = c->parent_) {
        c->FinalizeBindings();
        auto it = c->byContract_.find(type);
        if (it == c->byContract_.end()) continue;
        for (const Match& m : it->second)
            if (m.binding->whenInjectedInto.empty() || m.binding->Accepts(requester))
                out.push_back(m);
    }
}

// Ambiguity is judged within the one container where FindCandidates stopped, so a child can rebind
// a type its parent also binds.
Container::Match Container::FindOne(std::type_index type, std::type_index requester) {
    std::vector<Match> found;
    FindCandidates(type, requester, found);
    if (found.empty())
        throw CompositionError(detail::RequesterName(requester) + " asks for " + Quoted(type) +
                               ", which is not bound");
    if (found.size() > 1)
        throw CompositionError(detail::RequesterName(requester) + " asks for " + Quoted(type) +
                               ", which has " + std::to_string(found.size()) + " bindings");
    return found.front();
}

void* Container::ResolveShared(std::type_index type, std::type_index requester) {
    RequireUsable();
    // The usual case, one plain binding, without building a candidate list.
    for (Container* c = this; c; c = c->parent_) {
        if (c->finalized_ != c->bindings_.size()) c->FinalizeBindings();
        auto it = c->byContract_.find(type);
        if (it == c->byContract_.end()) continue;
        const std::vector<Match>& entries = it->second;
        // A lone entry without a condition is what FindCandidates would choose as well, so the
        // shortcut cannot change the result.
        if (entries.size() == 1 && entries[0].binding->whenInjectedInto.empty()) {
            detail::Binding& b = *entries[0].binding;
            if (b.YieldsOwned()) ThrowWantsShared(type, requester);
            // The instance is made by the binding's owner, not by the container asked, so a
            // parent's single does not pick up dependencies from a child. The cast turns the
            // concrete address into that of the requested type.
            return entries[0].cast(b.owner->SharedInstance(b, requester));
        }
        // Several entries or a conditional one need the full rules, so the search starts again
        // from this container in FindOne.
        break;
    }
    const Match m = FindOne(type, requester);
    if (m.binding->YieldsOwned()) ThrowWantsShared(type, requester);
    return m.cast(m.binding->owner->SharedInstance(*m.binding, requester));
}

// Nothing is cached or put in kept_: the caller becomes the owner, and every call makes a new
// instance.
void* Container::ResolveOwned(std::type_index type, std::type_index requester) {
    RequireUsable();
    const Match m = FindOne(type, requester);
    detail::Binding& b = *m.binding;
    if (!b.YieldsOwned()) ThrowWantsOwned(type, requester);
    detail::Made made = b.owner->Create(b, requester);
    // Held so a throwing hook does not leak it.
    std::unique_ptr<void, void (*)(void*)> held(made.ptr, made.destroy);
    b.owner->RunHooks(b, made.ptr);
    // release comes last, once the hooks have run, and hands ownership to the caller, who wraps
    // the pointer in a unique_ptr of the requested type.
    return m.cast(held.release());
}

// Results keep the order of FindAll: this container's bindings first, then the parent's. One
// transient binding among them makes the whole request throw, since it has no shared instance to
// point to.
std::vector<void*> Container::ResolveAllShared(std::type_index type, std::type_index requester) {
    RequireUsable();
    std::vector<Match> found;
    FindAll(type, requester, found);
    std::vector<void*> out;
    out.reserve(found.size());
    for (const Match& m : found) {
        if (m.binding->YieldsOwned()) ThrowWantsShared(type, requester);
        out.push_back(m.cast(m.binding->owner->SharedInstance(*m.binding, requester)));
    }
    return out;
}

// Only a Single binding is cached; with another lifetime each call makes a further instance.
void* Container::SharedInstance(detail::Binding& b, std::type_index requester) {
    if (b.lifetime == detail::Lifetime::Single && b.instance) {
        // An engine object can be destroyed from outside the container, which would leave
        // b.instance dangling. The lookup goes by id, so the stale pointer is never followed.
        if (b.asObject && !Object::Find(b.objectId))
            throw CompositionError("The single " + Quoted(b.concrete) +
                                   " has been destroyed (asked for by " +
                                   detail::RequesterName(requester) + ")");
        return b.instance;
    }
    RequireUsable();
    detail::Made made = Create(b, requester);
    void* instance = made.ptr;
    if (b.lifetime == detail::Lifetime::Single) {
        // Stored before the hooks run, so a hook that resolves the same type gets this instance
        // instead of making a second one.
        b.instance = instance;
        if (b.asObject) b.objectId = b.asObject(instance)->Id();
    }
    // Kept before the hooks too, so Dispose still frees it if a hook throws. Its dependencies were
    // made inside Create and so entered the list earlier, which is what lets Dispose free in
    // reverse.
    if (made.destroy || made.share) kept_.push_back(std::move(made));
    RunHooks(b, instance);
    return instance;
}

// Catches cycles that come up while instances are being made, including those through Resolve
// calls that no declared dependency shows. If 'A' asks for 'B' and 'B' asks for 'A', creating_
// holds A, B and the message reads 'A' -> 'B' -> 'A'.
detail::Made Container::Create(detail::Binding& b, std::type_index requester) {
    if (b.creating) {
        std::string chain;
        auto at = std::find(creating_.begin(), creating_.end(), &b);
        for (; at != creating_.end(); ++at) chain += Quoted((*at)->concrete) + " -> ";
        throw CompositionError("Circular dependency: " + chain + Quoted(b.concrete));
    }
    struct Guard {
        detail::Binding& b;
        std::vector<detail::Binding*>& creating;
        // Runs on a throw from make as well; otherwise the binding would stay marked and the next
        // request would report a false cycle.
        ~Guard() {
            b.creating = false;
            creating.pop_back();
        }
    };
    b.creating = true;
    creating_.push_back(&b);
    Guard guard{b, creating_};
    detail::Made made = b.make(*this, requester, detail::ArgView(b.args));
    if (!made.ptr) detail::ThrowReturnedNothing(b.concrete);
    return made;
}

void Container::RunHooks(detail::Binding& b, void* instance) {
    for (auto& hook : b.onInstantiated) hook(*this, instance);
}

// A Resolve call made while an instance is being created counts as a request from that instance's
// class, so conditional bindings and error messages treat it like a declared dependency.
std::type_index Container::CurrentRequester() const {
    return creating_.empty() ? std::type_index(typeid(void)) : creating_.back()->concrete;
}

// Goes by the contracts that were bound, not by what the class implements: a class that is
// ITickable but bound only under its own name is not ticked.
bool Container::IsEnrolled(const detail::Binding& b) {
    for (const detail::Contract& c : b.contracts)
        if (c.type == typeid(IInitializable) || c.type == typeid(IDisposable) ||
            c.type == typeid(ITickable) || c.type == typeid(ILateTickable) ||
            c.type == typeid(IFixedTickable))
            return true;
    return false;
}

// The static_cast from void* is valid only because c.cast has already produced the address of that
// very interface. An instance bound under several lifecycle contracts goes into several lists,
// each in binding order.
void Container::Enrol(const detail::Binding& b, void* instance) {
    for (const detail::Contract& c : b.contracts) {
        void* p = c.cast(instance);
        if (c.type == typeid(IInitializable))
            initializables_.push_back(static_cast<IInitializable*>(p));
        if (c.type == typeid(IDisposable)) disposables_.push_back(static_cast<IDisposable*>(p));
        if (c.type == typeid(ITickable)) tickables_.push_back(static_cast<ITickable*>(p));
        if (c.type == typeid(ILateTickable))
            lateTickables_.push_back(static_cast<ILateTickable*>(p));
        if (c.type == typeid(IFixedTickable))
            fixedTickables_.push_back(static_cast<IFixedTickable*>(p));
    }
}

// Validation goes first so that a faulty composition fails before Build makes an instance.
// Initialize waits until the instances are made and the scene is injected, so it may use whatever
// was bound.
void Container::Build() {
    RequireUsable();
    if (built_ || building_) throw CompositionError("The container is already built");
    FinalizeBindings();
    building_ = true;
    try {
        Validate();
        for (size_t i = 0; i < bindings_.size(); ++i) {
            detail::Binding& b = *bindings_[i];
            const bool enrolled = IsEnrolled(b);
            if (!b.nonLazy && !enrolled) continue;
            // A single already made during installation or as a dependency of an earlier binding
            // is returned from the cache, so it is enrolled here without being made twice.
            void* instance = SharedInstance(b, typeid(Container));
            if (enrolled) Enrol(b, instance);
        }
        if (scene_) InjectScene(*scene_);
    } catch (...) {
        building_ = false;
        throw;
    }
    building_ = false;
    built_ = true;
    // The size is read again on each turn, since an Initialize that disposes the container empties
    // the list.
    for (size_t i = 0; i < initializables_.size(); ++i) initializables_[i]->Initialize();
}

void Container::Validate() {
    for (const auto& owned : bindings_) {
        const detail::Binding& b = *owned;
        std::vector<std::type_index> argTypes;
        for (const detail::Arg& a : b.args) argTypes.push_back(a.type);
        CheckDeps(b.deps, argTypes, b.concrete);
        // A binding with a product declares what that product will need later, so those
        // dependencies are checked now, with the product as requester.
        if (b.product != typeid(void)) CheckDeps(b.productDeps, b.productArgs, b.product);
        // The lifecycle calls have to reach the same instance that others are given, which only a
        // single guarantees.
        if ((b.nonLazy || IsEnrolled(b)) && b.lifetime != detail::Lifetime::Single)
            throw CompositionError(Quoted(b.concrete) +
                                   " is made when the container is built (non-lazy or enrolled in "
                                   "its lifecycle calls), so it must be bound as single");
    }
    CheckCycles();
}

// Arguments are matched first, and only dependencies left without one need a binding. FindOne
// throws by itself when that binding is missing or ambiguous.
void Container::CheckDeps(std::span<const detail::DepInfo> deps,
                          std::span<const std::type_index> args, std::type_index requester) {
    std::vector<int> at(deps.size());
    // at[i] is the index of the argument that serves deps[i], or negative if none does. Bit j of
    // used tells whether args[j] was taken: with two arguments and used equal to 1, the second one
    // is reported below as unwanted.
    const uint64_t used = detail::MatchArgs(
        deps, args.size(), [&](size_t j) { return args[j]; }, at);
    for (size_t i = 0; i < deps.size(); ++i) {
        if (at[i] >= 0) continue;
        const detail::DepInfo& d = deps[i];
        switch (d.need) {
            case detail::Need::Container:
                break;
            // An empty result is accepted, as a collection may have no members.
            case detail::Need::All: {
                std::vector<Match> all;
                FindAll(d.type, requester, all);
                for (const Match& m : all)
                    if (m.binding->YieldsOwned()) ThrowWantsShared(d.type, requester);
                break;
            }
            case detail::Need::Shared:
                if (FindOne(d.type, requester).binding->YieldsOwned())
                    ThrowWantsShared(d.type, requester);
                break;
            case detail::Need::Owned:
                if (!FindOne(d.type, requester).binding->YieldsOwned())
                    ThrowWantsOwned(d.type, requester);
                break;
        }
    }
    for (size_t j = 0; j < args.size(); ++j)
        if (!(used >> j & 1))
            throw CompositionError(detail::RequesterName(requester) +
                                   " was given an argument of type " + Quoted(args[j]) +
                                   " that it does not take");
}

// Depth-first walk over the declared dependencies. Meeting a binding that is still on the current
// path means a cycle; one marked Done has been explored in full and is skipped, so shared
// dependencies are walked once.
void Container::CheckCycles() {
    enum class Mark : uint8_t { Unseen, OnPath, Done };
    std::unordered_map<const detail::Binding*, Mark> marks;
    std::vector<const detail::Binding*> path;
    std::function<void(detail::Binding&)> visit = [&](detail::Binding& b) {
        const Mark mark = marks[&b];
        if (mark == Mark::Done) return;
        if (mark == Mark::OnPath) {
            std::string chain;
            for (auto at = std::find(path.begin(), path.end(), &b); at != path.end(); ++at)
                chain += Quoted((*at)->concrete) + " -> ";
            throw CompositionError("Circular dependency: " + chain + Quoted(b.concrete));
        }
        marks[&b] = Mark::OnPath;
        path.push_back(&b);
        std::vector<std::type_index> argTypes;
        for (const detail::Arg& a : b.args) argTypes.push_back(a.type);
        std::vector<int> at(b.deps.size());
        detail::MatchArgs(
            b.deps, argTypes.size(), [&](size_t j) { return argTypes[j]; }, at);
        for (size_t i = 0; i < b.deps.size(); ++i) {
            const detail::DepInfo& d = b.deps[i];
            // A dependency served by an argument or by the container itself leads to no other
            // binding, so it cannot close a cycle.
            if (at[i] >= 0 || d.need == detail::Need::Container) continue;
            std::vector<Match> next;
            if (d.need == detail::Need::All)
                FindAll(d.type, b.concrete, next);
            else
                FindCandidates(d.type, b.concrete, next);
            // Lookup only goes upwards, so a parent's binding cannot lead back into this
            // container, and a cycle has to lie within one container.
            for (const Match& m : next)
                if (m.binding->owner == this) visit(*m.binding);
        }
        path.pop_back();
        marks[&b] = Mark::Done;
    };
    for (const auto& b : bindings_) visit(*b);
}

void Container::Dispose() {
    if (disposed_) return;
    // Containers made under this one lean on its instances, so they go first.
    const std::vector<Container*> children = children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Dispose();
    // A container that was never built, or whose Build threw before Initialize, makes no Dispose
    // calls but still frees its kept instances.
    if (built_)
        for (auto it = disposables_.rbegin(); it != disposables_.rend(); ++it) (*it)->Dispose();
    // Set only after the calls above, so children and enrolled instances can still resolve from
    // this container while they shut down.
    disposed_ = true;
    initializables_.clear();
    disposables_.clear();
    tickables_.clear();
    lateTickables_.clear();
    fixedTickables_.clear();
    // Newest first, so nothing outlives what it was made from.
    while (!kept_.empty()) {
        // Taken off the list before it is destroyed, so a destructor that runs here does not find
        // its own entry still in kept_.
        detail::Made made = std::move(kept_.back());
        kept_.pop_back();
        if (made.destroy) made.destroy(made.ptr);
    }
    // The pointers now refer to freed instances; with them cleared, SharedInstance falls through
    // to RequireUsable and throws.
    for (const auto& b : bindings_) b->instance = nullptr;
}

// injected_ is tested just before each call, not while collecting, because an earlier Construct
// may have injected a later component. The test also spares a component that NewComponent has
// already injected with its own arguments.
void Container::InjectGameObject(GameObject& root) {
    RequireUsable();
    // Handles, since a Construct may destroy or make objects in the tree.
    std::vector<Ref<Component>> found;
    for (IInjectable* target : root.GetComponentsInChildren<IInjectable>(true))
        found.emplace_back(dynamic_cast<Component*>(target));
    for (const Ref<Component>& ref : found)
        if (Component* c = ref.Get())
            if (auto* target = dynamic_cast<IInjectable*>(c); target && !target->injected_)
                target->InjectWith(*this);
}

// The roots are copied as handles because a Construct may change the scene's root list during the
// walk. Roots added meanwhile are not visited by this pass.
void Container::InjectScene(Scene& scene) {
    std::vector<Ref<GameObject>> roots(scene.RootObjects().begin(), scene.RootObjects().end());
    for (const Ref<GameObject>& root : roots)
        if (GameObject* o = root.Get()) InjectGameObject(*o);
}

void Container::Tick() {
    // Index loops: a tick may dispose the container, which empties the lists.
    for (size_t i = 0; i < tickables_.size(); ++i) tickables_[i]->Tick();
}

void Container::LateTick() {
    for (size_t i = 0; i < lateTickables_.size(); ++i) lateTickables_[i]->LateTick();
}

void Container::FixedTick() {
    for (size_t i = 0; i < fixedTickables_.size(); ++i) fixedTickables_[i]->FixedTick();
}

SceneManager& Container::Scenes() const {
    return scene_ ? scene_->manager() : Engine::Current().scenes();
}

// New objects go to the container's own scene even when another scene is active.
Scene& Container::ObjectScene() const {
    return scene_ ? *scene_ : Scenes().ActiveScene();
}

// Only root objects are compared, and the first with the name is reused, so bindings that name the
// same group share one parent object.
GameObject& Container::GroupRoot(const std::string& name) {
    Scene& scene = ObjectScene();
    for (GameObject* root : scene.RootObjects())
        if (root->Name() == name) return *root;
    return scene.CreateObject(name);
}

}  // namespace engine::di
