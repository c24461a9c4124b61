/*
 * Builds provider values on first read, remembers which value watched which, and discards and
 * rebuilds them when something upstream changes. valueOf() finds or registers a node, has
 * Impl::create() run its factory and records the edge to the watcher. A change or an invalidation
 * runs in two phases: the dependants are discarded first, then notify() rebuilds those with
 * listeners and calls them. Everything lives in one ContainerState, which subscriptions hold
 * weakly, so a handle may outlive its container. Factories, disposal hooks and listeners can all
 * call back in, which is why lists are copied and nodes looked up again around those calls.
 */
#include "core/providers/provider_container.h"

#include <algorithm>
#include <list>

namespace norvex {

namespace detail {

// The callback is reached through `id`, not its address, since listeners may be erased while
// others are being told. contextConnection must be cut whenever the entry is removed.
struct Listener {
    quint64 id = 0;
    std::function<void()> callback;
    QMetaObject::Connection contextConnection;
};

// A node stays in the map when its value is discarded: `hasValue` turns false, while the factory
// and the listeners remain for the rebuild. Edges are raw Node pointers, valid because each node
// is held by a unique_ptr that a rehash of the map does not move.
struct Node {
    NodeId id;
    QString name;
    ErasedFactory factory;
    ChangeHook hook;
    bool autoDispose = false;

