#include "cli/ConvertCommand.h"
#include "cli/DocumentDump.h"
#include "job/DocumentWorker.h"
#include "platform/ProcessState.h"

#include <cstring>

int main(int argc, char** argv) {
    // Nothing draws after the command: the font caches go with the state.
    folivex::platform::ProcessState processState(folivex::platform::ProcessState::FontCaches::Release);
    if (argc == 2 && std::strcmp(argv[1], "--document-worker") == 0) return folivex::job::serveDocument();
    if (argc >= 2 && std::strcmp(argv[1], "--inspect") == 0) return folivex::cli::runInspect(argc - 2, argv + 2);
    return folivex::cli::runConvert(argc, argv);
}
