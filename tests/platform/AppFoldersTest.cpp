#include "platform/AppFolders.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace folivex::platform;
namespace fs = std::filesystem;

namespace {

struct FolderLayout {
    const char* name;
    const char* executableFolder;  // inside the scratch folder
    const char* resourceFolder;    // the folder that holds "images/"
    bool readOnlyExecutableFolder;
    bool settingsBesideExecutable;
};

class AppFoldersTest : public ::testing::TestWithParam<FolderLayout> {
protected:
    void TearDown() override {
        overrideExecutableFolder("");
        std::error_code ignored;
        fs::permissions(scratch.file(GetParam().executableFolder), fs::perms::owner_all, fs::perm_options::add,
                        ignored);
    }
    folivex::test::ScratchFolder scratch;
};

// A build tree or portable copy keeps everything beside the executable; an
// installed copy (<prefix>/bin and <prefix>/share/folivex) reads its
// resources from share/ and keeps settings in the user's config folder, even
// where root could write into <prefix>/bin.
const FolderLayout layouts[] = {
    {"BuildTree", "build", "build", false, true},
    {"ReadOnlyPortableCopy", "portable", "portable", true, false},
    {"InstalledCopy", "prefix/bin", "prefix/share/folivex", false, false},
    {"InstalledCopyReadOnly", "usr/bin", "usr/share/folivex", true, false},
};

TEST_P(AppFoldersTest, FindsResourcesAndKeepsSettingsWhereTheLayoutSays) {
    const FolderLayout& layout = GetParam();
    const std::string executable = scratch.file(layout.executableFolder) + "/";
    const std::string resources = scratch.file(layout.resourceFolder) + "/";
    fs::create_directories(executable);
    fs::create_directories(resources + "images");
    if (layout.readOnlyExecutableFolder) fs::permissions(executable, fs::perms::owner_read | fs::perms::owner_exec);
    folivex::test::ScopedEnvironment config("XDG_CONFIG_HOME", scratch.file("config"));
    overrideExecutableFolder(executable);

    EXPECT_EQ(fs::weakly_canonical(programFolder()), fs::weakly_canonical(resources));
    // root writes into read-only folders: a read-only portable copy is one
    // only for other users.
    bool selfContained = std::string(layout.executableFolder) == layout.resourceFolder;
    if (!(layout.readOnlyExecutableFolder && selfContained && geteuid() == 0)) {
        EXPECT_EQ(settingsFolder(),
                  layout.settingsBesideExecutable ? executable : scratch.file("config") + "/folivex/");
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AppFoldersTest, ::testing::ValuesIn(layouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