    Erased value;
    bool hasValue = false;
    bool creating = false;
    std::unique_ptr<Ref> ref;
    QMetaObject::Connection changeConnection;
    std::vector<std::function<void()>> disposers;
    // These two lists mirror each other: valueOf() adds to both sides and release() removes from
    // both.
    std::vector<Node*> dependencies;  // what this value watched
    std::vector<Node*> dependants;    // who watched this value
    std::list<Listener> listeners;
    quint64 createdOrder = 0;
};

struct ContainerState {
    std::unordered_map<NodeId, std::unique_ptr<Node>, NodeIdHash> nodes;
    std::vector<ProviderOverride> overrides;
    // Starts at 1 because a Subscription uses id 0 for "nothing to cancel".
    quint64 nextListenerId = 1;
    quint64 nextCreatedOrder = 1;
    // Set once by the container's destructor; from then on reads throw, cancel() does nothing and
    // automatic disposal stops.
    bool disposing = false;
    ProviderContainer* owner = nullptr;
};

struct RefFactory {
    static std::unique_ptr<Ref> make(ProviderContainer& container, Node& node) {
        return std::unique_ptr<Ref>(new Ref(container, node));
    }
};

}  // namespace detail

using detail::Node;
using detail::NodeId;

namespace {

void unlink(std::vector<Node*>& list, Node* node) {
    std::erase(list, node);
}

}  // namespace

// --- Subscription -----------------------------------------------------------------------------

Subscription::Subscription(Subscription&& other) noexcept
    : state_(std::move(other.state_)), node_(std::move(other.node_)), id_(std::exchange(other.id_, 0)) {}

// Cancels the listener held so far, which would otherwise stay registered with no handle to end
// it. The source is left with id 0, so its destructor cancels nothing; the self-check keeps an
// object from cancelling itself.
Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        cancel();
        state_ = std::move(other.state_);
        node_ = std::move(other.node_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// Listening lasts only as long as the handle, so a caller that drops the Subscription stops being
// told.
Subscription::~Subscription() {
    cancel();
}

// Searches the real listener list rather than trusting id_: when a context object is destroyed,
// its listener is cancelled through another Subscription and this id_ stays set.
bool Subscription::active() const {
    const auto state = state_.lock();
    if (!state || id_ == 0) return false;
    const auto it = state->nodes.find(node_);
    if (it == state->nodes.end()) return false;
    const auto& listeners = it->second->listeners;
    return std::any_of(listeners.begin(), listeners.end(), [this](const auto& l) { return l.id == id_; });
}

// --- Container internals ----------------------------------------------------------------------

namespace {

struct Impl {
    ProviderContainer& container;
    detail::ContainerState& state;

    // Drops what a (possibly half-built) value holds: its dependency edges, its disposal hooks
    // (run newest first). Gives the nodes it depended on.
    std::vector<Node*> release(Node& node) {
        // The edges go before the hooks run, and both lists are moved out first, so a hook that
        // calls back into the container does not alter a list being walked.
        for (Node* dependency : node.dependencies) unlink(dependency->dependants, &node);
        std::vector<Node*> dependencies = std::move(node.dependencies);
        node.dependencies.clear();
        auto disposers = std::move(node.disposers);
        node.disposers.clear();
        for (auto it = disposers.rbegin(); it != disposers.rend(); ++it) (*it)();
        return dependencies;
    }

    // The change connection is cut first, so signals sent during teardown do not start a new
    // round. Dependants are not handled here: a caller that may have some discards them
    // beforehand. Dependencies are considered for disposal last, once this value no longer needs
    // them.
    void disposeValue(Node& node) {
        if (!node.hasValue) return;
        QObject::disconnect(node.changeConnection);
        const std::vector<Node*> dependencies = release(node);
        node.value.reset();  // before the Ref: a notifier may use its Ref until it is gone
        node.ref.reset();
        node.hasValue = false;
        for (Node* dependency : dependencies) maybeAutoDispose(*dependency);
    }

    // Runs only after a listener is cancelled or a dependant is disposed, so a value that was
    // merely read stays. It cascades: if B was the last to watch A, disposing B disposes A when A
    // allows it.
    void maybeAutoDispose(Node& node) {
        if (state.disposing || !node.autoDispose || !node.hasValue) return;
        if (!node.listeners.empty() || !node.dependants.empty()) return;
        disposeValue(node);
    }

    // Discards the dependants of `node` (depth first), collecting every discarded node in
    // `affected`, upstream ones last.
    void discardDependants(Node& node, std::vector<NodeId>& affected) {
        // A copy, because disposing a dependant removes it from node.dependants during the walk.
        const std::vector<Node*> dependants = node.dependants;
        for (Node* dependant : dependants) {
            // Skips a node already discarded along another path, and one whose factory is still
            // running.
            if (!dependant->hasValue) continue;
            discardDependants(*dependant, affected);
            disposeValue(*dependant);
            affected.push_back(dependant->id);
        }
    }

    // Rebuilds listened values and tells their listeners, upstream first.
    void notify(std::vector<NodeId> affected) {
        // If B and C watch A, and C also watches B, discarding from A collects C, then B, and the
        // caller adds A. Reversed, the order is A, B, C, so each listener runs after those
        // upstream of it.
        std::reverse(affected.begin(), affected.end());
        for (const NodeId& id : affected) {
            const auto it = state.nodes.find(id);
            if (it == state.nodes.end()) continue;
            Node& node = *it->second;
            // Without listeners a discarded value is left unbuilt until the next read.
            if (node.listeners.empty()) continue;
            // The value may exist already: a changed notifier keeps its own, and an earlier
            // listener or rebuild may have read this one.
            if (!node.hasValue) {
                try {
                    create(node);
                } catch (...) {
                    continue;  // the next read reports the failure to its caller
                }
            }
            // A listener may cancel itself or others: work on ids, not iterators.
            std::vector<quint64> ids;
            for (const auto& listener : node.listeners) ids.push_back(listener.id);
            for (quint64 listenerId : ids) {
                const auto again = state.nodes.find(id);
                if (again == state.nodes.end()) break;
                auto& listeners = again->second->listeners;
                const auto l = std::find_if(listeners.begin(), listeners.end(),
                                            [listenerId](const auto& x) { return x.id == listenerId; });
                if (l == listeners.end()) continue;
                // Copied before the call, since a callback that cancels its own subscription
                // erases the stored function while it runs.
                auto callback = l->callback;
                callback();
            }
        }
    }

    // The notifier keeps its value and only what was built from it is discarded. Its id is added
    // last so that, after the reversal, its own listeners are told first.
    void onNotifierChanged(const NodeId& id) {
        const auto it = state.nodes.find(id);
        if (it == state.nodes.end()) return;
        std::vector<NodeId> affected;
        discardDependants(*it->second, affected);
        affected.push_back(id);
        notify(std::move(affected));
    }

    void create(Node& node) {
        // If A watches B and B watches A, the second request for A arrives while A is still being
        // created and throws here; the handlers below then reset both nodes as the exception
        // passes.
        if (node.creating) throw StateError(QStringLiteral("Circular dependency on %1").arg(node.name));
        const detail::ErasedFactory* factory = &node.factory;
        // Declared outside the loop because `factory` may point at it until the call below.
        detail::ErasedFactory familyFactory;
        // The first match in list order wins, whether it names this exact id or the whole family.
        for (const ProviderOverride& o : state.overrides) {
            if (!o.wholeFamily && o.id == node.id) {
                factory = &o.factory;
                break;
            }
            if (o.wholeFamily && node.id.key && o.id.provider == node.id.provider) {
                const auto key = node.id.key;
                const auto keyed = o.keyedFactory;
                familyFactory = [keyed, key](Ref& ref) { return keyed(ref, *key); };
                factory = &familyFactory;
                break;
            }
        }
        if (!*factory) throw NotImplementedError(node.name + QStringLiteral(" not overridden"));

        node.creating = true;
        // The Ref exists before the factory runs, since the factory watches other providers and
        // registers disposal hooks through it.
        node.ref = detail::RefFactory::make(container, node);
        detail::Erased value;
        try {
            value = (*factory)(*node.ref);
        } catch (...) {
            // A failed build leaves no edges, hooks or Ref behind, and with `creating` cleared the
            // next read tries again.
            node.creating = false;
            release(node);
            node.ref.reset();
            throw;
        }
        node.creating = false;
        node.value = std::move(value);
        node.hasValue = true;
        // Numbered after the factory returns, so values built during it come first: if B's factory
        // builds A, A gets 1 and B gets 2, and the destructor disposes B before A.
        node.createdOrder = state.nextCreatedOrder++;
        if (node.hook) {
            const NodeId id = node.id;
            detail::ContainerState* owned = &state;
            // The handler keeps the id and looks the node up when it fires. The raw state pointer
            // holds because disposeValue() cuts this connection, also when the container is
            // destroyed.
            node.changeConnection = node.hook(node.value.get(), [owned, id] {
                Impl{*owned->owner, *owned}.onNotifierChanged(id);
            });
        }
    }
};

}  // namespace

ProviderContainer::ProviderContainer(std::vector<ProviderOverride> overrides)
    : state_(std::make_shared<detail::ContainerState>()) {
    state_->overrides = std::move(overrides);
    state_->owner = this;
}

ProviderContainer::~ProviderContainer() {
    state_->disposing = true;
    // Dispose newest first, so a value is gone before what it was built from.
    std::vector<Node*> nodes;
    for (auto& [id, node] : state_->nodes) nodes.push_back(node.get());
    std::sort(nodes.begin(), nodes.end(), [](Node* a, Node* b) { return a->createdOrder > b->createdOrder; });
    Impl impl{*this, *state_};
    for (Node* node : nodes) {
        // Listeners go before the value so that teardown tells nobody, and the context connections
        // are cut because those objects may live on.
        for (auto& listener : node->listeners) QObject::disconnect(listener.contextConnection);
        node->listeners.clear();
        impl.disposeValue(*node);
    }
    state_->nodes.clear();
}

// The name, factory, hook and disposal flag count only on the first call for an id; later calls
// reuse the registered node. `watcher` is the node whose build asked, or null when there is no
// edge to record.
void* ProviderContainer::valueOf(const NodeId& id, const QString& name, const detail::ErasedFactory& factory,
                                 const detail::ChangeHook& hook, bool autoDispose, Node* watcher) {
    if (state_->disposing) throw StateError(QStringLiteral("The container is disposed; cannot read %1").arg(name));
    auto it = state_->nodes.find(id);
    if (it == state_->nodes.end()) {
        auto node = std::make_unique<Node>();
        node->id = id;
        node->name = name;
        node->factory = factory;
        node->hook = hook;
        node->autoDispose = autoDispose;
        it = state_->nodes.emplace(id, std::move(node)).first;
    }
    // A factory may read other providers and grow the map, which can invalidate `it` but not this
    // reference to the heap-held node.
    Node& node = *it->second;
    if (!node.hasValue) Impl{*this, *state_}.create(node);
    if (watcher && watcher != &node) {
        // Watching the same provider twice records one edge. If create() throws, this point is not
        // reached and no edge is added.
        if (std::find(watcher->dependencies.begin(), watcher->dependencies.end(), &node) ==
            watcher->dependencies.end()) {
            watcher->dependencies.push_back(&node);
            node.dependants.push_back(watcher);
        }
    }
    return node.value.get();
}

Subscription ProviderContainer::addListener(const NodeId& id, QObject* context, std::function<void()> onChange) {
    // at() throws for an id that was never registered, so the provider has to be read before it is
    // listened to.
    Node& node = *state_->nodes.at(id);
    const quint64 listenerId = state_->nextListenerId++;
    detail::Listener listener{listenerId, std::move(onChange), {}};
    if (context) {
        // Held weakly because the context object may be destroyed after the container.
        std::weak_ptr<detail::ContainerState> weak = state_;
        listener.contextConnection = QObject::connect(
            context, &QObject::destroyed, [weak, id, listenerId] { Subscription(weak, id, listenerId).cancel(); });
    }
    node.listeners.push_back(std::move(listener));
    return Subscription(state_, id, listenerId);
}

void Subscription::cancel() {
    const auto state = state_.lock();
    // The id is taken before anything else, so a repeated cancel, or the destructor after one,
    // finds 0 and returns.
    const quint64 id = std::exchange(id_, 0);
    if (!state || id == 0 || state->disposing) return;
    const auto it = state->nodes.find(node_);
    if (it == state->nodes.end()) return;
    Node& node = *it->second;
    const auto l =
        std::find_if(node.listeners.begin(), node.listeners.end(), [id](const auto& x) { return x.id == id; });
    if (l == node.listeners.end()) return;
    QObject::disconnect(l->contextConnection);
    node.listeners.erase(l);
    Impl{*state->owner, *state}.maybeAutoDispose(node);
}

// Does nothing for a value that is not built, so its listeners are not told either. Dependants are
// discarded before the value they were built from, and only listened nodes are rebuilt at once.
void ProviderContainer::invalidateNode(const NodeId& id) {
    const auto it = state_->nodes.find(id);
    if (it == state_->nodes.end() || !it->second->hasValue) return;
    Impl impl{*this, *state_};
    std::vector<NodeId> affected;
    impl.discardDependants(*it->second, affected);
    impl.disposeValue(*it->second);
    affected.push_back(id);
    impl.notify(std::move(affected));
}

void ProviderContainer::invalidateFamily(const void* family) {
    // The ids are gathered first because invalidating runs factories and listeners, which may add
    // nodes to the map being walked.
    std::vector<NodeId> members;
    for (const auto& [id, node] : state_->nodes)
        if (id.provider == family && id.key) members.push_back(id);
    for (const NodeId& id : members) invalidateNode(id);
}

bool ProviderContainer::hasValue(const NodeId& id) const {
    const auto it = state_->nodes.find(id);
    return it != state_->nodes.end() && it->second->hasValue;
}

// Hooks belong to one build: release() runs them when the value is discarded or its factory
// throws, and empties the list, so a factory registers them anew each time.
void Ref::onDispose(std::function<void()> callback) {
    node_.disposers.push_back(std::move(callback));
}

}  // namespace norvex
