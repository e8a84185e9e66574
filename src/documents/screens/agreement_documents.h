#pragma once

#include "documents/rtf_agreement.h"
#include "shell/screens/desk.h"

namespace velkor {

/// `InstallAgreementSignature`: who signs, of the office's first three letter names. Slot 1 when nothing is chosen.
[[nodiscard]] Signer chooseSigner(Desk desk);

/// `kestrowInstallAgreement`: fills the customer's template for the contract and opens the document on the desktop.
void kestrowInstallAgreement(Desk desk, const ContractPapers& papers);
/// `tiveraneInstallAgreement`: asks who signs; one parcel prints `TiveraneInstallmentAgreement`, several the
/// rich-text document.
void tiveraneInstallAgreement(Desk desk, const ContractPapers& papers);

} // namespace velkor
