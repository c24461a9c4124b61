#pragma once

// Starts a recitation from a control of a screen. With no reciter installed the player would
// open nothing and say nothing, so the press is answered with a short message instead.

#include "features/audio/services/recitation_controller.h"

#include <exception>
#include <functional>

class QWidget;

namespace norvex {

class ProviderContainer;

// Plays `surah` by `request` through the container's recitation player, or, when the request
// names no reciter and none is chosen or installed, shows "No reciter is installed yet." over
// `context`. `onError` receives a failure of the player.
void listenOrExplain(QWidget* context, ProviderContainer& container, qint64 surah, PlayRequest request,
                     std::function<void(const std::exception_ptr&)> onError = {});

}  // namespace norvex
