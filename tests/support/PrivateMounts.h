// File systems of a test's own, to fill or make read-only: a forked child
// enters a mount namespace of its own (as root directly, as another user
// inside a user namespace of its own), where it mounts small tmpfs folders
// that no one else sees and that vanish with it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace folivex::test {

// What the child answered; `skipped` when it could not have a namespace of
// its own, `text` then saying why.
struct PrivateMountsRun {
    bool skipped = false;
    std::string text;
};

// Runs `body` in a forked child in a mount namespace of its own and hands
// back the text it answers (what the test checks). Only the calling thread
// lives in the child, so `body` starts no thread it needs to join with the
// parent's.
PrivateMountsRun inPrivateMounts(const std::function<std::string()>& body);

// In such a child: mounts a tmpfs of `bytes` (rounded up to whole memory
// pages) over the folder `path`, made when missing; "" or why not.
std::string mountSmallDisk(const std::string& path, size_t bytes);

// In such a child: makes the tmpfs at `path` read-only; "" or why not.
std::string makeReadOnly(const std::string& path);

}  // namespace folivex::test
