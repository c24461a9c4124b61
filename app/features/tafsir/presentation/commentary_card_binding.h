#pragma once

// A commentary card over the program's own settings and sharing: it redraws when the commentary
// font, its size, the kashida switch or the interface font change, and shares through the
// program's text-sharing service.

#include "core/providers/provider_container.h"
#include "core/settings/app_settings.h"
#include "features/tafsir/presentation/commentary_card.h"

namespace norvex {

CommentaryTextSettings commentaryTextSettingsOf(const AppSettings& settings);

CommentaryCard* boundCommentaryCard(ProviderContainer& container, const CommentaryEditionRow& edition,
                                    const CommentaryRow& commentary, const std::optional<SourceRow>& credits,
                                    QWidget* parent = nullptr);

}  // namespace norvex
