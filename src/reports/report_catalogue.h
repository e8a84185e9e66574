#pragma once

#include "print/parameters.h"
#include "print/report.h"
#include "shell/profile.h"
#include "store/office_tables.h"

namespace velkor {

class Database;

/// What every selection works with. `progress` is told how far a long selection has come, and answers false once
/// the person has cancelled it; `stage` what it is doing now.
struct ReportContext {
    Database& db;
    CommonSettings common;
    QDate today;
    std::function<bool(double percent)> progress = [](double) { return true; };
    std::function<void(const QString& doing)> stage = [](const QString&) {};

    [[nodiscard]] Profile profile() const { return Profile(common.county); }
};

/// A selection: from the stored tables to the report that a layout prints. A selection that finds nothing worth
/// printing, or that the person cancels, throws a Refusal with the message to show.
using Select = std::function<Report(ReportContext&, const Parameters&)>;
/// The values a report's dialog opens with.
using Presets = std::function<void(ReportContext&, Parameters&)>;

/// One button of the reports menu.
struct ReportEntry {
    QString caption;
    /// When the button is on the menu: for every office, only for these customers, or for all but these.
    enum class Shown { Always, Never, OnlyFor, NotFor } shown = Shown::Always;
    Customer customers{};
    std::optional<QString> description; ///< none leaves the menu's description as it is
    Dialog dialog = Dialog::None;
    Presets presets;
    Select select;     ///< none for a button that opens a screen of its own
    Select followedBy; ///< a second report previewed after the first, never exported
    QString workbook;  ///< the file an export writes; none when the report is not exported
    /// What the workbook holds when it is not the table printed.
    std::function<ReportTable(const ReportTable&)> exported;
    bool unfinished = false; ///< the button says that its report was never finished
    bool busy = false;       ///< the menu keeps only its way back while the selection runs
    bool cancellable = true; ///< of a busy selection
    QString busyTitle = "Retrieving contract information. Please wait ...";

    [[nodiscard]] bool isShown(Profile profile) const;
};

/// The menu's buttons in the order in which it shows them.
[[nodiscard]] const std::vector<ReportEntry>& reportCatalogue();

/// The description the menu shows when the pointer is on no button.
inline constexpr const char* defaultDescription =
    "Put the mouse pointer over a button for a desciption of the button's function.";

} // namespace velkor
