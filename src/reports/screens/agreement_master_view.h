#pragma once

#include "shell/screens/desk.h"

namespace velkor {

/// "Agreement Master Entry ASC.": every contract with all its columns, by year of entry, to look at only.
void showAgreementMaster(Desk desk);

} // namespace velkor
