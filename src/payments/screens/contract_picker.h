#pragma once

#include "forms/fields.h"
#include "store/database.h"

#include <QComboBox>

namespace velkor {

/// The payment screen's way to another contract: its number, typed, or picked from a list of the executed
/// contracts that are not paid in full, by owner. The list is read a page at a time, once it is opened.
class ContractPicker : public QWidget {
public:
    ContractPicker(Database& db, const QString& ctl_no);

    /// Hears of a number typed or picked that differs from the one the screen opened with.
    void onJump(std::function<void(const QString&)> jump) { jump_ = std::move(jump); }
    [[nodiscard]] TextField* number() const { return number_; }
    [[nodiscard]] QComboBox* list() const { return list_; }

private:
    void offer(const QString& ctl_no);

    TextField* number_;
    QComboBox* list_;
    QString opened_;
    std::function<void(const QString&)> jump_;
};

} // namespace velkor
