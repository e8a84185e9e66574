#pragma once

#include "forms/fields.h"
#include "store/database.h"

#include <QComboBox>

namespace velkor {

/// A drop-down list of contracts by owner, each entry the last name and the number, with the number as its data.
/// It reads its first page of contracts only when it is opened, and further pages as it is scrolled.
class ContractListBox : public QComboBox {
public:
    ContractListBox(Database& db, Where which);

    void showPopup() override;

private:
    Database& db_;
    Where which_;
    QAbstractItemModel* entries_ = nullptr;
};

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
    ContractListBox* list_;
    QString opened_;
    std::function<void(const QString&)> jump_;
};

} // namespace velkor
