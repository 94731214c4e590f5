// The script of the bookmark page "pg_bmark.htm" that draws the collapsible
// tree while the page loads. The page's data lines build the tree with
// gFld, gLnk, insFld and insDoc; initializeDocument() draws it.
#pragma once

#include <string>

namespace folivex::job {

// The killerrors script, the comment "<!-- Infrastructure code for the tree
// -->" and the script element holding the tree's functions and globals,
// closed by "</script>\n".
std::string bookmarkTreeScript();

}  // namespace folivex::job
