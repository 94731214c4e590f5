// Writes one extracted page as HTML: positioned text in ftN classes over
// the page's background image, with the links as an image map.
#pragma once

#include "engine/PageContent.h"
#include "html/PageOptions.h"
#include "platform/UserNotifier.h"

#include <string>

namespace folivex::html {

class PageHtmlWriter {
public:
    explicit PageHtmlWriter(platform::UserNotifier& notifier);
    ~PageHtmlWriter();
    PageHtmlWriter(const PageHtmlWriter&) = delete;
    PageHtmlWriter& operator=(const PageHtmlWriter&) = delete;

    // Called before the first page of every document.
    void beginDocument();
    // Drops the page's non-text elements, then writes pagePath (or appends
    // to index.htm in single-document mode). links may be null.
    void writePageHtml(engine::PageContent& page, const engine::LinkList* links, const std::string& pagePath,
                       const std::string& imageFile, const PageOptions& options, int firstPage);

    // The implementation keeps its style table and single-document offset here.
    struct State;

private:
    platform::UserNotifier& notifier_;
    State* state_;
};

}  // namespace folivex::html
