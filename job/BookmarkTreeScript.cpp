/*
 * Puts the tree's script together from an error handler, the frame messaging functions and the
 * stored tree code, the last two sharing one script element.
 */
#include "job/BookmarkTreeScript.h"

#include "job/FrameMessaging.h"
#include "resources/ReaderScripts.h"

namespace folivex::job {

namespace {

// Returning true from window.onerror keeps the browser from reporting script errors.
std::string errorScript() {
    return "<script language=\"javascript\">\n"
           "<!-- hide\n"
           "function killerrors()\n"
           "{\n"
           "\treturn true;\n"
           "}\n"
           "window.onerror = killerrors;\n"
           "// -->\n"
           "</script>\n";
}

}  // namespace

std::string bookmarkTreeScript() {
    return errorScript() + "<!-- Infrastructure code for the tree -->\n<script>\n" + frameMessagingScript() +
           std::string(resources::bookmarkTreeJs()) + "</script>\n";
}

}  // namespace folivex::job
