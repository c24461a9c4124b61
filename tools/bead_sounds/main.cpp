// Writes the counter's sounds below the given folder: click.wav and beads/<folder>_<n>.wav
// (n = 1..4) and beads/<folder>_end_<n>.wav (n = 1, 2) for every bead folder.
//   norvex_bead_sounds build/bin/assets/tasbih

#include "bead_synth.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

bool write(const std::filesystem::path& file, const std::vector<double>& samples) {
    const std::vector<std::uint8_t> bytes = norvex::bead_synth::wavBytes(samples);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing before the check flushes the last bytes, so a full disk is noticed here along with a
    // failed open or write.
    out.close();
    if (!out) {
        std::fprintf(stderr, "norvex_bead_sounds: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace norvex::bead_synth;
    if (argc != 2) {
        std::fprintf(stderr, "usage: norvex_bead_sounds <folder>\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    std::error_code error;
    // Creates the root folder too and accepts folders that already exist. With the error code a
    // failure is reported below without an exception.
    std::filesystem::create_directories(root / "beads", error);
    if (error) {
        std::fprintf(stderr, "norvex_bead_sounds: cannot create %s\n", (root / "beads").string().c_str());
        return 1;
    }
    // From here on write() stands to the left of "&& ok", so after one failure the remaining files
    // are still tried and the exit code still becomes 1.
    bool ok = write(root / "click.wav", click());
    // Each bead file takes the next seed, six per timbre, so the five timbres use 11 to 40. A
    // timbre inserted in the middle or a changed count alters the noise of all sounds after it.
    std::uint32_t seed = 11;
    for (const Timbre& timbre : timbres()) {
        for (int n = 1; n <= 4; ++n)
            ok =
                write(root / "beads" / (timbre.folder + "_" + std::to_string(n) + ".wav"), strike(timbre, n, seed++)) &&
                ok;
        for (int n = 1; n <= 2; ++n)
            ok = write(root / "beads" / (timbre.folder + "_end_" + std::to_string(n) + ".wav"),
                       endOfRound(timbre, n, seed++)) &&
                 ok;
    }
    return ok ? 0 : 1;
}
