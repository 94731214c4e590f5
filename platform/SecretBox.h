// Protection of secrets kept in settings files (the two PDF passwords). A
// secret is sealed with a random key private to the user (a 0600 file in the
// user's data folder) and stored as text "fvx1:" followed by base64. Text
// without the mark is an older clear value and is taken as it stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace folivex::platform {

inline constexpr std::string_view kProtectedMark = "fvx1:";

// True when `stored` carries the mark of a protected value.
bool isProtectedText(const std::string& stored);

// The protected text of `secret`; "" for "". Nothing when no key can be read
// or made (the data folder cannot be written).
std::optional<std::string> protectSecret(const std::string& secret);

enum class SecretState {
    Clear,       // no mark: the stored text is the value
    Opened,      // protected and opened with this user's key
    Unopenable,  // protected, but not with a key this user holds (or damaged)
};

struct OpenedSecret {
    SecretState state = SecretState::Clear;
    std::string value;  // empty when Unopenable
};

// Reads `stored`; never creates a key.
OpenedSecret openSecret(const std::string& stored);

}  // namespace folivex::platform
