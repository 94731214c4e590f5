// Opens fixture PDFs through the engine and hands back what it extracted.
#pragma once

#include "engine/Document.h"
#include "geometry/Region.h"
#include "support/LibraryEnvironment.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folivex::testing {

using PagePtr = std::unique_ptr<engine::PageContent>;
using DocumentPtr = std::unique_ptr<engine::Document>;

// Takes a PdfBuilder document to extracted page content in three steps: write it to a folder, open
// that file, extract a page. openFixture and extractPage report failure as null, so a test can
// change settings on the open document between them. extractFixture runs the whole chain and
// records a test failure itself, but still returns, with a null page, so callers check page before
// reading it. The other helpers pick elements out of a page or unpack one, and elementsOf hands
// back pointers into the page.
struct Extraction {
    PagePtr page;
    engine::LinkList links;
    int32_t skippedOperations = 0;
};

inline std::string writeFixture(const PdfBuilder& pdf, const std::string& name) {
    std::string path = makeTestFolder(name) + "/fixture.pdf";
    pdf.write(path);
    return path;
}

// Null when the document does not open.
inline DocumentPtr openFixture(const std::string& path, int32_t resolution = 72, const std::string& owner = {},
                               const std::string& user = {}) {
    platform::Result<engine::Document> opened = engine::Document::open(path, {owner, user}, resolution);
    if (!opened) return nullptr;
    return std::make_unique<engine::Document>(std::move(opened).value());
}

// Null when the page cannot be extracted.
inline PagePtr extractPage(engine::Document& document, int32_t pageNumber) {
    platform::Result<engine::ExtractedPage> extracted = document.extract(pageNumber);
    if (!extracted) return nullptr;
    return std::make_unique<engine::PageContent>(std::move(extracted->content));
}

// Extracts one page of the fixture; fails the test when that is impossible.
inline Extraction extractFixture(const PdfBuilder& pdf, const std::string& name, int32_t resolution = 72,
                                 int32_t pageNumber = 1) {
    Extraction result;
    DocumentPtr document = openFixture(writeFixture(pdf, name), resolution);
    // ASSERT_NE would need a void function, so the failure is recorded here and the plain test
    // below does the early return.
    EXPECT_NE(document, nullptr);
    if (!document) return result;
    platform::Result<engine::ExtractedPage> extracted = document->extract(pageNumber);
    EXPECT_TRUE(extracted.ok());
    if (!extracted) return result;
    // The document and the extraction result are locals that end with this function, so content
    // and links are moved out to the caller.
    result.page = std::make_unique<engine::PageContent>(std::move(extracted->content));
    result.links = std::move(extracted->links);
    result.skippedOperations = extracted->skippedOperations;
    return result;
}

inline std::vector<engine::ElementKind> kindsOf(const engine::PageContent& page) {
    std::vector<engine::ElementKind> kinds;
    for (const engine::PageElement& element : page.elements) kinds.push_back(engine::kindOf(element));
    return kinds;
}

// Keeps page order. The pointers aim into page.elements, so the page must outlive them and its
// elements must not be added to or removed meanwhile.
inline std::vector<const engine::PageElement*> elementsOf(const engine::PageContent& page, engine::ElementKind kind) {
    std::vector<const engine::PageElement*> found;
    for (const engine::PageElement& element : page.elements) {
        if (engine::kindOf(element) == kind) found.push_back(&element);
    }
    return found;
}

// The ends of a Line element.
inline engine::PixelPoint startOf(const engine::PageElement* element) {
    // Throws std::bad_variant_access for any other kind of element, and a null pointer is not
    // checked: pass results of elementsOf for lines.
    const auto& line = std::get<engine::LineSegment>(*element);
    return {line.x0, line.y0};
}
inline engine::PixelPoint endOf(const engine::PageElement* element) {
    const auto& line = std::get<engine::LineSegment>(*element);
    return {line.x1, line.y1};
}

// An element of another kind fails the test and gives an empty region instead of a crash.
inline geometry::Region clipRegionOf(const engine::PageElement& element) {
    const auto* clip = std::get_if<engine::ClipChange>(&element);
    EXPECT_TRUE(clip);
    if (!clip) return {};
    EXPECT_FALSE(clip->unclipped);
    return geometry::Region::fromRectangles(clip->rectangles);
}

// Unique per test, usable as a folder name.
inline std::string testName() {
    // Null outside a running test, so call this from a test body or its fixture, not from a static
    // initialiser.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        // Parameterised tests carry slashes, which would make nested folders: "Sizes/Page.Opens/0"
        // becomes "Sizes_Page.Opens_0".
        if (c == '/') c = '_';
    }
    return name;
}

}  // namespace folivex::testing
