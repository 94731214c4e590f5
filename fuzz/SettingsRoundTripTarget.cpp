// Settings file bytes -> load every option -> save -> load again: the
// second load gives exactly the options of the first.
#include "FuzzCheck.h"

#include "job/ConvertOptionsFile.h"
#include "platform/ProcessState.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace folivex;

struct Scratch {
    std::string folder;
    Scratch() {
        folder = platform::ProcessState::tempFolder();
        // The key that protects passwords lives in the user's data folder:
        // keep it inside the scratch folder.
        setenv("XDG_DATA_HOME", (folder + "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "config").c_str(), 1);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scratch scratch;
    std::string given = scratch.folder + "given.ini";
    std::string saved = scratch.folder + "saved.ini";
    {
        std::ofstream out(given, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    job::ConvertOptions first;
    job::load(first, given);
    std::filesystem::remove(saved);
    FUZZ_CHECK(job::save(first, saved));
    job::ConvertOptions second;
    job::load(second, saved);
    FUZZ_CHECK(first == second);
    return 0;
}
