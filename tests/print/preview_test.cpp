/*
 * Drives the preview screen through scripted clicks and keys, with a document that records which
 * pages it was asked to paint. The fixture queues steps on its driver, and preview() then opens
 * the screen and lets those steps run against it. Expectations inside the steps see the open
 * screen, while those after preview() read what the driver and the PDF files kept. Anything the
 * screen will meet, such as answers to prompts, must therefore be set up before preview() is
 * called.
 */
#include "print/screens/preview_screen.h"

#include "support/pdf_text.h"
#include "support/screen_driver.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace velkor::testing {
namespace {

/// Pages that say their number, and remember which were painted.
class NumberedPages : public Document {
public:
    explicit NumberedPages(int pages)
        : Document(Layout{.name = "numbered", .kind = Layout::Kind::Letter, .title = "Numbered Pages"}, Report{}),
          pages_(pages)
    {
    }

    [[nodiscard]] int pageCount() const override { return pages_; }
    void paintPage(QPainter& painter, int page) const override
    {
        // The set keeps the page index counted from 0, while the text drawn is one higher: index 2
        // is "page number 3".
        painted.insert(page);
        painter.drawText(QPointF(100, 100), QString("This is page number %1").arg(page + 1));
    }

    // Mutable because paintPage() is const. It grows until a test clears it, so clear it before a
    // paint whose pages are to be judged alone.
    mutable std::set<int> painted;

private:
    int pages_;
};

class Preview : public ::testing::Test {
protected:
    // Call this once per test, after the steps are queued: it hands the document over to the
    // screen.
    void preview()
    {
        driver.run([&] { PreviewScreen(driver.window(), std::unique_ptr<Document>(document)).run(); });
    }

    [[nodiscard]] QString position() const { return driver.find<QLabel>("position")->text(); }

    // Grabbing the window forces it to paint at once, so that the set of painted pages is filled
    // before the expectations that follow.
    void paint() const { (void)driver.active()->grab(); }

    ScreenDriver driver;
    // A plain pointer, so that steps can look into the document while the screen owns it. Don't
    // read it after preview() returns.
    NumberedPages* document = new NumberedPages(40);
    QTemporaryDir folder;
};

TEST_F(Preview, PaintsOnlyThePagesInViewAndTurnsAndZooms)
{
    driver.on("preview")
        .then([&] {
            paint();
            EXPECT_EQ(position(), "Page 1 of 40 at 100%");
            EXPECT_EQ(document->painted, (std::set<int>{0}));
        })
        .click("Next Page")
        .click("Next Page")
        .then([&] {
            // Without this, page index 0 from the first paint would still be in the set.
            document->painted.clear();
            paint();
            EXPECT_EQ(position(), "Page 3 of 40 at 100%");
            EXPECT_EQ(document->painted, (std::set<int>{2}));
        })
        .click("Zoom Out")
        .click("Zoom Out")
        .then([&] {
            document->painted.clear();
            paint();
            EXPECT_EQ(position(), "Page 3 of 40 at 50%");
            // At 50% a second page may fit into view, so one neighbour is allowed beside page
            // index 2.
            EXPECT_TRUE(document->painted.contains(2));
            EXPECT_LE(document->painted.size(), 2U);
        })
        .click("Zoom In")
        .click("Previous Page")
        .then([&] { EXPECT_EQ(position(), "Page 2 of 40 at 75%"); })
        .key(Qt::Key_End, Qt::ControlModifier)
        .then([&] {
            EXPECT_EQ(position(), "Page 40 of 40 at 75%");
            // The set was last cleared at 50%, so this also covers the jump to the end: page index
            // 20, halfway, was not painted on the way.
            EXPECT_FALSE(document->painted.contains(20));
        })
        .key(Qt::Key_PageUp)
        .then([&] { EXPECT_EQ(position(), "Page 39 of 40 at 75%"); })
        .key(Qt::Key_Escape);
    preview();
}

TEST_F(Preview, PrintsThePagesThePrinterPromptAsksForAndSavesAsPdf)
{
    const QString printed = folder.filePath("printed.pdf");
    const QString saved = folder.filePath("saved.pdf");
    // Answers are queued per kind of prompt and used in order: the first "Print" gets pages 2 to
    // 3, the second gets the cancellation.
    driver.outside().willPrintTo(printed, 2, 3);
    driver.outside().willPrintTo({}); // cancelled
    driver.outside().willSaveAs(saved);
    driver.outside().willSaveAs({});
    driver.on("preview")
        .click("Print")
        .click("Print")
        .key(Qt::Key_S, Qt::AltModifier)
        .click("Save as PDF")
        .click("Close");
    preview();

    // Two clicks on "Print" but one job: the cancelled prompt must leave none behind.
    ASSERT_EQ(driver.outside().printed.size(), 1U);
    EXPECT_EQ(driver.outside().printed[0].title, "Numbered Pages");
    EXPECT_EQ(pdfPages(printed), (QStringList{"This is page number 2\n", "This is page number 3\n"}));
    // Alt+S and the button both prompt, and each suggests the layout's name with ".pdf" added.
    EXPECT_EQ(driver.outside().savePrompts, (std::vector<QString>{"numbered.pdf", "numbered.pdf"}));
    const QStringList pages = pdfPages(saved);
    ASSERT_EQ(pages.size(), 40);
    EXPECT_EQ(pages[39], "This is page number 40\n");
}

} // namespace
} // namespace velkor::testing
