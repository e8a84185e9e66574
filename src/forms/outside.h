#pragma once

#include <QString>

#include <functional>

class QColor;
class QPagedPaintDevice;
class QUrl;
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
    /// A folder that the person picks, or makes, starting from `start`. Empty when cancelled.
    virtual QString chooseFolder(QWidget* parent, const QString& caption, const QString& start);
    /// A colour that the person picks, starting from `initial`. Invalid when cancelled.
    virtual QColor chooseColour(QWidget* parent, const QColor& initial);
    /// Opens an address in the desktop's web browser.
    virtual void openAddress(const QUrl& address);
    /// Asks for a printer and the pages, counted from 1, and runs the job on it.
    virtual void print(QWidget* parent, const QString& title, int pages, const PrintJob& job);
    /// Runs the job over every page on the default printer, without asking.
    virtual void printOnDefault(const QString& title, int pages, const PrintJob& job);
};

} // namespace velkor
