// Shell commands of the tests (poppler, qpdf): what a command prints and a path quoted for the shell.
#pragma once

#include <wx/string.h>

#include <cstdio>
#include <string>

// The standard output of a command; the exit status in *status.
inline std::string RunCommand(const std::string& command, int* status = nullptr)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    const int result = pclose(pipe);
    if (status)
        *status = result;
    return output;
}

// A path as one word of a shell command, whatever it holds.
inline std::string ShellQuoted(const wxString& path)
{
    std::string quoted = "'";
    for (char c : std::string(path.utf8_str()))
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
