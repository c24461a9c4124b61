#pragma once

// The provider container: the one registry of shared objects and notifiers.
//
// Providers are declared at file level next to what they provide; a provider's identity is its
// address (plus the key, for a member of a family):
//
//   inline const Provider<ThemeRegistry> themeRegistryProvider{"themeRegistryProvider"};  // override-only
//   inline const Provider<MushafRepository> mushafRepositoryProvider{
//       "mushafRepositoryProvider", [](Ref& ref) { return MushafRepository(ref.watch(contentDatabaseProvider)); }};
//   inline const Family<PageData, int> pageProvider{"pageProvider", [](Ref& ref, const int& page) { ... }};
//   inline const NotifierProvider<SettingsController> settingsProvider{
//       "settingsProvider", [](Ref& ref) { return std::make_shared<SettingsController>(ref); }};
//
// A value is created on first read and kept until it is invalidated or the container ends.
// `ref.watch` inside a factory records a dependency: when the watched value is invalidated, or a
// watched notifier emits changed(), the dependant is discarded, rebuilt on its next read (at
// once when somebody listens to it) and its listeners are told. `read` records nothing.
// Everything here runs on the thread that owns the container (the UI thread).

#include "core/errors/errors.h"

#include <QFuture>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace norvex {

class ProviderContainer;
class Ref;

namespace detail {

struct KeyHolder {
    virtual ~KeyHolder() = default;
    virtual bool equals(const KeyHolder& other) const = 0;
};

template <typename K>
struct TypedKey final : KeyHolder {
    explicit TypedKey(K k) : key(std::move(k)) {}
    bool equals(const KeyHolder& other) const override {
        const auto* typed = dynamic_cast<const TypedKey<K>*>(&other);
        return typed && typed->key == key;
    }
    K key;
};

struct NodeId {
    const void* provider = nullptr;
    std::shared_ptr<const KeyHolder> key;  // null for a plain provider
    std::size_t hash = 0;
    bool operator==(const NodeId& other) const {
        if (provider != other.provider || hash != other.hash) return false;
        if (!key || !other.key) return !key && !other.key;
        return key->equals(*other.key);
    }
};

struct NodeIdHash {
    std::size_t operator()(const NodeId& id) const { return id.hash; }
};

using Erased = std::shared_ptr<void>;
using ErasedFactory = std::function<Erased(Ref&)>;
using ErasedKeyedFactory = std::function<Erased(Ref&, const KeyHolder&)>;
// Connects a created notifier's changed() signal to the callback.
using ChangeHook = std::function<QMetaObject::Connection(void* value, std::function<void()> onChange)>;

struct Node;
struct ContainerState;
struct RefFactory;

}  // namespace detail

// What `read`, `watch` and `listen` take: one provider value of type T (const T for plain
// providers, the notifier type itself for notifier providers).
template <typename T>
class ProviderHandle {
public:
    const QString& name() const { return name_; }
    const detail::NodeId& id() const { return id_; }
    const detail::ErasedFactory& factory() const { return factory_; }
    const detail::ChangeHook& changeHook() const { return hook_; }
    bool autoDispose() const { return autoDispose_; }

protected:
    ProviderHandle(QString name, detail::NodeId id, detail::ErasedFactory factory, detail::ChangeHook hook,
                   bool autoDispose)
        : name_(std::move(name)),
          id_(std::move(id)),
          factory_(std::move(factory)),
          hook_(std::move(hook)),
          autoDispose_(autoDispose) {}
    template <typename, typename>
    friend class Family;

private:
    QString name_;
    detail::NodeId id_;
    detail::ErasedFactory factory_;
    detail::ChangeHook hook_;
    bool autoDispose_ = false;
};

enum class Lifetime { keepAlive, autoDispose };

// A plain provider of an immutable shared value. Without a factory it has no value of its own
// and fails with "<name> not overridden" unless the container overrides it.
template <typename T>
class Provider : public ProviderHandle<const T> {
public:
    explicit Provider(const char* name)
        : ProviderHandle<const T>(QString::fromLatin1(name),
                                  detail::NodeId{this, nullptr, std::hash<const void*>()(this)}, nullptr, nullptr,
                                  false) {}

