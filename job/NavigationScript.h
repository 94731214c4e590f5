// The three script blocks of the navigation bar "pg_nav.htm": the reader's
// state (current page, zoom, which left page is shown) and the functions the
// bar's buttons and the other reader pages call.
#pragma once

#include <string>

namespace folivex::job {

// pageCount: the number of page files, used when the frame set cannot be
// read (pages opened from disk). leftPaneFile: the file the frame set first
// shows in the left pane ("pg_index.htm" or "pg_bmark.htm"). The text ends
// with "\n</script>\n\n</head>\n".
std::string navigationScriptBlocks(int pageCount);

// The start-up script and the end of the page.
std::string navigationStartUpScript(const std::string& leftPaneFile);

}  // namespace folivex::job
