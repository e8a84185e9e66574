#pragma once

#include "forms/screen.h"
#include "reports/report_catalogue.h"
#include "shell/screens/desk.h"

class QCheckBox;
class QListWidget;
class QPlainTextEdit;

namespace velkor {

/// "Reports": one button for each report of the catalogue that the office is shown, the description of the
/// button under the pointer, and the choice to copy each report to a workbook.
class ReportsMenu : public Screen {
public:
    explicit ReportsMenu(Desk desk);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runReport(const ReportEntry& entry);
    [[nodiscard]] Report select(const ReportEntry& entry, ReportContext& context, const Parameters& parameters);
    void exportToExcel(const ReportTable& table, const QString& name);

    Desk desk_;
    QPlainTextEdit* the_msgs_;
    QCheckBox* exportToExcel_;
    QListWidget* townlist_;
    QCheckBox* chkAlltowns_;
    QPushButton* wayBack_;
    std::map<QObject*, const ReportEntry*> entryOf_;
};

/// "Ready to Close" leads to a screen of the contract review, which is not built yet: this says so.
void openReadyToClose(Desk desk);

} // namespace velkor
