// A shown main window over its own options, with PDFs made in a scratch
// folder, for the tests of commands, keys and runs.
#pragma once

#include "support/PdfBuilder.h"
#include "support/ScratchFolder.h"
#include "ui/CaptionProgressBar.h"
#include "ui/FileListForm.h"
#include "ui/FileListView.h"
#include "ui/IconButton.h"
#include "ui/MainFrame.h"

#include <QtTest>

#include <memory>

namespace folivex::test {

// The page threads the tests that stop or close a run run at: one, two, and
// more than a document's pages (every page could be under way at once).
inline constexpr int PageThreadCounts[] = {1, 2, 32};

// A "threads" column with a row for each of PageThreadCounts.
inline void addPageThreadRows() {
    QTest::addColumn<int>("threads");
    for (int threads : PageThreadCounts) QTest::addRow("page threads %d", threads) << threads;
}

struct WindowFixture {
    ScratchFolder scratch;
    job::ConvertOptions options;
    std::unique_ptr<ui::MainFrame> frame;
    QObject context;  // context of a test's connections; gone with the fixture

    explicit WindowFixture(const job::ConvertOptions& start = {}) : options(start) {
        options.openResult = false;  // tests open no browser
        frame = std::make_unique<ui::MainFrame>(options);
        frame->resize(900, 650);
        frame->show();
        if (!QTest::qWaitForWindowActive(frame.get())) qWarning("the window did not become active");
    }

    ui::FileListForm* form() const { return frame->fileListForm(); }
    ui::FileListView* list() const { return form()->list(); }

    // A PDF of `pages` pages with a line of text each, in the scratch folder.
    QString makePdf(const std::string& name, int pages) const {
        testing::PdfBuilder pdf;
        for (int i = 1; i <= pages; ++i) pdf.addPage("BT /F1 24 Tf 72 700 Td (Page " + std::to_string(i) + ") Tj ET");
        pdf.write(scratch.file(name));
        return QString::fromStdString(scratch.file(name));
    }

    void addFiles(const QStringList& paths) { frame->addPdfFiles(paths); }

    // The page threads of the window's runs (by default one a usable CPU).
    void setPageThreads(int threads) { frame->jobForTests().setThreads(threads); }
    // Pages after `last` wait until the run is stopped: a stop given once
    // page `last` is shown finds no later page under way, however many
    // threads there are, and leaves exactly pages 1 to `last` written.
    void holdPagesAfter(int last) {
        frame->jobForTests().setPageStartGate([last](int page) { return page <= last; });
    }
};

}  // namespace folivex::test
