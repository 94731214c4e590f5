/*
 * Collects object bodies as text and assembles them into a complete PDF with a cross-reference
 * table; it also hands out scratch folders for tests. An object's number is its position in the
 * list plus one, so numbers returned while adding stay valid and can be used in later bodies.
 * Layout waits until build, which fills in the catalog and page tree and works out the byte
 * offsets.
 */
#include "support/PdfBuilder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace folivex::testing {

namespace {
constexpr int CatalogObject = 1;
constexpr int PagesObject = 2;
const char* const DefaultResources = "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";
}  // namespace

PdfBuilder::PdfBuilder() {
    // Numbers 1 and 2 are taken here so that pages can name their parent at once; the first object
    // added gets 3.
    objects_.resize(2);  // catalog and page tree are written at build time
}

int PdfBuilder::addObject(const std::string& body) {
    objects_.push_back(body);
    return int(objects_.size());
}

// build writes objects 1 and 2 itself, so a body set here for either has no effect.
void PdfBuilder::setObject(int objectNumber, const std::string& body) {
    if (objectNumber < 1 || objectNumber > int(objects_.size())) throw std::out_of_range("no such fixture object");
    objects_[size_t(objectNumber - 1)] = body;
}

int PdfBuilder::addStream(const std::string& dictEntries, const std::string& data) {
    return addObject("<< " + dictEntries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
                     "\nendstream");
}

int PdfBuilder::addPage(const std::string& content, const PageSetup& setup) {
    int contents = addStream(setup.contentEntries, content);
    std::string annots;
    for (const auto& annotation : setup.annotations) annots += ref(addObject(annotation)) + " ";
    for (int object : setup.annotationObjects) annots += ref(object) + " ";
    std::string page = "<< /Type /Page /Parent " + ref(PagesObject) + " /MediaBox " + setup.mediaBox;
    if (!setup.cropBox.empty()) page += " /CropBox " + setup.cropBox;
    if (setup.rotate != 0) page += " /Rotate " + std::to_string(setup.rotate);
    page += " /Resources << " + (setup.resources.empty() ? std::string(DefaultResources) : setup.resources) + " >>";
    page += " /Contents " + ref(contents);
    if (!annots.empty()) page += " /Annots [ " + annots + "]";
    page += " " + setup.extraEntries + " >>";
    int number = addObject(page);
    pages_.push_back(number);
    return number;
}

int PdfBuilder::pageTreeObject() { return PagesObject; }

std::string PdfBuilder::build() const {
    // Works on a copy, so more can be added afterwards and build called again.
    std::vector<std::string> bodies = objects_;
    bodies[CatalogObject - 1] = "<< /Type /Catalog /Pages " + ref(PagesObject) + " " + catalogExtra_ + " >>";
    std::string kids;
    for (int page : pages_) kids += ref(page) + " ";
    // A page tree set by the caller must list the added pages itself, as the kids gathered above
    // are then not used.
    bodies[PagesObject - 1] =
        !pageTree_.empty() ? pageTree_
                           : "<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(pages_.size()) + " >>";

    std::string out = "%PDF-" + version_ + "\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < bodies.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
    }
    size_t xref = out.size();
    // One entry more than there are objects, since entry 0 heads the free list: 5 objects give "0
    // 6".
    out += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[24];
        // Each entry must be exactly 20 bytes, hence the space before the newline. With the
        // default version the header takes 15 bytes, so the first entry starts 0000000015.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root " + ref(CatalogObject) +
           " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

void PdfBuilder::write(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << build();
    // A failed open also shows here, as the stream then stays in its failed state.
    if (!file) throw std::runtime_error("cannot write fixture " + path);
}

namespace {

// The test folders of this process, under one folder of its own so that
// test programs running side by side never share one; removed at exit.
class ProcessTestRoot {
public:
    ProcessTestRoot() {
        const char* tmp = std::getenv("TMPDIR");
        path_ = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("folivex-tests-" + std::to_string(getpid()));
    }
    ~ProcessTestRoot() {
        // The error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

std::string makeTestFolder(const std::string& name) {
    static ProcessTestRoot root;
    std::filesystem::path folder = root.path() / name;
    // A second call with the same name in one process empties the folder of the first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

}  // namespace folivex::testing
