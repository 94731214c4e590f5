// Converting the pages of one document on several threads: the output and
// what is reported must be those of one thread, and a stop must leave no
// page half written.
#include "job/ConversionJob.h"
#include "job/DocumentConverter.h"
#include "job/RecordingReporter.h"
#include "platform/AppFolders.h"
#include "platform/ProcessState.h"
#include "platform/ThreadStart.h"
#include "support/JobTestFixture.h"
#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

using namespace folivex;
namespace fs = std::filesystem;

namespace {

std::string corpusFile(const std::string& name) {
    const char* dir = std::getenv("FOLIVEX_CORPUS_DIR");
    return std::string(dir && *dir ? dir : FOLIVEX_CORPUS_DIR) + "/" + name;
}

// Every file under `folder`, by its path inside it, with its bytes.
std::map<std::string, std::string> treeOf(const std::string& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        tree[fs::relative(entry.path(), folder).string()] = bytes.str();
    }
    return tree;
}

struct Conversion {
    std::map<std::string, std::string> tree;
    test::RecordingReporter reporter;
    job::RunEnd end = job::RunEnd::NothingToConvert;
};

class ParallelPagesTest : public test::JobTestFixture {
protected:
    // Converts `pdf` into a folder of its own with `threads` threads.
    std::unique_ptr<Conversion> convert(const std::string& pdf, int threads) {
        auto result = std::make_unique<Conversion>();
        std::string root = folder.file("out" + std::to_string(++runs));
        fs::create_directory(root);
        job::ConversionJob job([this] { return options; }, result->reporter);
        job.setOutputRoot(root + "/");
        job.setThreads(threads);
        result->end = job.run({pdf}, stop);
        result->tree = treeOf(root);
        return result;
    }

    // Converts with one thread and with three, and expects the same.
    void expectSameWithThreeThreads(const std::string& pdf) {
        std::unique_ptr<Conversion> one = convert(pdf, 1);
        std::unique_ptr<Conversion> three = convert(pdf, 3);
        EXPECT_EQ(one->end, three->end);
        ASSERT_FALSE(one->tree.empty());
        EXPECT_EQ(one->tree.size(), three->tree.size());
        for (const auto& [name, bytes] : one->tree) {
            auto other = three->tree.find(name);
            ASSERT_NE(other, three->tree.end()) << name << " is missing with three threads";
            EXPECT_TRUE(other->second == bytes) << name << " differs with three threads";
        }
        EXPECT_EQ(one->reporter.captionsOf(job::ProgressBar::Current),
                  three->reporter.captionsOf(job::ProgressBar::Current));
        EXPECT_EQ(one->reporter.skippedPages, three->reporter.skippedPages);
        EXPECT_EQ(one->reporter.pageReasons, three->reporter.pageReasons);
        EXPECT_EQ(one->reporter.damagedPages, three->reporter.damagedPages);
        EXPECT_EQ(one->reporter.messages, three->reporter.messages);
        EXPECT_EQ(one->reporter.converted.size(), three->reporter.converted.size());
    }

    // Forty pages of one line each.
    std::string fortyPages() {
        folivex::testing::PdfBuilder builder;
        for (int page = 1; page <= 40; ++page)
            builder.addPage("BT /F1 24 Tf 72 700 Td (Page " + std::to_string(page) + ") Tj ET");
        std::string pdf = folder.file("forty.pdf");
        if (!fs::exists(pdf)) builder.write(pdf);
        return pdf;
    }

    // How many pages from the first on have their page file (and image,
    // when `images`) in `out`; expects no page after them to have either.
    static int firstPagesWritten(const std::string& out, bool images = true) {
        auto pageFile = [&](int page, const char* extension) {
            char name[16];
            std::snprintf(name, sizeof name, "pg_%04d", page);
            return out + name + extension;
        };
        int written = 0;
        while (fs::exists(pageFile(written + 1, ".htm"))) ++written;
        for (int page = 1; page <= 40; ++page) {
            EXPECT_EQ(fs::exists(pageFile(page, ".htm")), page <= written) << page;
            if (images) {
                EXPECT_EQ(fs::exists(pageFile(page, ".png")), page <= written) << page;
            }
        }
        return written;
    }

    test::ScratchFolder folder;
    job::ConvertOptions options;
    std::atomic<bool> stop{false};
    int runs = 0;
};

// A text paper, slides with images, a paper with an outline and links, and
// a damaged file whose pages the engine has to leave operations out of.
TEST_F(ParallelPagesTest, CorpusDocumentsComeOutTheSameOnThreeThreads) {
    for (const char* name :
         {"tracemonkey.pdf", "nlp2004slides.pdf", "pdflatex-outline.pdf", "poppler-90-0-fuzzed.pdf"}) {
        SCOPED_TRACE(name);
        std::string pdf = corpusFile(name);
        if (!fs::exists(pdf)) GTEST_SKIP() << "no corpus";
        expectSameWithThreeThreads(pdf);
    }
}

