#include "tools/UserInterfaceManager.h"

namespace Nimbic {

void UserInterface::RegisterFunctions() { UseClassTable<UserInterface>(); }

}  // namespace Nimbic
