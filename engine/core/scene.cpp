/*
 * Owns the game objects and takes their components through awake, enable, start, the per-frame
 * hooks and destruction, along with their coroutines and delayed calls. The name, tag and type
 * indexes mirror the live objects and have to change together with them. destroy only marks and
 * queues; processDestroys later runs the hooks and frees the memory. Hooks may create, disable or
 * destroy things while a pass is running, so many loops go by index, recheck state before each
 * call, or flag entries as dead and erase them afterwards.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

Scene* gCurrentScene = nullptr;
// One counter for all scenes. A reader can keep the value it last saw and rebuild its own data
// when the number differs.
std::uint64_t gStructureVersion = 1;

template <class T>
void eraseValue(std::vector<T*>& v, const T* value) {
    // Removes the first match and keeps the order of the rest; a value that is not in the list is
    // ignored.
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

// Step lengths are floats; a wait of 5 x 0.02 s must end on the fifth step, not the sixth.
constexpr double kTimeSlack = 1e-6;

bool bySerial(const Component* a, const Component* b) { return a->serial() < b->serial(); }

}  // namespace

Scene::Scene() {
    // The first scene built becomes the current one; a later scene takes over only through
    // setCurrent.
    if (!gCurrentScene) gCurrentScene = this;
}

Scene::~Scene() {
    // Runs before the current pointer is dropped, so onDestroy hooks can still reach this scene
    // through current().
    clearAll();
    if (gCurrentScene == this) gCurrentScene = nullptr;
}

Scene* Scene::current() { return gCurrentScene; }
std::uint64_t Scene::structureVersion() { return gStructureVersion; }
void Scene::structureChanged() { ++gStructureVersion; }
void Scene::setCurrent(Scene* scene) { gCurrentScene = scene; }

// ---------------------------------------------------------------- objects

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    // Remembers the index in objects_, so destroyNow can remove the object without searching. It
    // has to be read before the push_back below.
    objectSlot_[&o] = objects_.size();
    objects_.push_back(std::move(owned));
    registerObject(o);
    if (parent) {
        structureChanged();
        o.parent_ = parent;
        parent->children_.push_back(&o);
        // A plain copy is enough: the new object has no components yet, so there are no hooks to
        // run.
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&o);
    }
    return o;
}

GameObject& Scene::instantiate(const Prefab& prefab) {
    BuildScope scope(*this);
    return prefab(*this);
}

GameObject& Scene::instantiate(const Prefab& prefab, Vec3 position, float rotation, GameObject* parent) {
    // The scope holds back awake until this function returns, so the components wake with the
    // parent, position and rotation below already applied.
    BuildScope scope(*this);
    GameObject& root = prefab(*this);
    if (parent) root.setParent(parent, false);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    return root;
}

void Scene::registerObject(GameObject& o) {
    byName_[o.name_].push_back(&o);
    byTag_[o.tag_].push_back(&o);
}

void Scene::renameObject(GameObject& o, const std::string& oldName) {
    // The object already carries its new name, so the old bucket can only be found through
    // oldName.
    eraseValue(byName_[oldName], &o);
    auto& list = byName_[o.name_];
    // Buckets stay sorted by serial, so look-ups return the lowest serial first whatever the order
    // of renames: serial 5 joining 3 and 9 goes between them.
    list.insert(std::upper_bound(list.begin(), list.end(), &o,
                                 [](const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); }),
                &o);
}

void Scene::retagObject(GameObject& o, const std::string& oldTag) {
    eraseValue(byTag_[oldTag], &o);
    auto& list = byTag_[o.tag_];
    list.insert(std::upper_bound(list.begin(), list.end(), &o,
                                 [](const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); }),
                &o);
}

void Scene::dontDestroyOnLoad(GameObject& object) {
    // clearForLoad checks the persistent flag on roots only, so a child has to become a root to
    // survive a load.
    if (object.parent_) object.setParent(nullptr, true);
    object.persistent_ = true;
}

void Scene::unlinkFromParent(GameObject& o) {
    // Afterwards the object is in neither a child list nor roots_, so the caller must link it
    // again or finish destroying it.
    if (o.parent_) eraseValue(o.parent_->children_, &o);
    else eraseValue(roots_, &o);
    o.parent_ = nullptr;
}

// ---------------------------------------------------------------- lifecycle

void Scene::registerComponent(Component& c) {
    structureChanged();
    // typeid gives the concrete type here, so the component must be fully constructed.
    // componentsOfTypes relies on each bucket holding a single type.
    byType_[typeid(c)].push_back(&c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&c);
        return;
    }
    // A component on an inactive object is left asleep; activate wakes it later.
    if (c.owner_->activeInHierarchy()) awakeComponent(c);
}

void Scene::closeBuildScope() {
    // Scopes nest; only the outermost one goes on to wake the components.
    if (--buildDepth_ > 0) return;
    // Awake what the builders made, in creation order; awake may create more.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        // An earlier awake in this loop may have destroyed this component, switched its object
        // off, or already woken it through activate. Those on inactive objects drop off the list
        // and wait for activation.
        if (!c->isDestroyPending() && !c->awoken_ && c->owner_->activeInHierarchy()) awakeComponent(*c);
    }
    pendingAwake_.clear();
}

void Scene::awakeComponent(Component& c) {
    // Set before the hook, so an awake that switches its own object off and on is not run a second
    // time.
    c.awoken_ = true;
    c.awake();
    if (onComponentAwake) onComponentAwake(c);
    // Checked again because awake itself may have disabled or destroyed the component or switched
    // the object off.
    if (c.enabled_ && c.owner_->activeInHierarchy() && !c.isDestroyPending()) enableComponent(c);
}

void Scene::enableComponent(Component& c) {
    // enabledCalled_ pairs the hooks: however often enabling is requested, onEnable runs once
    // until disableComponent has run.
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    for (Listed& l : hookLists_)
        if (c.hooks() & l.hooks) l.list.add(c);
    if (!c.started_) pendingStart_.push_back(&c);
    c.onEnable();
}

void Scene::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    // Leaves the hook lists before onDisable is called. Coroutines are not touched here, so
    // disabling a component alone lets them run on.
    for (Listed& l : hookLists_)
        if (c.hooks() & l.hooks) l.list.remove(c);
    c.onDisable();
}

void Scene::activate(GameObject& o) {
    // The size is read again each round because a hook may add components. Those not yet awake are
    // skipped during a build, since closeBuildScope wakes them.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.isDestroyPending()) continue;
        if (!c.awoken_) {
            if (buildDepth_ == 0) awakeComponent(c);
        } else if (c.enabled_) {
            enableComponent(c);
        }
        if (!o.activeInHierarchy_) return;  // a hook switched the object off again
    }
}

void Scene::deactivate(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Coroutines are ended, not paused: switching the object on again does not bring them
        // back. Pending invokes are kept.
        stopCoroutinesOf(c);
        disableComponent(c);
    }
}

void Scene::runPendingStarts() {
    // start() may enable further components; they join this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // The component may have been disabled since it was queued. It is then passed over, and
        // enableComponent queues it again the next time.
        if (c->started_ || !c->enabledCalled_ || c->isDestroyPending()) continue;
        c->started_ = true;
        c->start();
    }
    pendingStart_.clear();
}

// State is tested right before each call, because an earlier hook in the same pass may have
// disabled or destroyed the component. The hook mask matters for broadcasts_, which serves pause,
// focus and quit together; a component that handles only one of them must not get the others.
template <class Fn>
static void dispatch(HookList& list, Fn fn, std::uint32_t hook = Component::kAllHooks) {
    list.forEach([&fn, hook](Component& c) {
        if ((c.hooks() & hook) && c.isActiveAndEnabled() && c.started() && !c.isDestroyPending()) fn(c);
    });
}

void Scene::runFixedUpdate() {
    runPendingStarts();
    dispatch(fixedUpdates_, [](Component& c) { c.fixedUpdate(); });
}

void Scene::runUpdate() {
    runPendingStarts();
    dispatch(updates_, [](Component& c) { c.update(); });
}

void Scene::runLateUpdate() {
    // No starts run here, so a component first enabled during update gets no lateUpdate until a
    // later runFixedUpdate or runUpdate has started it.
    dispatch(lateUpdates_, [](Component& c) { c.lateUpdate(); });
}

void Scene::broadcastApplicationPause(bool paused) {
    dispatch(broadcasts_, [paused](Component& c) { c.onApplicationPause(paused); }, Component::kApplicationPause);
}

void Scene::broadcastApplicationFocus(bool focused) {
    dispatch(broadcasts_, [focused](Component& c) { c.onApplicationFocus(focused); }, Component::kApplicationFocus);
}

void Scene::broadcastApplicationQuit() {
    dispatch(broadcasts_, [](Component& c) { c.onApplicationQuit(); }, Component::kApplicationQuit);
}

// ---------------------------------------------------------------- destruction

void Scene::markDestroy(GameObject& o) {
    structureChanged();
    o.markDestroyPending();
    for (auto& c : o.components_) c->markDestroyPending();
    // The whole subtree is marked at once, so look-ups stop returning its objects even though they
    // exist until the queue is processed.
    for (GameObject* ch : o.children_) markDestroy(*ch);
}

void Scene::destroy(GameObject& object) {
    if (object.isDestroyPending()) return;
    markDestroy(object);
    // Only the top object is queued; destroyNow takes the children along.
    destroyQueue_.push_back(&object);
}

void Scene::destroy(Component& component) {
    if (component.isDestroyPending()) return;
    component.markDestroyPending();
    structureChanged();
    componentDestroyQueue_.push_back(&component);
}

void Scene::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0) return destroy(object);
    // Held through a Ref, so an object destroyed before its time reads as null and the entry is
    // dropped. The delay counts in game time.
    delayedDestroys_.push_back({Ref<GameObject>(object), Time::time() + static_cast<double>(delaySeconds)});
}

// The order matters: coroutines and invokes stop first, then onDisable runs, then onDestroy, the
// latter only if awake ever ran. The indexes are cleared after the hooks, while the component
// still exists and typeid can find its bucket. References are cut last, so a Ref to the component
// still works inside its own hooks.
void Scene::destroyComponentNow(Component& c) {
    stopCoroutinesOf(c);
    cancelInvokes(c);
    disableComponent(c);
    if (c.awoken_) c.onDestroy();
    for (Listed& l : hookLists_) l.list.forget(c);
    structureChanged();
    if (c.handles(Component::kTransformChanged)) --c.owner_->transformWatchers_;
    eraseValue(byType_[typeid(c)], &c);
    eraseValue(pendingStart_, &c);
    eraseValue(pendingAwake_, &c);
    c.cutReferences();
}

void Scene::destroyNow(GameObject& o) {
    // Children go first, so a parent's onDestroy sees a consistent tree below it vanish.
    while (!o.children_.empty()) destroyNow(*o.children_.back());
    for (auto& c : o.components_) destroyComponentNow(*c);
    unlinkFromParent(o);
    eraseValue(byName_[o.name_], &o);
    eraseValue(byTag_[o.tag_], &o);
    o.cutReferences();
    auto slot = objectSlot_.find(&o);
    std::size_t index = slot->second;
    objectSlot_.erase(slot);
    // Fills the gap with the last object: removing index 1 of 4 moves the object from index 3 to
    // 1, updates its slot and shortens the vector. Holding the pointer in a local delays the
    // destructor until the tables agree again. As a result, objects_ is not in creation order.
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objectSlot_[objects_[index].get()] = index;
    }
    objects_.pop_back();
}

void Scene::processDestroys() {
    const double now = Time::time();
    // The index advances only past entries that stay, since an erase moves the next entry into the
    // same place.
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        if (!d.target) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else if (d.due <= now + kTimeSlack) {
            destroy(*d.target);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // onDestroy hooks may destroy more; keep going until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        // Hooks may queue more while this batch runs; the swap sends those to an empty queue that
        // the next round takes.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            if (c->owner_->isDestroyPending()) continue;  // goes with its object
            GameObject& owner = *c->owner_;
            destroyComponentNow(*c);
            // Searched after the hooks have run, since they may have changed the component list.
            // Erasing the owning pointer is what frees the component.
            auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                                   [c](const auto& p) { return p.get() == c; });
            if (it != owner.components_.end()) owner.components_.erase(it);
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        // An object may already be gone if it was queued on its own and then destroyed along with
        // a parent, so each is looked up first.
        for (GameObject* o : objs)
            if (objectSlot_.count(o)) destroyNow(*o);
    }
    sweepCoroutines();
}

void Scene::clearForLoad() {
    std::vector<GameObject*> doomed;
    // Collected first because destroyNow edits roots_. All doomed trees are marked before the
    // first is destroyed, so hooks of one cannot find objects of another through the look-ups.
    for (GameObject* r : roots_)
        if (!r->persistent_) doomed.push_back(r);
    for (GameObject* r : doomed) markDestroy(*r);
    for (GameObject* r : doomed) destroyNow(*r);
    delayedDestroys_.clear();
    processDestroys();
}

void Scene::clearAll() {
    // Persistent objects go too. Reading roots_ afresh each round also catches roots that
    // onDestroy hooks create.
    while (!roots_.empty()) {
        GameObject* r = roots_.back();
        markDestroy(*r);
        destroyNow(*r);
    }
    // These queues hold raw pointers to objects destroyed above, so they are emptied without being
    // processed.
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayedDestroys_.clear();
    invokes_.clear();
    sweepCoroutines();
}

// ---------------------------------------------------------------- look-ups

GameObject* Scene::find(std::string_view nameOrPath) const {
    // Without a slash the whole text is a name. For "Hud/Score" each root called "Hud" is asked
    // for the descendant "Score" until one gives an active object; a plain name matches objects at
    // any depth.
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    auto it = byName_.find(first);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second) {
        if (o->isDestroyPending()) continue;
        if (slash == std::string_view::npos) {
            if (o->activeInHierarchy()) return o;
            continue;
        }
        if (o->parent_) continue;  // a path starts at a root
        GameObject* d = o->findDescendant(nameOrPath.substr(slash + 1));
        if (d && d->activeInHierarchy()) return d;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findAll(std::string_view name, bool includeInactive) const {
    std::vector<GameObject*> out;
    auto it = byName_.find(name);
    if (it == byName_.end()) return out;
    for (GameObject* o : it->second)
        if (!o->isDestroyPending() && (includeInactive || o->activeInHierarchy())) out.push_back(o);
    return out;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (!o->isDestroyPending() && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second)
        if (!o->isDestroyPending() && (includeInactive || o->activeInHierarchy())) out.push_back(o);
    return out;
}

std::vector<Component*> Scene::componentsOfTypes(const TypeProbe& probe, bool includeInactive) const {
    // One bucket per concrete type; a base type gathers every bucket whose type derives from it.
    std::vector<Component*> out;
    for (const auto& [type, list] : byType_) {
        if (list.empty()) continue;
        // All components in a bucket share one concrete type, so testing the first answers for the
        // rest. The empty check above is needed because emptied buckets stay in the map.
        if (type != probe.exact && !probe.matches(list.front())) continue;
        for (Component* c : list)
            if (!c->isDestroyPending() && (includeInactive || c->isActiveAndEnabled())) out.push_back(c);
    }
    // The buckets come in map order, so the merged list is sorted to give callers a stable order
    // by serial.
    std::sort(out.begin(), out.end(), bySerial);
    return out;
}

// Unlike the other searches this one includes inactive and disabled components; only those marked
// for destruction are left out.
std::vector<Component*> Scene::allComponents() const {
    std::vector<Component*> out;
    for (const auto& [type, list] : byType_)
        for (Component* c : list)
            if (!c->isDestroyPending()) out.push_back(c);
    std::sort(out.begin(), out.end(), bySerial);
    return out;
}

// ---------------------------------------------------------------- coroutines and invokes

CoroutineId Scene::startCoroutine(Component& owner, Coroutine coroutine) {
    // Returns 0 when nothing was started. A disabled component may still start one as long as its
    // object is active.
    if (!coroutine.valid() || !owner.gameObject().activeInHierarchy() || owner.isDestroyPending()) return 0;
    const CoroutineId id = nextCoroutineId_++;
    Coroutine::Handle h = coroutine.release();
    // Listed before its first run, so the body can already be stopped by owner. From here on the
    // scene owns the handle, and sweepCoroutines frees it.
    coroutines_.push_back({&owner, id, h});
    // Runs at once up to its first wait, like a call.
    ++coroutineDepth_;
    const bool done = advanceCoroutine(h, false);
    --coroutineDepth_;
    // Looked up by id, because the body may have started other coroutines and moved the vector.
    if (done) {
        for (auto& r : coroutines_)
            if (r.id == id) r.dead = true;
    }
    if (coroutineDepth_ == 0) sweepCoroutines();
    return id;
}

void Scene::stopCoroutine(CoroutineId id) {
    for (auto& r : coroutines_)
        if (r.id == id) r.dead = true;
    // Inside a running coroutine the entry is only flagged: freeing a frame that is still
    // executing would be undefined behaviour. The outermost call sweeps later.
    if (coroutineDepth_ == 0) sweepCoroutines();
}

void Scene::stopCoroutinesOf(const Component& owner) {
    bool any = false;
    for (auto& r : coroutines_)
        if (r.owner == &owner && !r.dead) r.dead = any = true;
    if (any && coroutineDepth_ == 0) sweepCoroutines();
}

void Scene::sweepCoroutines() {
    if (coroutineDepth_ > 0) return;
    for (auto& r : coroutines_)
        if (r.dead && r.handle) Coroutine::destroyChain(std::exchange(r.handle, {}));
    std::erase_if(coroutines_, [](const RunningCoroutine& r) { return r.dead; });
}

// Advances the innermost child first and returns true once the whole coroutine has ended. When a
// child ends, its parent goes on within the same call. Fixed-step waits end only in the pass after
// a fixed step, and time, frame and condition waits only in the other pass.
bool Scene::advanceCoroutine(Coroutine::Handle h, bool afterFixedStep) {
    auto& p = h.promise();
    for (;;) {
        if (p.child) {
            if (!advanceCoroutine(p.child, afterFixedStep)) return false;
            Coroutine::destroyChain(std::exchange(p.child, {}));
        } else {
            bool ready = false;
            switch (p.wait) {
                case Coroutine::WaitKind::None: ready = true; break;
                case Coroutine::WaitKind::FixedStep:
                    // until holds the step count at which the wait began: begun at step 7, it ends
                    // once the count reaches 8.
                    ready = afterFixedStep && static_cast<double>(Time::fixedStepCount()) > p.until;
                    break;
                case Coroutine::WaitKind::GameTime: ready = !afterFixedStep && Time::time() >= p.until - kTimeSlack; break;
                case Coroutine::WaitKind::RealTime:
                    ready = !afterFixedStep && Time::realtimeSinceStartup() >= p.until - kTimeSlack;
                    break;
                case Coroutine::WaitKind::Frame:
                    ready = !afterFixedStep && static_cast<double>(Time::frameCount()) > p.until;
                    break;
                case Coroutine::WaitKind::Condition: ready = !afterFixedStep && p.condition && p.condition(); break;
            }
            if (!ready) return false;
        }
        // Cleared before resuming, because the body sets its next wait while it runs.
        p.wait = Coroutine::WaitKind::None;
        p.condition = nullptr;
        h.resume();
        if (h.done()) return true;
        // Record when the wait began, so a one-frame or one-step wait never resumes in the same pass.
        if (p.wait == Coroutine::WaitKind::Frame) p.until = static_cast<double>(Time::frameCount());
        if (p.wait == Coroutine::WaitKind::FixedStep) p.until = static_cast<double>(Time::fixedStepCount());
        // A newly awaited child loops round and gets its first run at once; otherwise the
        // coroutine is now waiting and the pass is over for it.
        if (!p.child) return false;
    }
}

void Scene::resumeCoroutines(bool afterFixedStep) {
    // While the depth is above zero no entry is erased, so index i keeps its meaning even if the
    // vector grows. The handle and id are copied because growth can move the entries.
    ++coroutineDepth_;
    // Coroutines started during this pass run from their next pass on.
    const std::size_t count = coroutines_.size();
    for (std::size_t i = 0; i < count && i < coroutines_.size(); ++i) {
        if (coroutines_[i].dead) continue;
        Coroutine::Handle h = coroutines_[i].handle;
        const CoroutineId id = coroutines_[i].id;
        if (advanceCoroutine(h, afterFixedStep)) {
            for (auto& r : coroutines_)
                if (r.id == id) r.dead = true;
        }
    }
    --coroutineDepth_;
    sweepCoroutines();
}

void Scene::addInvoke(Component& owner, std::function<void()> action, float delay, float repeat) {
    // A negative delay counts as 0, which makes the action due at the next runInvokes that reaches
    // it.
    invokes_.push_back({&owner, std::move(action), Time::time() + static_cast<double>(std::max(delay, 0.0f)),
                        repeat});
}

void Scene::cancelInvokes(const Component& owner) {
    // Only flagged, since an action may cancel from inside runInvokes, where erasing would shift
    // the entries being walked.
    for (auto& i : invokes_)
        if (i.owner == &owner) i.cancelled = true;
}

bool Scene::hasInvokes(const Component& owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& i) { return i.owner == &owner && !i.cancelled; });
}

void Scene::runInvokes() {
    const double now = Time::time();
    // Invokes added by an action wait for the next call, even with no delay.
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count && i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > now + kTimeSlack) continue;
        if (invokes_[i].owner->isDestroyPending()) {
            invokes_[i].cancelled = true;
            continue;
        }
        auto action = invokes_[i].action;  // the call may add invokes and move the vector
        // Settled before the action runs, so a cancel made inside it stays in force. The next time
        // counts from the last due time, not from now, so repeats do not drift: due 1.0 with
        // repeat 0.5 at time 2.2 runs once, and the following calls catch up from 1.5.
        if (invokes_[i].repeat > 0) invokes_[i].due += invokes_[i].repeat;
        else invokes_[i].cancelled = true;
        action();
    }
    std::erase_if(invokes_, [](const PendingInvoke& i) { return i.cancelled; });
}

}  // namespace engine
