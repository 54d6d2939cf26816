// The terminal description (terminfo) of the terminal the program runs on,
// kept behind plain functions so that no terminfo macro leaks into the backend.
#pragma once

#include <string>

namespace posix::terminfo {

enum class Load { Ok, Unknown, NoCursor };

Load load(const char* type, int fd);   // reads the description of the terminal type for output on fd
std::string text(const char* cap);     // a string capability without its padding; "" when the terminal lacks it
int number(const char* cap);           // a numeric capability; -1 when the terminal lacks it
bool flag(const char* cap);            // a boolean capability; false when the terminal lacks it
std::string format(const char* cap, int a);         // a capability with one parameter filled in; "" when lacking
std::string format(const char* cap, int a, int b);  // with two parameters

}  // namespace posix::terminfo
