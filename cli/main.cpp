#include "cli/ConvertCommand.h"
#include "cli/DocumentDump.h"
#include "platform/FontCaches.h"
#include "platform/ProcessState.h"

#include <cstring>

namespace {

int runCommand(int argc, char** argv) {
    folivex::platform::ProcessState processState;
    if (argc >= 2 && std::strcmp(argv[1], "--inspect") == 0) return folivex::cli::runInspect(argc - 2, argv + 2);
    return folivex::cli::runConvert(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    int status = runCommand(argc, argv);
    folivex::platform::releaseFontCaches();
    return status;
}
