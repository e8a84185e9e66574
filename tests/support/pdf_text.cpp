/*
 * Reads PDF pages back through the pdftotext program and writes text fixtures, reporting failures
 * to Google Test.
 */
#include "support/pdf_text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace velkor::testing {

QStringList pdfPages(const QString& path)
{
    QProcess reader;
    reader.start("pdftotext", {"-layout", path, "-"});
    if (!reader.waitForFinished(30'000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << path.toStdString() << ": "
                      << reader.readAllStandardError().toStdString();
        return {};
    }
    // pdftotext ends each page with a form feed, so an empty piece follows the last page.
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

void writeText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // This leaves only `writeText`; the caller goes on with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text.toUtf8());
}

} // namespace velkor::testing
