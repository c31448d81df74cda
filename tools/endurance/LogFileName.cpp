/*
 * Drops trailing slashes and any directory part of a port, then appends ".log".
 */
#include "LogFileName.h"

std::string LogFileName(const std::string& port) {
    std::string name = port;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    return name + ".log";
}
