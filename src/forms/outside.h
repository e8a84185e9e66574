#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace velkor {

class Screen;

/// Everything by which the program reaches the person and the desktop. Tests put a clerk of their own here.
class Outside {
public:
    using PrintJob = std::function<void(QPagedPaintDevice&, int firstPage, int lastPage)>;

    virtual ~Outside() = default;

    /// Lets the person work a screen, dialog, message box or preview, and returns when it has closed.
    virtual void waitFor(Screen& screen);
    /// Empty when cancelled.
    virtual QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& proposal,
                                     const QString& filter);
    /// Opens a finished document in the program the desktop keeps for its kind. Nothing is said when there is none.
    virtual void openDocument(const QString& path);
    /// Asks for a printer and the pages, counted from 1, and runs the job on it.
    virtual void print(QWidget* parent, const QString& title, int pages, const PrintJob& job);
};

} // namespace velkor
