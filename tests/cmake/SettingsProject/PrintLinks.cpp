// Prints the generated link settings, one a line, in the order of LinkSettings.cmake.
#include "shell/LinkSettings.h"

#include <cstdio>
#include <initializer_list>

int main() {
    using namespace brisalm::shell::links;
    for (const char* link : {otherApp, facebook, linkedin, address, tele1, tele2, tele3, fax, mail1, web}) {
        std::puts(link);
    }
}
