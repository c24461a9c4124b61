#pragma once

// The reflection journal's live lists: every note holding a search text, and the notes of one
// verse, newest first, each member following the repository's watched query while somebody
// listens to it. A list has no value until the query's first answer (nor after a failed one).

#include "core/db/sql/live_value.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/khatma/data/khatma_providers.h"

#include <memory>

namespace norvex {

using LiveNotes = LiveValue<QList<ReflectionRow>>;

inline const Family<std::shared_ptr<LiveNotes>, QString> journalProvider{
    "journalProvider",
    [](Ref& ref, const QString& search) {
        auto value = std::make_shared<LiveNotes>();
        LiveNotes* target = value.get();
        value->hold(
            ref.watch(activityRepositoryProvider)
                .watchReflections(search, target, [target](const QList<ReflectionRow>& rows) { target->set(rows); }));
        return value;
    },
    Lifetime::autoDispose};

inline const Family<std::shared_ptr<LiveNotes>, VerseKey> notesOnVerseProvider{
    "notesOnVerseProvider",
    [](Ref& ref, const VerseKey& verse) {
        auto value = std::make_shared<LiveNotes>();
        LiveNotes* target = value.get();
        value->hold(ref.watch(activityRepositoryProvider)
                        .watchReflectionsOn(verse.surah, verse.ayah, target,
                                            [target](const QList<ReflectionRow>& rows) { target->set(rows); }));
        return value;
    },
    Lifetime::autoDispose};

// Follows one member of a family of live note lists: `onChange` runs with every new value; the
// member lives as long as this object.
class NotesFollower {
public:
    template <typename K>
    NotesFollower(ProviderContainer& container, const Family<std::shared_ptr<LiveNotes>, K>& family, const K& key,
                  QObject* context, std::function<void()> onChange) {
        const auto handle = family(key);
        notes_ = container.read(handle);
        keep_ = container.listen(handle, context, [] {});
        connection_ = QObject::connect(notes_.get(), &LiveNotifier::changed, context, std::move(onChange));
    }
    ~NotesFollower() { QObject::disconnect(connection_); }
    NotesFollower(const NotesFollower&) = delete;
    NotesFollower& operator=(const NotesFollower&) = delete;

    const std::optional<QList<ReflectionRow>>& value() const { return notes_->value(); }

private:
    std::shared_ptr<LiveNotes> notes_;
    Subscription keep_;
    QMetaObject::Connection connection_;
};

}  // namespace norvex