    template <typename F>
    requires std::is_invocable_v<F, Ref&> Provider(const char* name, F create, Lifetime lifetime = Lifetime::keepAlive)
        : ProviderHandle<const T>(QString::fromLatin1(name),
                                  detail::NodeId{this, nullptr, std::hash<const void*>()(this)},
                                  wrap(std::move(create)), nullptr, lifetime == Lifetime::autoDispose) {}

    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;

private:
    template <typename F>
    static detail::ErasedFactory wrap(F create) {
        return [create = std::move(create)](Ref& ref) -> detail::Erased {
            using R = std::invoke_result_t<F, Ref&>;
            if constexpr (std::is_same_v<R, std::shared_ptr<T>> || std::is_same_v<R, std::shared_ptr<const T>>)
                return std::const_pointer_cast<T>(create(ref));
            else
                return std::make_shared<T>(create(ref));
        };
    }
};

// A Future-valued provider is a provider of a QFuture.
template <typename T>
using FutureProvider = Provider<QFuture<T>>;

// A provider of a notifier: a QObject that owns mutable state and emits `changed()`. Readers
// get the notifier itself; watchers and listeners are told on every changed().
template <typename N>
class NotifierProvider : public ProviderHandle<N> {
public:
    template <typename F>
    requires std::is_invocable_r_v<std::shared_ptr<N>, F, Ref&> NotifierProvider(
        const char* name, F create, Lifetime lifetime = Lifetime::keepAlive)
        : ProviderHandle<N>(
              QString::fromLatin1(name), detail::NodeId{this, nullptr, std::hash<const void*>()(this)},
              [create = std::move(create)](Ref& ref) -> detail::Erased { return create(ref); }, hook(),
              lifetime == Lifetime::autoDispose) {}

    NotifierProvider(const NotifierProvider&) = delete;
    NotifierProvider& operator=(const NotifierProvider&) = delete;

    static detail::ChangeHook hook() {
        return [](void* value, std::function<void()> onChange) {
            return QObject::connect(static_cast<N*>(value), &N::changed, std::move(onChange));
        };
    }
};

// A family of plain providers keyed by a value (hashable with qHash, comparable with ==).
// `family(key)` names one member; each member is created, watched and disposed on its own.
template <typename T, typename K>
class Family {
public:
    template <typename F>
    requires std::is_invocable_v<F, Ref&, const K&> Family(const char* name, F create,
                                                           Lifetime lifetime = Lifetime::keepAlive)
        : name_(QString::fromLatin1(name)),
          create_(std::move(create)),
          autoDispose_(lifetime == Lifetime::autoDispose) {}

    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;

    ProviderHandle<const T> operator()(K key) const {
        // Qt's overloads for plain numbers stay visible even where a qHash template of ours
        // (the table rows') is declared in this namespace.
        using ::qHash;
        const std::size_t hash = std::hash<const void*>()(this) ^ (qHash(key, 0) * 0x9e3779b97f4a7c15ULL);
        auto holder = std::make_shared<const detail::TypedKey<K>>(key);
        auto create = create_;
        return ProviderHandle<const T>(
            name_, detail::NodeId{this, holder, hash},
            [create, key](Ref& ref) -> detail::Erased {
                using R = std::invoke_result_t<decltype(create), Ref&, const K&>;
                if constexpr (std::is_same_v<R, std::shared_ptr<T>>)
                    return create(ref, key);
                else
                    return std::make_shared<T>(create(ref, key));
            },
            nullptr, autoDispose_);
    }

    const QString& name() const { return name_; }

private:
    QString name_;
    std::function<T(Ref&, const K&)> create_;
    bool autoDispose_;
};

// One entry of the list a container is created with.
struct ProviderOverride {
    detail::NodeId id;
    bool wholeFamily = false;
    detail::ErasedFactory factory;            // for one provider or family member
    detail::ErasedKeyedFactory keyedFactory;  // for a whole family
};

// Replaces a provider's value with a given one (shared, not copied, when given a shared_ptr).
template <typename T>
ProviderOverride overrideValue(const Provider<T>& provider, std::shared_ptr<T> value) {
    detail::Erased erased = std::move(value);
    return {provider.id(), false, [erased](Ref&) { return erased; }, nullptr};
}
template <typename T, typename V>
requires std::is_constructible_v<T, V&&> ProviderOverride overrideValue(const Provider<T>& provider, V&& value) {
    return overrideValue(provider, std::make_shared<T>(std::forward<V>(value)));
}

