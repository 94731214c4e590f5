/*
 * Wraps the reader's script resources in the HTML that the navigation bar needs, filling in the
 * page count and the left pane's file name.
 */
#include "job/NavigationScript.h"

#include "job/FrameMessaging.h"
#include "job/ScriptPlaceholders.h"
#include "resources/ReaderScripts.h"

namespace folivex::job {

std::string navigationScriptBlocks(int pageCount) {
    // The error handler has a script element of its own, so it is already installed when the
    // larger block below is parsed.
    std::string text = R"HTML(<script language="javascript">
<!-- hide
function killerrors()
{
	return true;
}
window.onerror = killerrors;
// --> 
</script> 
<script language="javascript">
)HTML";
    text += frameMessagingScript();
    text += fillPlaceholder(resources::navigationBarJs(), PageCountPlaceholder, std::to_string(pageCount));
    text += "\n</script>\n\n</head>\n";
    return text;
}

std::string navigationStartUpScript(const std::string& leftPaneFile) {
    return "<script language=\"javascript\">\n" +
           fillPlaceholder(resources::navigationStartUpJs(), LeftPaneFilePlaceholder, leftPaneFile) +
           "</script></div></body></html>";
}

}  // namespace folivex::job
