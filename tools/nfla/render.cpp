#include <cstdio>

#include "commands.h"

namespace nubiro::nfla {

int RenderCommand(const Arguments&) {
    std::fputs("nfla: render is not available\n", stderr);
    return 2;
}

}  // namespace nubiro::nfla
