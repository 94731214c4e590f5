// Opens fixture PDFs through the engine and hands back what it extracted.
#pragma once

#include "engine/Engine.h"
#include "geometry/Region.h"
#include "support/LibraryEnvironment.h"
#include "support/PdfBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folivex::testing {

struct PageDeleter {
    void operator()(engine::PageContent* page) const { engine::freePage(page); }
};
struct LinksDeleter {
    void operator()(engine::LinkList* links) const { engine::freeLinks(links); }
};
struct DocumentCloser {
    void operator()(engine::PdfDocHandle* handle) const { engine::closeDocument(handle); }
};

using PagePtr = std::unique_ptr<engine::PageContent, PageDeleter>;
using LinksPtr = std::unique_ptr<engine::LinkList, LinksDeleter>;
using DocumentPtr = std::unique_ptr<engine::PdfDocHandle, DocumentCloser>;

struct Extraction {
    PagePtr page;
    engine::LinkList links;
};

inline std::string writeFixture(const PdfBuilder& pdf, const std::string& name) {
    std::string path = makeTestFolder(name) + "/fixture.pdf";
    pdf.write(path);
    return path;
}

inline DocumentPtr openFixture(const std::string& path, int32_t resolution = 72, const char* owner = nullptr,
                               const char* user = nullptr) {
    return DocumentPtr(engine::openDocument(path.c_str(), owner, user, resolution));
}

// Extracts one page of the fixture; fails the test when that is impossible.
inline Extraction extractFixture(const PdfBuilder& pdf, const std::string& name, int32_t resolution = 72,
                                 int32_t pageNumber = 1) {
    Extraction result;
    DocumentPtr document = openFixture(writeFixture(pdf, name), resolution);
    EXPECT_NE(document, nullptr);
    if (!document) return result;
    result.page.reset(engine::extractPage(document.get(), pageNumber));
    EXPECT_NE(result.page, nullptr);
    LinksPtr links(engine::getPageLinks(document.get(), pageNumber));
    if (links) result.links = *links;
    return result;
}

inline std::vector<engine::ElementKind> kindsOf(const engine::PageContent& page) {
    std::vector<engine::ElementKind> kinds;
    for (const engine::PageElement& element : page.elements) kinds.push_back(engine::kindOf(element));
    return kinds;
}

inline std::vector<const engine::PageElement*> elementsOf(const engine::PageContent& page, engine::ElementKind kind) {
    std::vector<const engine::PageElement*> found;
    for (const engine::PageElement& element : page.elements) {
        if (engine::kindOf(element) == kind) found.push_back(&element);
    }
    return found;
}

// The ends of a Line element.
inline engine::PixelPoint startOf(const engine::PageElement* element) {
    const auto& line = std::get<engine::LineSegment>(*element);
    return {line.x0, line.y0};
}
inline engine::PixelPoint endOf(const engine::PageElement* element) {
    const auto& line = std::get<engine::LineSegment>(*element);
    return {line.x1, line.y1};
}

inline geometry::Region clipRegionOf(const engine::PageElement& element) {
    const auto* clip = std::get_if<engine::ClipChange>(&element);
    EXPECT_TRUE(clip);
    if (!clip) return {};
    EXPECT_FALSE(clip->unclipped);
    return geometry::Region::fromRectangles(clip->rectangles);
}

// Unique per test, usable as a folder name.
inline std::string testName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return name;
}

}  // namespace folivex::testing
