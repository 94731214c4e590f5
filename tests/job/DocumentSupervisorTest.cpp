// The supervisor of the document workers, with real workers lost at known
// places and with workers that misbehave in every way a program can.
#include "job/ConversionJob.h"
#include "job/RecordingReporter.h"
#include "support/JobTestFixture.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace folivex;
using job::RunEnd;
namespace fs = std::filesystem;
using test::readText;
using test::writeText;

namespace {

std::string corpusFile(const std::string& name) {
    const char* dir = std::getenv("FOLIVEX_CORPUS_DIR");
    return std::string(dir && *dir ? dir : FOLIVEX_CORPUS_DIR) + "/" + name;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// This process's document worker: a child of one of its threads.
pid_t documentWorker() {
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::istringstream children(readText(task.path().string() + "/children"));
        for (pid_t child; children >> child;)
            if (contains(readText("/proc/" + std::to_string(child) + "/cmdline"), "--document-worker")) return child;
    }
    return 0;
}

// Every file below `folder`, by its path inside it, with its bytes.
std::map<std::string, std::string> filesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = readText(entry.path());
    return files;
}

class DocumentSupervisorTest : public test::JobTestFixture {
protected:
    RunEnd convert(const std::vector<std::string>& files, int threads = 2) {
        job::ConversionJob job([this] { return options; }, reporter);
        job.setThreads(threads);
        if (gate) job.setPageStartGate(gate);
        return job.run(files, stop);
    }
    std::string copyOf(const std::string& corpusName, const std::string& folderName) {
        fs::create_directories(folder.file(folderName));
        std::string copy = folder.file(folderName + "/" + corpusName);
        fs::copy_file(corpusFile(corpusName), copy);
        return copy;
    }
    // A stand-in for the converter: a shell script.
    void useWorkerScript(const std::string& body) {
        std::string script = folder.file("worker.sh");
        writeText(script, "#!/bin/sh\n" + body + "\n");
        fs::permissions(script, fs::perms::owner_all);
        const char* before = std::getenv("FOLIVEX_CONVERTER");
        savedConverter = before ? before : "";
        setenv("FOLIVEX_CONVERTER", script.c_str(), 1);
    }
    void TearDown() override {
        if (savedConverter) setenv("FOLIVEX_CONVERTER", savedConverter->c_str(), 1);
        test::JobTestFixture::TearDown();
    }

    test::ScratchFolder folder;
    job::ConvertOptions options;
    test::RecordingReporter reporter;
    std::atomic<bool> stop{false};
    job::PageStartGate gate;
    std::optional<std::string> savedConverter;
};

// Killed while page 4 waits to start, the worker is replaced by one that
// reads pages 1 to 3 again without writing them and goes on: every file
// comes out as from a run that lost nothing, in both output modes.
TEST_F(DocumentSupervisorTest, AWorkerLostBetweenPagesIsTakenUpWhereItWas) {
    if (!fs::exists(corpusFile("tracemonkey.pdf"))) GTEST_SKIP() << "no corpus";
    for (job::OutputMode mode : {job::OutputMode::DocumentsByPages, job::OutputMode::SingleDocument}) {
        options.page.frameStructure = job::FrameStructure::NoFrames;
        options.page.outputMode = mode;
        std::string whole = copyOf("tracemonkey.pdf", "whole");
        std::string lost = copyOf("tracemonkey.pdf", "lost");
        gate = {};
        ASSERT_EQ(convert({whole}), RunEnd::Finished);

        std::atomic<bool> killed{false};
        gate = [&](int page) {
            if (page < 4 || killed) return true;
            if (pid_t worker = documentWorker()) {
                kill(worker, SIGKILL);
                killed = true;
            }
            return false;
        };
        // One thread: page 3 is finished before page 4 asks to start (with
        // more, page 4 may ask while page 3 is still being written).
        ASSERT_EQ(convert({lost}, 1), RunEnd::Finished);
        EXPECT_TRUE(killed);
        EXPECT_TRUE(reporter.skippedPages.empty());
        std::map<std::string, std::string> after = filesBelow(folder.file("lost/tracemonkey"));
        std::map<std::string, std::string> expected = filesBelow(folder.file("whole/tracemonkey"));
        EXPECT_EQ(after.size(), expected.size());
        for (const auto& [name, bytes] : expected) EXPECT_TRUE(after[name] == bytes) << name << " differs";
        fs::remove_all(folder.file("whole"));
        fs::remove_all(folder.file("lost"));
    }
}

// Workers that break the conversation: the file is reported, the run goes
// on, and nothing a worker started is left running.
TEST_F(DocumentSupervisorTest, AWorkerThatMisbehavesCostsItsFileOnly) {
    folivex::testing::PdfBuilder pdf;
    pdf.addPage("BT /F1 24 Tf 72 700 Td (Page 1) Tj ET");
    std::string path = folder.file("doc.pdf");
    pdf.write(path);
    struct Case {
        std::string script;
        const char* reason;
    };
    const Case cases[] = {
        {"printf 'not a message at all' >&3; sleep 30", "it sent what is not a message"},
        {"printf '\\377\\377\\377\\377' >&3; sleep 30", "it sent what is not a message"},
        {"exit 0", "exit status 0"},
        {"kill -SEGV $$", "signal 11"},
        {"sleep 30 & echo $! > " + folder.file("child.pid") + "; exec 3>&-; exit 4", "exit status 4"},
    };
    for (const Case& each : cases) {
        reporter = {};
        useWorkerScript(each.script);
        EXPECT_EQ(convert({path, path}), RunEnd::Finished) << each.script;
        ASSERT_EQ(reporter.skipped.size(), 2u) << each.script;
        EXPECT_TRUE(contains(reporter.skipped[0], "the converter stopped on this file (")) << reporter.skipped[0];
        EXPECT_TRUE(contains(reporter.skipped[0], each.reason)) << reporter.skipped[0];
    }
    // Gone, or a zombie no one has reaped yet.
    std::string orphan = "/proc/" + readText(folder.file("child.pid")).substr(0, 10);
    while (!orphan.empty() && orphan.back() == '\n') orphan.pop_back();
    // The kill is on its way to it once the worker has ended.
    auto gone = [&] {
        std::string state = fs::exists(orphan) ? readText(orphan + "/stat") : "";
        return state.empty() || contains(state, ") Z ");
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!gone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(gone()) << "the worker's own child outlived it";

    setenv("FOLIVEX_CONVERTER", folder.file("no-such-program").c_str(), 1);
    reporter = {};
    EXPECT_EQ(convert({path}), RunEnd::Finished);
    ASSERT_EQ(reporter.skipped.size(), 1u);
    EXPECT_TRUE(contains(reporter.skipped[0], "could not be started")) << reporter.skipped[0];
}

// A worker deaf to SIGTERM is ended once the stop grace is over.
TEST_F(DocumentSupervisorTest, AStopEndsAWorkerThatIgnoresIt) {
    folivex::testing::PdfBuilder pdf;
    pdf.addPage("BT /F1 24 Tf 72 700 Td (Page 1) Tj ET");
    std::string path = folder.file("doc.pdf");
    pdf.write(path);
    useWorkerScript("trap '' TERM; sleep 60");
    std::thread stopper([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop = true;
    });
    EXPECT_EQ(convert({path}), RunEnd::Stopped);
    stopper.join();
}

}  // namespace
