// Where the running program's file is, to find what is installed beside it.
#pragma once

#include <string>

// The absolute path of the program's own file; "" when the system will not
// say.
std::string ProgramPath();
