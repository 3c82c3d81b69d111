// What the subcommands share: their usage check, reading the files named on the command line
// ("-" for standard input or output), and the document as the program holds it after start-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands.h"
#include "files/file_result.h"

namespace nubiro::nfla {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// For a command that takes count arguments: ExitOk after printing usage for "--help",
// ExitUsage after printing it for a wrong argument count, nothing when the arguments fit.
std::optional<int> CheckUsage(const Arguments& args, std::size_t count, std::string_view usage);

// How a file argument is named in messages.
std::string DisplayName(const std::string& arg);

// Prints "NAME: message" on standard error and gives ExitFailure.
int Fail(const std::string& arg, const std::string& message);
// The same with what the file work found, naming its file where it is not arg's.
int Fail(const std::string& arg, const FileResult& result);

// The bytes of the file arg, or of standard input for "-"; false, with a message printed,
// when it cannot be read or is larger than any work text can be.
bool ReadInput(const std::string& arg, std::string& bytes);
// The same with a limit of its own, for inputs that are not work texts.
bool ReadInputUpTo(const std::string& arg, std::size_t limit, std::string& bytes);

// The work text inside the edit file arg; false, with a message printed, when it is damaged.
bool ReadEditFile(const std::string& arg, std::string& text);
// The same for an edit file already read.
bool DecodeEditFileBytes(const std::string& arg, std::string_view compressed, std::string& text);

// The program right after start-up, then the work text read into it as Open does (the erased
// flags and the owner map cleared). False, with "NAME: line N: …" printed, when it is refused.
bool OpenWorkText(const std::string& arg, std::string_view text);

// False, with a message printed, when output names the same file as input (through a link or
// another spelling too): replacing the input by what is made from it would lose it.
bool DistinctFiles(const std::string& input, const std::string& output);

// The start pen's style found or added, as the program's rebuild
// does before it builds the movie. A full style table without it stays as it is.
void AddStartPenStyle();

// Replaces the file arg by bytes as a whole, or writes them to standard output for "-"; false,
// with a message printed, when that fails.
bool WriteOutput(const std::string& arg, std::string_view bytes);

}  // namespace nubiro::nfla