// Replaces a provider's (or a notifier provider's) factory.
template <typename T, typename F>
ProviderOverride overrideFactory(const Provider<T>& provider, F create) {
    return {provider.id(), false,
            [create = std::move(create)](Ref& ref) -> detail::Erased {
                using R = std::invoke_result_t<F, Ref&>;
                if constexpr (std::is_same_v<R, std::shared_ptr<T>>)
                    return create(ref);
                else
                    return std::make_shared<T>(create(ref));
            },
            nullptr};
}
template <typename N, typename F>
ProviderOverride overrideFactory(const NotifierProvider<N>& provider, F create) {
    return {provider.id(), false, [create = std::move(create)](Ref& ref) -> detail::Erased { return create(ref); },
            nullptr};
}
// Replaces every member of a family.
template <typename T, typename K, typename F>
ProviderOverride overrideFamily(const Family<T, K>& family, F create) {
    return {detail::NodeId{&family, nullptr, std::hash<const void*>()(&family)}, true, nullptr,
            [create = std::move(create)](Ref& ref, const detail::KeyHolder& key) -> detail::Erased {
                return std::make_shared<T>(create(ref, static_cast<const detail::TypedKey<K>&>(key).key));
            }};
}

// Ends a listener when it is destroyed (or when the context object given to `listen` dies).
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();
    void cancel();
    bool active() const;

private:
    friend class ProviderContainer;
    Subscription(std::weak_ptr<detail::ContainerState> state, detail::NodeId node, quint64 id)
        : state_(std::move(state)), node_(std::move(node)), id_(id) {}
    std::weak_ptr<detail::ContainerState> state_;
    detail::NodeId node_;
    quint64 id_ = 0;
};

// What a factory sees: the container, its dependencies and its disposal hooks. A notifier may
// keep a pointer to its Ref for later reads (the Ref lives as long as the value it built).
class Ref {
public:
    template <typename T>
    T& watch(const ProviderHandle<T>& provider);
    template <typename T>
    T& read(const ProviderHandle<T>& provider);
    void onDispose(std::function<void()> callback);
    ProviderContainer& container() { return container_; }

private:
    friend class ProviderContainer;
    friend struct detail::RefFactory;
    Ref(ProviderContainer& container, detail::Node& node) : container_(container), node_(node) {}
    ProviderContainer& container_;
    detail::Node& node_;
};

class ProviderContainer {
public:
    explicit ProviderContainer(std::vector<ProviderOverride> overrides = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    template <typename T>
    T& read(const ProviderHandle<T>& provider) {
        return *static_cast<T*>(valueOf(provider.id(), provider.name(), provider.factory(), provider.changeHook(),
                                        provider.autoDispose(), nullptr));
    }

    // Calls `onChange` after every change of the provider's value. The value is created now if it
    // does not exist yet. The listener ends with the returned Subscription or with `context`.
    template <typename T>
    [[nodiscard]] Subscription listen(const ProviderHandle<T>& provider, QObject* context,
                                      std::function<void()> onChange) {
        read(provider);
        return addListener(provider.id(), context, std::move(onChange));
    }

    // Calls `onChange` with the selected part of the value, only when that part changes.
    template <typename T, typename S, typename R = std::decay_t<std::invoke_result_t<S, T&>>>
    [[nodiscard]] Subscription listenSelected(const ProviderHandle<T>& provider, S select, QObject* context,
                                              std::function<void(const R&)> onChange) {
        auto last = std::make_shared<R>(select(read(provider)));
        return listen(provider, context,
                      [this, handle = ProviderHandle<T>(provider), select, last, onChange = std::move(onChange)] {
                          R next = select(read(handle));
                          if (next == *last) return;
                          *last = next;
                          onChange(*last);
                      });
    }

    // Discards the value (and, in turn, every value that watches it). Listeners are told after
    // the value is rebuilt. Invalidating a family object discards all its members.
    template <typename T>
    void invalidate(const ProviderHandle<T>& provider) {
        invalidateNode(provider.id());
    }
    template <typename T, typename K>
    void invalidate(const Family<T, K>& family) {
        invalidateFamily(&family);
    }

    template <typename T>
    bool exists(const ProviderHandle<T>& provider) const {
        return hasValue(provider.id());
    }

private:
    friend class Ref;
    friend class Subscription;
    void* valueOf(const detail::NodeId& id, const QString& name, const detail::ErasedFactory& factory,
                  const detail::ChangeHook& hook, bool autoDispose, detail::Node* watcher);
    Subscription addListener(const detail::NodeId& id, QObject* context, std::function<void()> onChange);
    void invalidateNode(const detail::NodeId& id);
    void invalidateFamily(const void* family);
    bool hasValue(const detail::NodeId& id) const;

    std::shared_ptr<detail::ContainerState> state_;
};

template <typename T>
T& Ref::watch(const ProviderHandle<T>& provider) {
    return *static_cast<T*>(container_.valueOf(provider.id(), provider.name(), provider.factory(),
                                               provider.changeHook(), provider.autoDispose(), &node_));
}

template <typename T>
T& Ref::read(const ProviderHandle<T>& provider) {
    return container_.read(provider);
}

}  // namespace norvex
