#pragma once

#include "admin/upload.h"
#include "forms/progress.h"

namespace velkor {

class MainWindow;

/// "Upload Progress": the file and attempt, the mode, the speed and the megabytes moved, over a blue bar.
class UploadWindow : public QWidget, public UploadWatcher {
public:
    explicit UploadWindow(MainWindow& window);

    [[nodiscard]] bool show(const UploadShown& shown) override;
    [[nodiscard]] bool stillWanted() override;

private:
    void askToCancel();

    MainWindow& window_;
    std::array<QLabel*, 4> lines_;
    ProgressBar* bar_;
    bool cancelled_ = false;
};

} // namespace velkor
