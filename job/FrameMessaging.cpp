/*
 * Copies the shared frame messaging script into a string for callers.
 */
#include "job/FrameMessaging.h"

#include "resources/ReaderScripts.h"

namespace folivex::job {

std::string frameMessagingScript() { return std::string(resources::frameMessagingJs()); }

}  // namespace folivex::job
