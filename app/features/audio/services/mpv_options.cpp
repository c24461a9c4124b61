#include "features/audio/services/mpv_options.h"

#include <mpv/client.h>

#include <QDebug>

namespace norvex {

void applyMpvOptions(mpv_handle* handle, bool nullOutput) {
    const char* const settings[][2] = {
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},  // a failing web address would otherwise start a downloader found on PATH
        {"terminal", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"vid", "no"},
        {"audio-display", "no"},
        {"idle", "yes"},
        {"pause", "yes"},
        {"hr-seek", "yes"},
        // The file stays loaded at its end with pause off, so a seek back plays it again.
        {"keep-open", "yes"},
        {"keep-open-pause", "no"},
        // Playlists and other files that name further sources are not followed.
        {"access-references", "no"},
        // A machine without a sound device still plays (silently) and reports its progress.
        {"audio-fallback-to-null", "yes"},
    };
    for (const auto& setting : settings) {
        if (const int error = mpv_set_option_string(handle, setting[0], setting[1]); error < 0)
            qWarning().noquote() << "Audio: option" << setting[0] << mpv_error_string(error);
    }
    if (nullOutput) mpv_set_option_string(handle, "ao", "null");
}

}  // namespace norvex
