/*
 * Works out a CPU count from the affinity mask and the cgroup v2 quotas and takes the smaller. The
 * process's cgroup path is found first, then each level from there up to the mount is asked for
 * its quota. A quota file that cannot be read or parsed counts as no limit, so a failure here
 * never stops the caller.
 */
#include "platform/UsableCpus.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace folivex::platform {

namespace {

constexpr const char* CgroupMount = "/sys/fs/cgroup";

// The whole text of a small file; empty when it cannot be read.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The words are views into `text`, which must outlive them.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    const std::string_view blanks = " \t\n";
    for (size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;
         start = text.find_first_not_of(blanks, start)) {
        // The last word may have no blank after it; find_first_of then gives npos, which is cut to
        // the text's end.
        size_t end = std::min(text.find_first_of(blanks, start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

std::optional<uint64_t> positiveNumber(std::string_view word) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number, so "max", "12x" and overflow are refused. Refusing zero
    // also protects the division in cpusOfCpuMax.
    if (error != std::errc() || end != word.data() + word.size() || value == 0) return std::nullopt;
    return value;
}

// The CPUs the affinity mask allows. The set is sized for the machine and
// grown while the kernel finds it too small for its CPU numbers.
std::optional<int> affinityCpus() {
    constexpr int MostCpus = 1 << 20;
    for (int cpus = std::max(1024, int(sysconf(_SC_NPROCESSORS_CONF))); cpus <= MostCpus; cpus *= 2) {
        std::unique_ptr<cpu_set_t, void (*)(cpu_set_t*)> set(CPU_ALLOC(cpus), [](cpu_set_t* s) { CPU_FREE(s); });
        if (!set) return std::nullopt;
        size_t size = CPU_ALLOC_SIZE(cpus);
        if (sched_getaffinity(0, size, set.get()) == 0) return CPU_COUNT_S(size, set.get());
        // EINVAL means the set is too small, so the size doubles and the call is repeated; other
        // errors would not be cured by that.
        if (errno != EINVAL) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

int usableCpus() {
    int cpus = affinityCpus().value_or(int(std::thread::hardware_concurrency()));
    if (std::optional<std::string> cgroup = cgroupV2PathOf(fileText("/proc/self/cgroup")))
        if (std::optional<int> quota = cgroupCpuQuota(CgroupMount, *cgroup)) cpus = std::min(cpus, *quota);
    // hardware_concurrency may return 0 when it does not know.
    return std::max(cpus, 1);
}

std::optional<int> cpusOfCpuMax(std::string_view text) {
    std::vector<std::string_view> words = wordsOf(text);
    if (words.size() != 2) return std::nullopt;
    std::optional<uint64_t> quota = positiveNumber(words[0]);
    std::optional<uint64_t> period = positiveNumber(words[1]);
    if (!quota || !period) return std::nullopt;  // "max" among them
    // Rounds up: "150000 100000" gives 1 + 1 = 2 and "50000 100000" gives 0 + 1 = 1. Adding the
    // remainder test, not period - 1, cannot overflow on a huge quota.
    uint64_t cpus = *quota / *period + (*quota % *period != 0);
    return int(std::min<uint64_t>(cpus, std::numeric_limits<int>::max()));
}

std::optional<std::string> cgroupV2PathOf(std::string_view text) {
    constexpr std::string_view Prefix = "0::";
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // After a last line without a newline this passes the text's size and ends the loop.
        start = end + 1;
        if (line.substr(0, Prefix.size()) != Prefix) continue;
        std::string path(line.substr(Prefix.size()));
        // A cgroup outside this cgroup namespace shows as "/../..".
        bool outside = (path + "/").find("/../") != std::string::npos;
        // The slash added for the search above lets a path ending in "/.." match too.
        if (path.empty() || path[0] != '/' || outside) return std::nullopt;
        return path;
    }
    return std::nullopt;
}

std::optional<int> cgroupCpuQuota(const std::string& mount, const std::string& path) {
    std::optional<int> smallest;
    std::string cgroup = path;
    while (!cgroup.empty() && cgroup.back() == '/') cgroup.pop_back();
    // A parent's quota binds its children, so "/a/b" reads the files of "/a/b", "/a" and the mount
    // itself. The path "/" was trimmed to nothing and reads the mount alone.
    for (;;) {
        std::optional<int> quota = cpusOfCpuMax(fileText(mount + cgroup + "/cpu.max"));
        if (quota && (!smallest || *quota < *smallest)) smallest = quota;
        // Tested after the read, so that the mount's own file is included.
        if (cgroup.empty()) return smallest;
        size_t slash = cgroup.rfind('/');
        cgroup.erase(slash == std::string::npos ? 0 : slash);
    }
}

}  // namespace folivex::platform
