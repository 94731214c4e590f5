#include "cli/InspectCommand.h"
#include "platform/ProcessState.h"

#include <cstdio>
#include <cstring>

namespace {

void printUsage() {
    std::fputs("usage: folivex-convert --inspect FILE.pdf [PAGE] [--password-file FILE] [--resolution DPI]\n",
               stderr);
}

}  // namespace

int main(int argc, char** argv) {
    folivex::platform::ProcessState processState;
    if (argc >= 2 && std::strcmp(argv[1], "--inspect") == 0) {
        return folivex::cli::runInspect(argc - 2, argv + 2);
    }
    printUsage();
    return 2;
}
