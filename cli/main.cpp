#include "cli/ConvertCommand.h"

#include <cstring>

int main(int argc, char** argv) {
    return folivex::cli::runConvert(argc, argv);
}
