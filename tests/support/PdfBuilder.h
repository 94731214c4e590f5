// Builds small PDF files from exact content streams, so that a test shows
// the input it checks.
//
//   PdfBuilder pdf;
//   pdf.addPage("0 0 m 100 100 l S");
//   pdf.write(path);
#pragma once

#include <string>
#include <vector>

namespace folivex::testing {

struct PageSetup {
    std::string mediaBox = "[0 0 612 792]";
    std::string cropBox;  // empty: none
    int rotate = 0;
    std::string resources;                 // empty: /Font << /F1 Helvetica >>
    std::vector<std::string> annotations;  // annotation dictionaries, written as objects
    std::vector<int> annotationObjects;    // objects already added, listed after `annotations`
    std::string extraEntries;              // more page dictionary entries, verbatim
    std::string contentEntries;            // the content stream's dictionary entries (a /Filter)
};

class PdfBuilder {
public:
    PdfBuilder();

    // Adds an indirect object whose body is written verbatim; returns its number.
    int addObject(const std::string& body);
    // Replaces the body of an object added earlier (for objects that refer
    // to pages added after them).
    void setObject(int objectNumber, const std::string& body);
    // Adds a stream object; `dictEntries` is the dictionary without /Length.
    int addStream(const std::string& dictEntries, const std::string& data);
    // Adds a page drawing `content`; returns the page object's number.
    int addPage(const std::string& content, const PageSetup& setup = {});
    // Entries added to the catalog dictionary verbatim (/Outlines, /Names ...).
    void addCatalogEntries(const std::string& entries) { catalogExtra_ += entries; }
    // Writes `body` as the root page tree node in place of the flat list of
    // the pages added (for other shapes of page tree).
    void setPageTree(const std::string& body) { pageTree_ = body; }
    // The root page tree node's object number.
    static int pageTreeObject();
    // Sets the PDF header version, "1.4" by default.
    void setVersion(const std::string& version) { version_ = version; }

    static std::string ref(int objectNumber) { return std::to_string(objectNumber) + " 0 R"; }

    std::string build() const;
    void write(const std::string& path) const;

private:
    std::vector<std::string> objects_;  // body of object n at index n - 1
    std::vector<int> pages_;
    std::string catalogExtra_;
    std::string pageTree_;
    std::string version_ = "1.4";
};

// A fresh empty folder of this test process, named after the test.
std::string makeTestFolder(const std::string& name);

}  // namespace folivex::testing
