#include "platform/UsableCpus.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace folivex::platform {
namespace {

TEST(UsableCpusTest, CpuMaxGivesItsQuotaInWholeCpus) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"100000 100000\n", 1},
        {"6400000 100000\n", 64},
        {"150000 100000\n", 2},  // one and a half CPUs: two threads
        {"50000 100000\n", 1},   // half a CPU still runs one
        {"max 100000\n", std::nullopt},
        {"max\n", std::nullopt},
        {"", std::nullopt},
        {"150000\n", std::nullopt},
        {"150000 0\n", std::nullopt},
        {"-150000 100000\n", std::nullopt},
        {"1.5 1\n", std::nullopt},
        {"150000 100000 100000\n", std::nullopt},
        {"lots 100000\n", std::nullopt},
    };
    for (const auto& [text, cpus] : cases) EXPECT_EQ(cpusOfCpuMax(text), cpus) << text;
}

TEST(UsableCpusTest, TheCgroupV2PathIsTheZeroLine) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"0::/user.slice/user-1000.slice/session-2.scope\n", "/user.slice/user-1000.slice/session-2.scope"},
        {"0::/\n", "/"},
        {"12:cpu,cpuacct:/docker/abc\n1:name=systemd:/docker/abc\n0::/docker/abc\n", "/docker/abc"},  // hybrid
        {"4:cpu,cpuacct:/docker/abc\n", std::nullopt},                                                // cgroup v1 only
        {"0::/../../system.slice/x.service\n", std::nullopt},  // outside this namespace
        {"0::\n", std::nullopt},
        {"", std::nullopt},
        {"nonsense", std::nullopt},
    };
    for (const auto& [text, path] : cases) EXPECT_EQ(cgroupV2PathOf(text), path) << text;
}

// The tightest quota on the way up wins, whichever level sets it; a level
// without one, or with one it cannot read, does not count.
TEST(UsableCpusTest, NestedCgroupsTakeTheSmallestQuotaAbove) {
    test::ScratchFolder mount;
    auto setCpuMax = [&](const std::string& cgroup, const std::string& text) {
        std::filesystem::create_directories(mount.path() + cgroup);
        std::ofstream(mount.path() + cgroup + "/cpu.max") << text;
    };
    setCpuMax("/machine", "400000 100000\n");
    setCpuMax("/machine/box", "max 100000\n");
    setCpuMax("/machine/box/inner", "250000 100000\n");
    setCpuMax("/machine/box/inner/leaf", "garbled\n");
    setCpuMax("/loose", "max 100000\n");
    EXPECT_EQ(cgroupCpuQuota(mount.path(), "/machine/box/inner/leaf"), 3);
    EXPECT_EQ(cgroupCpuQuota(mount.path(), "/machine/box/inner/leaf/"), 3);
    EXPECT_EQ(cgroupCpuQuota(mount.path(), "/machine/box"), 4);
    EXPECT_EQ(cgroupCpuQuota(mount.path(), "/loose"), std::nullopt);
    EXPECT_EQ(cgroupCpuQuota(mount.path(), "/"), std::nullopt);
    EXPECT_EQ(cgroupCpuQuota(mount.path(), "/gone/away"), std::nullopt);
    // In a container the cgroup's own files are at the mount's top.
    setCpuMax("", "150000 100000\n");
    EXPECT_EQ(cgroupCpuQuota(mount.path(), "/"), 2);
    EXPECT_EQ(cgroupCpuQuota(mount.path(), "/machine/box/inner/leaf"), 2);
}

// The affinity mask of the calling thread, set here as taskset sets a process's.
TEST(UsableCpusTest, FollowsTheAffinityMask) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    EXPECT_GE(usableCpus(), 1);
    EXPECT_LE(usableCpus(), CPU_COUNT(&allowed));
    cpu_set_t one, two;
    CPU_ZERO(&one);
    CPU_ZERO(&two);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        if (CPU_COUNT(&one) == 0) CPU_SET(cpu, &one);
        CPU_SET(cpu, &two);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(usableCpus(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    EXPECT_GE(usableCpus(), 1);
    EXPECT_LE(usableCpus(), CPU_COUNT(&two));
    ASSERT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
}

}  // namespace
}  // namespace folivex::platform
