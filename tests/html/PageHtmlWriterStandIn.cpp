// A plain page writer for this test program until the real one is part of
// the library: it writes the page file with the image element the real one
// writes, so that the tests of the per-page output step can read which
// image the page names. Weak, so that the library's writer wins once it
// is linked in.
#include "html/PageHtmlWriter.h"

#include <fstream>

namespace folivex::html {

struct PageHtmlWriter::State {};

[[gnu::weak]] PageHtmlWriter::PageHtmlWriter(platform::UserNotifier& notifier)
    : notifier_(notifier), state_(nullptr) {}

[[gnu::weak]] PageHtmlWriter::~PageHtmlWriter() = default;

[[gnu::weak]] void PageHtmlWriter::beginDocument() {}

[[gnu::weak]] void PageHtmlWriter::writePageHtml(engine::PageContent& page, const engine::LinkList*,
                                                 const std::string& pagePath, const std::string& imageFile,
                                                 const job::HtmlOptions& options, int) {
    std::ofstream out(pagePath);
    if (!out) {
        notifier_.showMessage("Create file error [" + pagePath + "]!");
        return;
    }
    out << "<html>\n<body>\n";
    if (options.ignoreImages == 1) {
        std::string name = imageFile.substr(imageFile.find_last_of('/') + 1);
        out << "<div style=\"position:absolute;top:0;left:0\"><img width=\"" << page.width << "\" height=\""
            << page.height << "\" src=\"" << name << "\"></div>\n";
    }
    out << "</body>\n</html>";
}

}  // namespace folivex::html
