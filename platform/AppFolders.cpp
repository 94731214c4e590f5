#include "platform/AppFolders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace folivex::platform {

namespace {

std::string environmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string homeFolder() { return environmentOr("HOME", "/tmp"); }

std::string& executableFolderOverride() {
    static std::string folder;
    return folder;
}

}  // namespace

void overrideExecutableFolder(const std::string& folder) {
    executableFolderOverride() = folder.empty() ? std::string() : withSlash(folder);
}

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string executableFolder() {
    if (!executableFolderOverride().empty()) return executableFolderOverride();
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return withSlash(fs::current_path(error).string());
    return withSlash(exe.parent_path().string());
}

namespace {

// A build tree or a portable copy keeps its resources beside the executable;
// an installed copy keeps them under <prefix>/share/folivex/.
bool holdsOwnResources(const std::string& folder) {
    std::error_code error;
    return fs::is_directory(folder + "images", error);
}

}  // namespace

std::string programFolder() {
    std::string beside = executableFolder();
    if (holdsOwnResources(beside)) return beside;
    fs::path prefix = fs::path(beside).parent_path().parent_path();  // "<prefix>/bin/" -> "<prefix>"
    return withSlash((prefix / "share" / "folivex").string());
}

// Only a self-contained copy keeps its settings beside itself: an installed
// executable's folder (/usr/bin) may be writable, for root, and is still no
// place for a user's settings.
std::string settingsFolder() {
    std::string beside = executableFolder();
    if (holdsOwnResources(beside) && access(beside.c_str(), W_OK) == 0) return beside;
    return withSlash(environmentOr("XDG_CONFIG_HOME", homeFolder() + "/.config")) + "folivex/";
}

std::string userDataFolder() {
    return withSlash(environmentOr("XDG_DATA_HOME", homeFolder() + "/.local/share")) + "folivex/";
}

}  // namespace folivex::platform
