// How the core speaks to a person. The core has no window of its own: the
// desktop program shows a message box and waits, the command line prints the
// message and carries on as after OK.
#pragma once

#include <string>

namespace folivex::platform {

class UserNotifier {
public:
    virtual ~UserNotifier() = default;
    // A modal message with an OK button; returns once it has been answered.
    virtual void showMessage(const std::string& text) = 0;
};

}  // namespace folivex::platform
