#pragma once

#include "shell/screens/desk.h"
#include "store/contract_tables.h"

namespace velkor {

/// The record editor of the payment browser: every field of one payment line, each stored as it is left, with the
/// neighbouring lines of the contract order a page away. It opens only for the service password.
/// `rows` are the lines that the browser shows.
void editPaymentLine(Desk desk, const PaymentLine& line, const QString& password, const Where& rows = {});

} // namespace velkor
