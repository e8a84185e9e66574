/*
 * Puts Qt's event loop, its file, colour and print dialogs and the desktop's browser behind
 * virtual methods that a derived class can replace. The print methods only prepare the printer;
 * the caller's job does the drawing, given the first and last page.
 */
#include "forms/outside.h"

#include "forms/screen.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace velkor {

void Outside::waitFor(Screen& screen)
{
    // A quit before exec() has no effect, so a screen that has already closed must not be waited
    // for; Screen::run() checks that first.
    QEventLoop loop;
    screen.whenClosed([&] { loop.quit(); });
    loop.exec();
    // The handler refers to the local loop, so it must not outlive this call.
    screen.whenClosed({});
}

QString Outside::chooseFileToSave(QWidget* parent, const QString& caption, const QString& proposal,
                                  const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, proposal, filter);
}

QString Outside::chooseFolder(QWidget* parent, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

QColor Outside::chooseColour(QWidget* parent, const QColor& initial)
{
    return QColorDialog::getColor(initial, parent);
}

void Outside::openAddress(const QUrl& address)
{
    QDesktopServices::openUrl(address);
}

void Outside::print(QWidget* parent, const QString& title, int pages, const PrintJob& job)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    QPrintDialog prompt(&printer, parent);
    prompt.setMinMax(1, pages);
    if (prompt.exec() != QDialog::Accepted)
        return;
    // The dialog's page numbers count only when a range was chosen. Of 12 pages, a choice of 3 to
    // 5 runs the job with 3 and 5; otherwise it gets 1 and 12.
    const bool someOnly = printer.printRange() == QPrinter::PageRange;
    job(printer, someOnly ? printer.fromPage() : 1, someOnly ? printer.toPage() : pages);
}

void Outside::printOnDefault(const QString& title, int pages, const PrintJob& job)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    job(printer, 1, pages);
}

} // namespace velkor
