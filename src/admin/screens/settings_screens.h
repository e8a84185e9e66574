#pragma once

#include "shell/screens/desk.h"

namespace velkor {

/// "Information": the organisation's names, addresses, letter names and mail-to lines. Each box writes its column
/// of the common settings record as it is left.
void openInformation(Desk desk);
/// The Fenmark letterhead: the ten letter names and titles, grouped as that office's letters use them.
void openLetterhead(Desk desk);
/// "Special Features": the four feature switches, each "Y" or "N".
void openSpecialFeatures(Desk desk);
/// "G/L Codes": the four general-ledger codes, stored only by "Save and Quit".
void openLedgerCodes(Desk desk);
/// `cord_set`, "Data Path Setup": the site name and the folders; a change ends the program, which reads them at
/// its next start.
void openDataPaths(Desk desk);

} // namespace velkor
