/*
 * Turns the text of --play into a target, starts the recitation player with it and puts the
 * player's state into one line of text. startPlay takes the target that parsePlayArgument
 * returned, and both it and the container form of recitationLine reach the player through
 * recitationProvider, so they must be given the same container.
 */
#include "screens/screens_play.h"

#include "features/audio/services/recitation_controller.h"

namespace norvex::screens {

std::variant<PlayTarget, QString> parsePlayArgument(const QString& value) {
    const QStringList parts = value.split(u':');
    bool surahOk = false;
    // Already true without a colon, because no verse is parsed then. With "2:" there are two
    // parts, and converting the empty second one clears it.
    bool ayahOk = parts.size() == 1;
    const qint64 surah = parts.value(0).toLongLong(&surahOk);
    const qint64 ayah = parts.size() == 2 ? parts[1].toLongLong(&ayahOk) : 0;
    if (parts.size() > 2 || !surahOk || !ayahOk || surah < 1 || surah > 114 || (parts.size() == 2 && ayah < 1))
        return QStringLiteral("--play is SURAH or SURAH:AYAH (surah 1 to 114), not \"%1\"").arg(value);
    PlayTarget target{.surah = surah};
    if (parts.size() == 2) target.ayah = ayah;
    return target;
}

QFuture<void> startPlay(ProviderContainer& container, const PlayTarget& target) {
    return container.read(recitationProvider).play(target.surah, {.from = target.ayah});
}

std::optional<QString> recitationLine(const RecitationState& state) {
    if (!state.active) return std::nullopt;
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringLiteral("recitation: active=%1 playing=%2 loading=%3 surah=%4 ayah=%5 timed=%6 error=%7")
        .arg(flag(state.active), flag(state.playing), flag(state.loading), QString::number(state.surah),
             state.ayah ? QString::number(*state.ayah) : QStringLiteral("-"), flag(state.timed),
             state.error ? *state.error : QStringLiteral("-"));
}

std::optional<QString> recitationLine(ProviderContainer& container) {
    return recitationLine(*container.read(recitationProvider).state());
}

}  // namespace norvex::screens
