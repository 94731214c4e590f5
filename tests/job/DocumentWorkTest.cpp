// The work a supervisor hands its worker, and where it takes up a document
// after losing one.
#include "job/DocumentWork.h"
#include "support/ChangedOptions.h"

#include <gtest/gtest.h>

using namespace folivex;
using job::Resumption;
using job::WorkerLoss;

namespace {

job::DocumentWork sampleWork() {
    job::DocumentWork work;
    work.pdfPath = "/a/b\nc.pdf";
    work.fileIndex = 2;
    work.fileCount = 5;
    work.outputRoot = "/out/";
    work.options = test::changedOptions();
    work.options.customTitle = std::string("title with \0 inside", 19);
    work.budget.timeLimit = std::chrono::milliseconds(1500);
    work.budget.memoryLimit = size_t(7) << 30;
    work.threads = 9;
    work.gated = true;
    work.resumption = {12, {{4, "page 4 could not be converted: it takes longer than 1.5 seconds"}}, 14, true, 4096};
    return work;
}

TEST(DocumentWorkTest, EveryFieldComesThroughTheMessage) {
    job::DocumentWork work = sampleWork();
    job::MessageOut out = job::encodeWork(1, work);
    job::MessageStream stream;
    const std::string& bytes = out.bytes();
    stream.add(bytes.data(), bytes.size());
    std::optional<job::MessageIn> in = stream.next();
    ASSERT_TRUE(in);
    std::optional<job::DocumentWork> back = job::decodeWork(*in);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pdfPath, work.pdfPath);
    EXPECT_EQ(back->fileIndex, 2);
    EXPECT_EQ(back->fileCount, 5);
    EXPECT_EQ(back->outputRoot, work.outputRoot);
    EXPECT_TRUE(back->options == work.options);
    EXPECT_EQ(back->budget.timeLimit, work.budget.timeLimit);
    EXPECT_EQ(back->budget.memoryLimit, work.budget.memoryLimit);
    EXPECT_EQ(back->threads, 9);
    EXPECT_TRUE(back->gated);
    EXPECT_EQ(back->resumption, work.resumption);
}

// Cut anywhere, or with its length made up, a message is never taken for work.
TEST(DocumentWorkTest, ATruncatedOrForgedMessageIsNoWork) {
    job::MessageOut out = job::encodeWork(1, sampleWork());
    std::string bytes = out.bytes();
    for (size_t keep = 5; keep < bytes.size(); keep += 7) {
        std::string cut = bytes.substr(0, keep);
        uint32_t length = uint32_t(keep - 4);
        for (int i = 0; i < 4; ++i) cut[i] = char((length >> (8 * i)) & 0xFF);
        job::MessageStream stream;
        stream.add(cut.data(), cut.size());
        std::optional<job::MessageIn> in = stream.next();
        ASSERT_TRUE(in) << keep;
        EXPECT_FALSE(job::decodeWork(*in)) << keep;
    }
    job::MessageStream forged;
    forged.add("\xFF\xFF\xFF\x7F", 4);
    EXPECT_FALSE(forged.next());
    EXPECT_TRUE(forged.broken());
}

WorkerLoss loss(int finishedThrough, std::set<int> underWay, std::set<int> busy) {
    WorkerLoss lost;
    lost.why = "signal 11, Segmentation fault";
    lost.opened = true;
    lost.bookmarksWritten = true;
    lost.finishedThrough = finishedThrough;
    lost.underWay = std::move(underWay);
    lost.busy = std::move(busy);
    return lost;
}

TEST(DocumentWorkTest, ALossIsTakenUpNearerToItsPageEachTime) {
    const std::string crashOnFive =
        "page 5 could not be converted: the converter stopped on it (signal 11, Segmentation fault)";
    // One page at work when it crashed: that page is left out.
    std::optional<Resumption> one = job::resumptionAfter({}, loss(4, {5}, {5}));
    ASSERT_TRUE(one);
    EXPECT_EQ(*one, (Resumption{4, {{5, crashOnFive}}, 0, false, -1}));

    // Several under way: the next worker takes them one at a time; the
    // crash again on page 5 alone is then laid on it.
    std::optional<Resumption> several = job::resumptionAfter({}, loss(4, {5, 6, 7}, {5, 7}));
    ASSERT_TRUE(several);
    EXPECT_EQ(*several, (Resumption{4, {}, 7, false, -1}));
    std::optional<Resumption> again = job::resumptionAfter(*several, loss(4, {5}, {5}));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, (Resumption{4, {{5, crashOnFive}}, 7, false, -1}));

    // A page over its budget is the one named, whatever else was at work.
    WorkerLoss overTime = loss(2, {3, 4}, {3, 4});
    overTime.blamed = 4;
    overTime.blameReason = "page 4 could not be converted: it takes longer than 1 second";
    EXPECT_EQ(job::resumptionAfter({}, overTime)->leftOut, (std::map<int, std::string>{{4, overTime.blameReason}}));

    // Lost before the bookmark page was written: the next worker writes it first.
    WorkerLoss early = loss(0, {1, 2}, {1, 2});
    early.bookmarksWritten = false;
    EXPECT_TRUE(job::resumptionAfter({}, early)->bookmarksFirst);
}

TEST(DocumentWorkTest, ALossNoPageCanBeBlamedForEndsTheFile) {
    WorkerLoss beforeOpening = loss(0, {}, {});
    beforeOpening.opened = false;
    EXPECT_FALSE(job::resumptionAfter({}, beforeOpening));
    // Lost again where it was taken up, with nothing under way (the fonts, say).
    Resumption takenUp{9, {}, 0, false, -1};
    EXPECT_FALSE(job::resumptionAfter(takenUp, loss(9, {}, {})));
}

}  // namespace
