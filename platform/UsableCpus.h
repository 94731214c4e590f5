// How many CPUs this process may run on: the CPUs its affinity mask allows
// (taskset, a container's cpuset), and no more than the CPU time a cgroup v2
// quota gives it (a container's --cpus), so that the threads it starts never
// outnumber what it may use at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace folivex::platform {

// The smaller of the CPUs the affinity mask allows and the quota of the
// process's cgroup and of every cgroup above it; at least 1.
int usableCpus();

// The CPUs a cgroup's "cpu.max" text ("QUOTA PERIOD", in microseconds) gives,
// rounded up and at least 1; nothing for "max" (no quota) or for text that
// is not a quota.
std::optional<int> cpusOfCpuMax(std::string_view text);

// The cgroup v2 path in the text of /proc/self/cgroup (its "0::/path" line),
// such as "/user.slice/session-2.scope"; nothing when it names none or a
// path outside the cgroups this process can see.
std::optional<std::string> cgroupV2PathOf(std::string_view text);

// The smallest quota of cpusOfCpuMax among the cgroup at `path` under the
// cgroup v2 mount `mount` (such as "/sys/fs/cgroup") and the cgroups above
// it; nothing when none of them has one.
std::optional<int> cgroupCpuQuota(const std::string& mount, const std::string& path);

}  // namespace folivex::platform
