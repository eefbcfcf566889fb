#pragma once
// Opening an address (mailto:, https:) with the program the user has set up for it.
#include <string>

namespace toolkit {

// Throws with the system's text when the shell cannot open the address, for
// example when no mail program is set up.
void openAddress(const std::string& address);

}  // namespace toolkit