// One index.htm holds every page, each placed below the one before it, and
// the style classes are numbered across the whole document.
TEST_F(ParallelPagesTest, SingleDocumentComesOutTheSameOnThreeThreads) {
    std::string pdf = corpusFile("tracemonkey.pdf");
    if (!fs::exists(pdf)) GTEST_SKIP() << "no corpus";
    options.page.frameStructure = html::FrameStructure::NoFrames;
    options.page.outputMode = html::OutputMode::SingleDocument;
    expectSameWithThreeThreads(pdf);
}

// Where the system gives no thread, the pages, the bookmark page and the
// web fonts are all made on the run's own, silently and as on one.
TEST_F(ParallelPagesTest, WithNoThreadToBeHadThreeThreadsComeOutAsOne) {
    std::string pdf = corpusFile("pdflatex-outline.pdf");
    if (!fs::exists(pdf)) GTEST_SKIP() << "no corpus";
    platform::RefusedThreads refused;
    expectSameWithThreeThreads(pdf);
}

// A marked-content sequence left open on one page marks the text of the
// pages after it; a thread that starts on a later page does not know that,
// and the page must still come out as with one thread.
TEST_F(ParallelPagesTest, SequenceLeftOpenCarriesIntoLaterPagesOnThreeThreads) {
    folivex::testing::PdfBuilder builder;
    // "A" reads as a full-width exclamation mark, which moves in vertical text.
    int toUnicode =
        builder.addStream("", "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Bang def "
                              "1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfchar <41> <FF01> endbfchar "
                              "endcmap CMapName currentdict /CMap defineresource pop end end");
    folivex::testing::PageSetup setup;
    setup.resources = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode " +
                      folivex::testing::PdfBuilder::ref(toUnicode) + " >> >>";
    std::string text = "BT /F1 24 Tf 72 700 Td (A) Tj ET";
    builder.addPage(text, setup);
    builder.addPage("/PointText << /Vertical true >> BDC " + text, setup);  // never closed
    for (int page = 3; page <= 7; ++page) builder.addPage(text, setup);
    builder.addPage("EMC " + text, setup);
    builder.addPage(text, setup);
    std::string pdf = folder.file("open-sequence.pdf");
    builder.write(pdf);

    std::unique_ptr<Conversion> one = convert(pdf, 1);
    auto body = [&](const char* page) {
        const std::string& html = one->tree.at(std::string("open-sequence/") + page);
        return html.substr(html.find("<body"));
    };
    ASSERT_NE(body("pg_0001.htm"), body("pg_0006.htm")) << "the open sequence should move the mark";
    expectSameWithThreeThreads(pdf);
}

// Stopping finishes the pages under way and leaves no gap: the pages
// written are the first ones, each with its page file and image.
TEST_F(ParallelPagesTest, StopWritesTheFirstPagesWhole) {
    std::string pdf = fortyPages();
    auto conversion = std::make_unique<Conversion>();
    conversion->reporter.onProgress = [this](const test::ProgressCall& call) {
        if (call.caption.rfind("Page 5 of", 0) == 0) stop = true;
    };
    std::string root = folder.file("stopped");
    fs::create_directory(root);
    job::ConversionJob job([this] { return options; }, conversion->reporter);
    job.setOutputRoot(root + "/");
    job.setThreads(3);
    // The reports come from the worker while it goes on: the pages after 5
    // wait for the stop, so that it comes while they are still to start.
    job.setPageStartGate([](int page) { return page <= 5; });
    EXPECT_EQ(job.run({pdf}, stop), job::RunEnd::Stopped);

    int written = firstPagesWritten(root + "/forty/");
    EXPECT_EQ(written, 5);
    EXPECT_TRUE(conversion->reporter.converted.empty());
}

// Any thread may finish a page; an error thrown while finishing one comes
// out of the document's conversion on the thread that started it, and no later page is
// finished (the images of the pages prepared ahead may be saved).
TEST_F(ParallelPagesTest, AnErrorFinishingAPageEndsTheRunWhereItStarted) {
    std::string pdf = fortyPages();
    for (int failing : {4, 5, 6, 7}) {
        SCOPED_TRACE(failing);
        test::RecordingReporter reporter;
        std::string caption = "Page " + std::to_string(failing) + " of";
        reporter.onProgress = [&](const test::ProgressCall& call) {
            if (call.caption.rfind(caption, 0) == 0) throw std::runtime_error("finishing failed");
        };
        std::string root = folder.file("failed" + std::to_string(failing));
        fs::create_directory(root);
        // In this process, where the pages' threads are.
        html::PageHtmlWriter writer;
        std::string outputRoot = root + "/";
        job::RunContext run{reporter, writer, options, stop, outputRoot, {}, 3};
        job::DocumentConverter converter(run);
        EXPECT_THROW(converter.convert(pdf, 0, 1), std::runtime_error);
        EXPECT_EQ(firstPagesWritten(root + "/forty/", false), failing - 1);
    }
}

}  // namespace
