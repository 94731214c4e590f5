/*
 * Checks that secrets are sealed into marked text and opened again, and what happens when they
 * cannot be. Sealing makes a key file in the user's data folder when first needed, and opening
 * depends on that same key. The tests therefore steer `XDG_DATA_HOME`, changing it midway to act
 * as another user.
 */
#include "platform/SecretBox.h"

#include "platform/AppFolders.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace folivex::platform;
using folivex::test::ScopedEnvironment;
using folivex::test::ScratchFolder;

namespace fs = std::filesystem;

namespace {

// Points the data folder into a scratch folder, which keeps the real user's key out of the tests.
// `home` must come first because `dataHome` is built from it.
class SecretBoxTest : public ::testing::Test {
protected:
    ScratchFolder home;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", home.file("data")};
};

TEST_F(SecretBoxTest, SecretRoundTripsWithoutClearText) {
    const std::string secret = "owner p\xC3\xA4ss=word";
    std::optional<std::string> stored = protectSecret(secret);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(isProtectedText(*stored));
    EXPECT_EQ(stored->find("p\xC3\xA4ss"), std::string::npos);
    // Without blanks, line breaks or `=`, the sealed text can stand as the value of one settings
    // line.
    EXPECT_EQ(stored->find_first_of(" \n\r\t="), std::string::npos);
    EXPECT_NE(*protectSecret(secret), *stored);  // a fresh nonce every time

    OpenedSecret opened = openSecret(*stored);
    EXPECT_EQ(opened.state, SecretState::Opened);
    EXPECT_EQ(opened.value, secret);
}

TEST_F(SecretBoxTest, KeyLivesInAPrivateFileInAPrivateFolder) {
    EXPECT_FALSE(fs::exists(userDataFolder()));
    ASSERT_TRUE(protectSecret("x"));
    const fs::path keyFile = userDataFolder() + "settings.key";
    EXPECT_EQ(fs::file_size(keyFile), 32u);
    EXPECT_EQ(fs::status(keyFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(userDataFolder()).permissions(), fs::perms::owner_all);
    // One entry means the key file alone: no temporary file may stay behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(userDataFolder()), fs::directory_iterator()), 1);
}

TEST_F(SecretBoxTest, EmptyAndClearValuesPassThrough) {
    EXPECT_EQ(protectSecret(""), std::string());
    EXPECT_FALSE(fs::exists(userDataFolder()));  // no key needed for nothing

    OpenedSecret clear = openSecret("plain old password");
    // Text without the mark is returned unchanged and reported as clear, so passwords stored
    // before sealing can still be read.
    EXPECT_EQ(clear.state, SecretState::Clear);
    EXPECT_EQ(clear.value, "plain old password");
    EXPECT_EQ(openSecret("").state, SecretState::Clear);
}

TEST_F(SecretBoxTest, ValuesSealedWithAnotherKeyOrDamagedOpenAsEmpty) {
    const std::string stored = *protectSecret("secret");
    ScratchFolder otherHome;
    ScopedEnvironment otherUser("XDG_DATA_HOME", otherHome.path());
    // The first pass has no key in the new folder; sealing at its end makes a different one, which
    // the second pass then tries. Both must fail alike.
    for (int withOwnKey = 0; withOwnKey < 2; ++withOwnKey) {
        OpenedSecret opened = openSecret(stored);
        EXPECT_EQ(opened.state, SecretState::Unopenable);
        EXPECT_EQ(opened.value, "");
        ASSERT_TRUE(protectSecret("make this user's key"));
    }
    for (const char* damaged : {"fvx1:", "fvx1:!!!", "fvx1:AAAA", "fvx1:not base64 at all"}) {
        EXPECT_EQ(openSecret(damaged).state, SecretState::Unopenable) << damaged;
    }
    std::string flipped = *protectSecret("secret");
    char& inTheNonce = flipped[kProtectedMark.size() + 4];
    // The letter is picked to differ from the one there. The nonce is random, so a fixed letter
    // could sometimes change nothing.
    inTheNonce = inTheNonce == 'A' ? 'B' : 'A';
    EXPECT_EQ(openSecret(flipped).state, SecretState::Unopenable);
}

TEST_F(SecretBoxTest, NoKeyCanBeMadeWhereTheDataFolderCannotBe) {
    folivex::test::writeText(home.file("file"), "x");
    // The variable names a plain file, so no folder can be made there and sealing gives no value.
    ScopedEnvironment blocked("XDG_DATA_HOME", home.file("file"));
    EXPECT_FALSE(protectSecret("secret"));
}

}  // namespace
