/*
 * Turns the path into a file URI and has GIO launch the default handler.
 */
#include "platform/DesktopOpen.h"

#include <gio/gio.h>

namespace folivex::platform {

bool openWithDesktop(const std::string& path) {
    GError* error = nullptr;
    // Only an absolute path can become a URI; a relative one gives null and sets `error`.
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
    if (!uri) {
        g_error_free(error);
        return false;
    }
    bool launched = g_app_info_launch_default_for_uri(uri, nullptr, &error);
    if (error) g_error_free(error);
    g_free(uri);
    return launched;
}

}  // namespace folivex::platform
