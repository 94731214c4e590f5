/*
 * Seals short strings with libsodium's secretbox and turns them into text, and opens such text
 * again. Protecting takes the key from its file, or makes one, then puts a fresh nonce before the
 * sealed bytes, encodes both as base64 and adds the mark. Opening undoes these steps in reverse
 * order. The key file is the state both directions share; it is read again for each value and held
 * in a SecretKey for that call alone.
 */
#include "platform/SecretBox.h"

#include "platform/AppFolders.h"
#include "platform/FileDescriptor.h"

#include <sodium.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace folivex::platform {

namespace {

constexpr const char* kKeyFileName = "settings.key";
// Both directions must use the same variant: changing it would leave values already stored
// undecodable.
constexpr int kBase64Variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

// The user's key, wiped from memory when it goes.
class SecretKey {
public:
    SecretKey() = default;
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;
    // A plain memset on an object about to die may be dropped by the compiler; sodium_memzero is
    // not.
    ~SecretKey() { sodium_memzero(bytes_.data(), bytes_.size()); }
    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }
    size_t size() const { return bytes_.size(); }

private:
    std::array<unsigned char, crypto_secretbox_KEYBYTES> bytes_{};
};

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;  // sodium_init is safe to repeat and thread-safe
    return ready;
}

std::string keyFilePath() { return userDataFolder() + kKeyFileName; }

bool readKeyFile(SecretKey& key) {
    // O_NOFOLLOW makes the open fail when the key file's name is a symbolic link.
    FileDescriptor file(open(keyFilePath().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) return false;
    struct stat info {};
    // The checks look at the open descriptor, not the path, so the file examined is the one read.
    // A file of any size but the key's exact length is refused.
    if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != static_cast<off_t>(key.size()))
        return false;
    return readExactly(file.get(), key.data(), key.size());
}

// The data folder, made private (0700) when this creates it.
bool makeDataFolder() {
    // The file name is joined to userDataFolder() without a separator, so that string has to end
    // in a slash; parent_path then strips just the slash, "/a/b/" giving "/a/b".
    fs::path folder = fs::path(userDataFolder()).parent_path();
    std::error_code error;
    fs::create_directories(folder.parent_path(), error);
    if (mkdir(folder.c_str(), 0700) == 0) return true;
    return errno == EEXIST && fs::is_directory(folder, error);
}

// A new key goes to a private temporary file first and is then linked into
// place, so a reader never sees half a key and two writers agree on one.
bool createKeyFile(SecretKey& key) {
    if (!makeDataFolder()) return false;
    // The temporary file sits in the key's own folder because a hard link cannot cross file
    // systems.
    std::string temporary = keyFilePath() + ".XXXXXX";
    FileDescriptor file(mkstemp(temporary.data()));  // mode 0600
    if (file.get() < 0) return false;
    randombytes_buf(key.data(), key.size());
    bool ready =
        fchmod(file.get(), 0600) == 0 && writeAll(file.get(), key.data(), key.size()) && fsync(file.get()) == 0;
    // Unlike rename, link fails when the name is taken, so a key that has already sealed values is
    // not replaced.
    bool linked = ready && link(temporary.c_str(), keyFilePath().c_str()) == 0;
    unlink(temporary.c_str());
    if (linked) return true;
    // This overwrites the random bytes in `key`, so the caller seals with the key that is on disk.
    return readKeyFile(key);  // another process made the key first
}

std::string toBase64(const std::vector<unsigned char>& bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), kBase64Variant), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kBase64Variant);
    text.resize(text.size() - 1);  // the terminating NUL
    return text;
}

std::optional<std::vector<unsigned char>> fromBase64(std::string_view text) {
    // Four characters carry three bytes: 54 characters give room for 41 bytes and decode to 40.
    // The extra byte keeps the buffer from being empty.
    std::vector<unsigned char> bytes(text.size() * 3 / 4 + 1);
    size_t length = 0;
    // With no end pointer given, sodium fails on text it cannot decode to the end, instead of
    // stopping early.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          kBase64Variant) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::optional<std::string> openSealed(const std::vector<unsigned char>& sealed, const SecretKey& key) {
    // The layout is nonce, authentication tag, then ciphertext. The sizes are unsigned, so without
    // this check a shorter input would wrap round in the subtractions below. With a 24-byte nonce
    // and a 16-byte tag, 45 bytes hold a 5-byte secret.
    if (sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    const unsigned char* nonce = sealed.data();
    const unsigned char* box = nonce + crypto_secretbox_NONCEBYTES;
    size_t boxSize = sealed.size() - crypto_secretbox_NONCEBYTES;
    std::string clear(boxSize - crypto_secretbox_MACBYTES, '\0');
    // The tag is verified before anything is decrypted, so a different key or a changed byte ends
    // here.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), box, boxSize, nonce, key.data()) !=
        0)
        return std::nullopt;
    return clear;
}

}  // namespace

bool isProtectedText(const std::string& stored) { return stored.rfind(kProtectedMark, 0) == 0; }

std::optional<std::string> protectSecret(const std::string& secret) {
    // Returns before the key is touched, so an empty secret creates no key file.
    if (secret.empty()) return std::string();
    SecretKey key;
    if (!sodiumReady() || !(readKeyFile(key) || createKeyFile(key))) return std::nullopt;
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
    unsigned char* nonce = sealed.data();
    // A nonce must not repeat under one key. Drawing it anew also makes the same secret give
    // different text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(secret.data()),
                          secret.size(), nonce, key.data());
    return std::string(kProtectedMark) + toBase64(sealed);
}

OpenedSecret openSecret(const std::string& stored) {
    if (!isProtectedText(stored)) return {SecretState::Clear, stored};
    SecretKey key;
    // No key is made here, since a new one could not open what another key sealed.
    if (!sodiumReady() || !readKeyFile(key)) return {SecretState::Unopenable, {}};
    auto sealed = fromBase64(std::string_view(stored).substr(kProtectedMark.size()));
    if (!sealed) return {SecretState::Unopenable, {}};
    std::optional<std::string> clear = openSealed(*sealed, key);
    if (!clear) return {SecretState::Unopenable, {}};
    return {SecretState::Opened, std::move(*clear)};
}

}  // namespace folivex::platform
