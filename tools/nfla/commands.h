// The subcommands of nfla. Each takes the arguments after its name and returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace nubiro::nfla {

using Arguments = std::vector<std::string>;

int CatCommand(const Arguments& args);
int PackCommand(const Arguments& args);
int ExportCommand(const Arguments& args);
int InfoCommand(const Arguments& args);
int RenderCommand(const Arguments& args);
int SvgCommand(const Arguments& args);
int PngCommand(const Arguments& args);
int ReplayCommand(const Arguments& args);

}  // namespace nubiro::nfla
