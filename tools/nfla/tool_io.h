// What the subcommands share: reading and writing the files named on the command line ("-" for
// standard input or output), their messages, and the document as the program holds it after
// start-up. Every message goes to standard error as "nfla: FILE: what failed", lower case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "command_arguments.h"
#include "files/file_result.h"

namespace nubiro::nfla {

// Prints "nfla: NAME: message" on standard error for the input arg ("standard input" for "-")
// and gives ExitFailure.
int Fail(const std::string& arg, const std::string& message);
// The same with what the file work found, naming its file where it is not arg's.
int Fail(const std::string& arg, const FileResult& result);
// The same for the output arg ("standard output" for "-").
int FailOutput(const std::string& arg, const std::string& message);
int FailOutput(const std::string& arg, const FileResult& result);

// A sentence of the movie reader ("The movie has no frame 3; it has 2.") as a message's clause:
// lower case, without the full stop.
std::string Clause(std::string_view sentence);

// For bytes refused as not of the kind wanted ("an edit file"): true after
// "nfla: NAME: is a work text, not an edit file" when they are of another kind nfla knows.
bool TellOtherKind(const std::string& arg, std::string_view bytes, std::string_view wanted);

// The bytes of the file arg, or of standard input for "-"; false, with a message printed,
// when it cannot be read or is larger than any work text can be.
bool ReadInput(const std::string& arg, std::string& bytes);
// The same with a limit of its own, for inputs that are not work texts.
bool ReadInputUpTo(const std::string& arg, std::size_t limit, std::string& bytes);

// The work text inside the edit file arg; false, with a message printed, when it is damaged or
// another kind of file.
bool ReadEditFile(const std::string& arg, std::string& text);

// The program right after start-up, then the work text read into it as Open does (the erased
// flags and the owner map cleared). False, with "NAME: line N: …" printed, when it is refused.
bool OpenWorkText(const std::string& arg, std::string_view text);
// The same for the work text inside an edit file already read, read as it inflates; false, with
// a message printed, when the edit file is damaged or another kind of file, or its text refused.
// wanted is what the command takes, for the message about another kind of file.
bool OpenEditFileBytes(const std::string& arg, std::string_view compressed,
                       std::string_view wanted = "an edit file");

// False, with a message printed, when output names the same file as input (through a link or
// another spelling too): replacing the input by what is made from it would lose it.
bool DistinctFiles(const std::string& input, const std::string& output);

// The edit file input opened as Open does, for a command that makes output from it; false, with
// a message printed, when output is the input or the file cannot be opened.
bool OpenDrawingFor(const std::string& input, const std::string& output);
// The title a picture of the edit file input carries: its file name, none for standard input.
std::string DrawingTitle(const std::string& input);

// The start pen's style found or added, as the program's rebuild
// does before it builds the movie. A full style table without it stays as it is.
void AddStartPenStyle();

// Replaces the file arg by bytes as a whole, or writes them to standard output for "-"; false,
// with a message printed, when that fails.
bool WriteOutput(const std::string& arg, std::string_view bytes);

}  // namespace nubiro::nfla
