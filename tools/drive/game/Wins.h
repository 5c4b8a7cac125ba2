#pragma once

#include <string>

namespace Drive
{
class Driver;

// Reports a level to the server as started and won, without a battle or a reward screen, so that a script can begin
// deep in the campaign. It costs the usual stamina. The map shows it when it is next built.
void Win(Driver& driver, const std::string& levelGuid);
}
